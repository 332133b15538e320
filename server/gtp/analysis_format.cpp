/*
 * Reads the arguments of the analysis commands into a request and writes search results as one
 * line in the lz or kata style. le_pedido fills a PedidoAnalise, and linha_analise later uses its
 * kata, maximo and posse fields to shape each line. The line carries no line end, and it is empty
 * when no candidate has visits and no ownership is asked for, so callers must be ready for that.
 */
#include "server/gtp/analysis_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "gtp/command.h"
#include "gtp/vertex.h"
#include "server/gtp/game.h"

namespace korvo::gtp_motor {
namespace {

// Intervals arrive in hundredths of a second: 50 becomes 0.5.
constexpr double kCentesimos = 100.0;
// An interval of 0 still leaves the search time between two lines.
constexpr double kIntervaloMinimo = 0.01;
// lz rates are whole numbers out of 10000: 0.5234 is written as 5234.
constexpr double kEscalaLz = 10000.0;
// Digits after the point: kata's rates and ownership, and its points.
constexpr int kCasasTaxa = 6;
constexpr int kCasasPontos = 2;
constexpr int kCasasPosse = 4;

// With casas 4 the threshold is 0.00005, so -0.00003 is written as 0.0000. A value too long for
// the buffer gives "0".
std::string fixo(double v, int casas) {
  // No "-0.0000" for a value that rounds to nothing.
  if (std::fabs(v) < 0.5 * std::pow(10.0, -casas)) v = 0;
  char buf[64];
  auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, casas);
  return ec == std::errc() ? std::string(buf, fim) : std::string("0");
}

std::string inteiro_lz(double taxa) {
  return std::to_string(std::lround(std::clamp(taxa, 0.0, 1.0) * kEscalaLz));
}

std::string vertice(const mcts::Lance& l, int lado) {
  if (l.passa) return gtp::formatVertex(gtp::Vertex::passing());
  return gtp::formatVertex(vertice_de(l.ponto, lado));
}

std::optional<int> inteiro(const std::string& s) {
  auto n = gtp::parseInt(s);
  if (!n) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

// Takes an optional colour, an optional bare interval, then pairs of key and value, as in "b 50
// maxmoves 5". Colour and interval are recognised only in that order; a word that is neither falls
// through to the pairs.
std::optional<PedidoAnalise> le_pedido(const std::vector<std::string>& args, bool kata, std::string& erro) {
  PedidoAnalise p;
  p.kata = kata;
  // Set in advance so that every early return carries it; success clears it at the end.
  erro = "syntax error";
  size_t i = 0;
  if (i < args.size()) {
    if (auto c = gtp::parseColor(args[i])) {
      p.cor = go::codeOf(*c);
      ++i;
    }
  }
  if (i < args.size()) {
    if (auto n = inteiro(args[i])) {
      p.intervalo = std::max(kIntervaloMinimo, *n / kCentesimos);
      ++i;
    }
  }
  while (i < args.size()) {
    const std::string& chave = args[i];
    // A key without its value fails the whole request.
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string& valor = args[i + 1];
    i += 2;
    // Without kata this key drops through to the integer keys and is refused there.
    if (chave == "ownership" && kata) {
      if (valor != "true" && valor != "false") return std::nullopt;
      p.posse = valor == "true";
      continue;
    }
    auto n = inteiro(valor);
    if (!n) return std::nullopt;
    if (chave == "interval") {
      p.intervalo = std::max(kIntervaloMinimo, *n / kCentesimos);
    } else if (chave == "maxmoves") {
      p.maximo = *n;
    } else if (chave != "minmoves") {
      // Every candidate with visits is shown, so minmoves asks nothing more.
      return std::nullopt;
    }
  }
  erro.clear();
  return p;
}

std::string linha_analise(const mcts::Analise& a, const PedidoAnalise& p, int lado, int vez) {
  std::string s;
  int ordem = 0;
  for (const mcts::Candidato& c : a.candidatos) {
    // Skipped before the limit is tested, so candidates without visits use up neither maximo nor
    // an order number. A maximo of 0 sets no limit.
    if (c.visitas <= 0) continue;
    if (p.maximo > 0 && ordem >= p.maximo) break;
    if (!s.empty()) s += ' ';
    s += "info move " + vertice(c.lance, lado) + " visits " + std::to_string(c.visitas);
    if (p.kata) {
      const std::string pontos = fixo(c.vantagem, kCasasPontos);
      s += " winrate " + fixo(std::clamp(c.vitoria, 0.0, 1.0), kCasasTaxa) + " scoreMean " + pontos +
           " scoreLead " + pontos + " prior " + fixo(std::clamp(c.prior, 0.0, 1.0), kCasasTaxa) + " lcb " +
           fixo(std::clamp(c.lcb, 0.0, 1.0), kCasasTaxa);
    } else {
      s +=
          " winrate " + inteiro_lz(c.vitoria) + " prior " + inteiro_lz(c.prior) + " lcb " + inteiro_lz(c.lcb);
    }
    s += " order " + std::to_string(ordem++) + " pv";
    for (const mcts::Lance& l : c.variante) s += " " + vertice(l, lado);
    // A variation always starts with its move.
    if (c.variante.empty()) s += " " + vertice(c.lance, lado);
  }
  if (p.kata && p.posse) {
    // Flips the sign unless Black is to move, so the same point reads 0.8 for one side and -0.8
    // for the other.
    const double sinal = vez == kPreto ? 1.0 : -1.0;
    s += s.empty() ? "ownership" : " ownership";
    const size_t pontos = static_cast<size_t>(lado) * lado;
    for (size_t i = 0; i < pontos; ++i) {
      // Points beyond the end of posse are written as 0, so the line holds lado * lado values
      // whatever the search supplied: 361 for a side of 19.
      const double v = i < a.posse.size() ? std::clamp(sinal * a.posse[i], -1.0, 1.0) : 0.0;
      s += " " + fixo(v, kCasasPosse);
    }
  }
  return s;
}

}  // namespace korvo::gtp_motor
