// The commands that show and count the position.
#include <charconv>
#include <cmath>

#include "server/gtp/session.h"
#include "server/rules/groups.h"
#include "server/rules/number.h"
#include "server/scoring/score.h"

namespace korvo::gtp_motor {
namespace {

using Args = std::vector<std::string>;

constexpr char kSimboloVazio = '.';
constexpr char kSimboloPreto = 'X';
constexpr char kSimboloBranco = 'O';

// The shortest decimal text that reads back as v ("3.5", "12").
std::string numero_curto(double v) {
  char buf[32];
  auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, fim) : std::string("0");
}

std::string linha_letras(int lado) {
  std::string s = "  ";
  for (int x = 1; x <= lado; ++x) s += std::string(" ") + gtp::kColumnLetters[static_cast<size_t>(x - 1)];
  return s;
}

std::string numero_linha(int r) { return (r < 10 ? " " : "") + std::to_string(r); }

}  // namespace

bool Sessao::showboard(const Args&, std::string& texto) {
  const Tabuleiro& b = m_partida.atual();
  const int lado = m_partida.lado();
  texto = "\n" + linha_letras(lado) + "\n";
  // GTP's top row is the server's row 1.
  for (int y = 1; y <= lado; ++y) {
    const int r = lado + 1 - y;
    texto += numero_linha(r);
    for (int x = 1; x <= lado; ++x) {
      const uint8_t c = b.at(x, y);
      texto += ' ';
      texto += c == kPreto ? kSimboloPreto : c == kBranco ? kSimboloBranco : kSimboloVazio;
    }
    texto += " " + std::to_string(r) + "\n";
  }
  texto += linha_letras(lado) + "\n";
  texto += "Black (X) has captured " + std::to_string(m_partida.presos(kPreto)) + " stones\n";
  texto += "White (O) has captured " + std::to_string(m_partida.presos(kBranco)) + " stones";
  return true;
}

bool Sessao::final_score(const Args&, std::string& texto) {
  // The score table's count with no stone marked dead: captures plus
  // territory, komi for White.
  auto p = pontuacao(m_partida.armazem(), m_partida.geometria(), m_partida.atual(),
                     Numero::real(m_partida.komi()));
  if (!p) {
    texto = "cannot score";
    return false;
  }
  const double diferenca = p->total_branco.como_double() - p->total_preto.como_double();
  if (diferenca == 0) {
    texto = "0";
  } else {
    texto = (diferenca > 0 ? "W+" : "B+") + numero_curto(std::fabs(diferenca));
  }
  return true;
}

bool Sessao::final_status_list(const Args& a, std::string& texto) {
  if (a.size() != 1) {
    texto = "syntax error";
    return false;
  }
  // No stone is ever judged dead, so none is in seki either.
  if (a[0] == "dead" || a[0] == "seki") return true;
  if (a[0] != "alive") {
    texto = "syntax error";
    return false;
  }
  // One line per chain, in scan order.
  const Geometria g = m_partida.geometria();
  Tabuleiro resto = m_partida.atual();
  const int lado = m_partida.lado();
  for (int y = 1; y <= lado; ++y) {
    for (int x = 1; x <= lado; ++x) {
      const uint8_t c = resto.at(x, y);
      if (c != kPreto && c != kBranco) continue;
      Grupo grp = grupo(g, resto, c, x, y);
      std::string linha;
      for (const Ponto& p : grp.pedras) {
        linha += (linha.empty() ? "" : " ") + gtp::formatVertex(gtp::Vertex::at(p.x, lado + 1 - p.y));
      }
      texto += linha + "\n";
      resto = std::move(grp.depois);
    }
  }
  return true;
}

}  // namespace korvo::gtp_motor
