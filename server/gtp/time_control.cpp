#include "server/gtp/time_control.h"

#include <algorithm>

namespace korvo::gtp_motor {
namespace {

// Kept back from every allowance for the controller's and the pipe's
// delays: a tenth of the time and a little more, at most a second.
constexpr double kReservaFixa = 0.05;
constexpr double kReservaParte = 0.1;
constexpr double kReservaMaxima = 1.0;
// And from each move, for the delay every move meets on its way.
constexpr double kAtrasoLance = 0.05;
// Main time is shared over the moves a game of this size still has for
// one colour: most points get a stone, and a few moves are always left.
constexpr double kLancesPorPonto = 0.7;
constexpr int64_t kPontosPorLanceMinimo = 4;

double util(double segundos) {
  const double reserva = std::min(kReservaMaxima, kReservaFixa + kReservaParte * segundos);
  return std::max(0.0, segundos - reserva);
}

double menos_atraso(double segundos) { return std::max(0.0, segundos - kAtrasoLance); }

}  // namespace

RegraTempo regra_gtp(int64_t principal, int64_t periodo, int64_t pedras) {
  RegraTempo r;
  r.principal = static_cast<double>(principal);
  r.periodo = static_cast<double>(periodo);
  r.contagem = pedras;
  if (periodo == 0)
    r.sistema = SistemaTempo::kAbsoluto;
  else if (pedras == 0)
    r.sistema = SistemaTempo::kNenhum;
  else
    r.sistema = SistemaTempo::kCanadiano;
  return r;
}

void Relogio::define(const RegraTempo& regra) {
  m_regra = regra;
  Estado inicio{regra.principal, 0};
  const bool prorrogacao =
      regra.sistema == SistemaTempo::kByoyomi || regra.sistema == SistemaTempo::kCanadiano;
  if (regra.principal <= 0 && prorrogacao) inicio = Estado{regra.periodo, regra.contagem};
  m_estado[0] = m_estado[1] = inicio;
}

void Relogio::informa(int cor, double segundos, int64_t contagem) {
  m_estado[indice_cor(cor)] = Estado{segundos, contagem};
}

void Relogio::gasta(int cor, double gastos) {
  Estado& e = m_estado[indice_cor(cor)];
  switch (m_regra.sistema) {
    case SistemaTempo::kNenhum: return;
    case SistemaTempo::kAbsoluto: e.segundos = std::max(0.0, e.segundos - gastos); return;
    case SistemaTempo::kCanadiano:
      if (e.contagem == 0) {
        e.segundos -= gastos;
        if (e.segundos >= 0) return;
        // The move ran into overtime and is the period's first stone.
        e = Estado{m_regra.periodo + e.segundos, m_regra.contagem};
      } else {
        e.segundos -= gastos;
      }
      if (--e.contagem <= 0) e = Estado{m_regra.periodo, m_regra.contagem};
      return;
    case SistemaTempo::kByoyomi: {
      double excesso = gastos;
      if (e.contagem == 0) {
        e.segundos -= gastos;
        if (e.segundos >= 0) return;
        excesso = -e.segundos;
        e.contagem = m_regra.contagem;
      }
      // Each period the move overran is lost; the one it ends in is kept.
      while (excesso > m_regra.periodo && e.contagem > 1) {
        excesso -= m_regra.periodo;
        --e.contagem;
      }
      e.segundos = m_regra.periodo;
      return;
    }
  }
}

std::optional<double> Relogio::limite(int cor, int lado, int64_t feitos) const {
  const Estado& e = m_estado[indice_cor(cor)];
  // What one move may take once in overtime.
  double parte = 0;
  switch (m_regra.sistema) {
    case SistemaTempo::kNenhum: return std::nullopt;
    case SistemaTempo::kAbsoluto: break;
    case SistemaTempo::kCanadiano:
      if (e.contagem > 0) return menos_atraso(util(e.segundos) / static_cast<double>(e.contagem));
      parte = m_regra.contagem > 0 ? util(m_regra.periodo) / static_cast<double>(m_regra.contagem) : 0;
      break;
    case SistemaTempo::kByoyomi:
      if (e.contagem > 0) return menos_atraso(util(std::min(e.segundos, m_regra.periodo)));
      parte = m_regra.contagem > 0 ? util(m_regra.periodo) : 0;
      break;
  }
  const int64_t pontos = static_cast<int64_t>(lado) * lado;
  const double restantes =
      std::max(static_cast<double>(std::max<int64_t>(1, pontos / kPontosPorLanceMinimo)),
               (kLancesPorPonto * static_cast<double>(pontos) - static_cast<double>(feitos)) / 2);
  // A move that outlasts the main time goes on in the first period, within
  // what a move of that period may take.
  return menos_atraso(std::max(util(e.segundos) / restantes, parte));
}

}  // namespace korvo::gtp_motor
