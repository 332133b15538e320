// The commands that show and count the position.
#include <cmath>

#include "go/point.h"
#include "gtp/command.h"
#include "server/gtp/score_estimate.h"
#include "server/gtp/session.h"

namespace korvo::gtp_motor {
namespace {

using Args = std::vector<std::string>;

constexpr char kSimboloVazio = '.';
constexpr char kSimboloPreto = 'X';
constexpr char kSimboloBranco = 'O';
constexpr int kDecimaisEstimativa = 1;

std::string linha_letras(int lado) {
  std::string s = "  ";
  for (int x = 1; x <= lado; ++x) s += std::string(" ") + go::kColumnLetters[static_cast<size_t>(x - 1)];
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
    const int r = go::gtpRow(y, lado);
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

// GNU Go's form: the result with one decimal, then White's lead as both
// bounds; an even game reads "W+0.0".
bool Sessao::estimate_score(const Args&, std::string& texto) {
  // The search's judgement of the position: its dead stones off, then the
  // score table's count.
  auto vantagem = conta_vantagem_branco(m_partida, m_forte.julga(m_partida).mortas);
  if (!vantagem) {
    texto = "cannot score";
    return false;
  }
  const std::string limite = gtp::formatDecimal(*vantagem, kDecimaisEstimativa);
  texto = (*vantagem >= 0 ? "W+" : "B+") + gtp::formatDecimal(std::fabs(*vantagem), kDecimaisEstimativa) +
          " (upper bound: " + limite + ", lower: " + limite + ")";
  return true;
}

}  // namespace korvo::gtp_motor
