// The commands that show and count the position.
#include <cmath>
#include <string_view>
#include <utility>

#include "gtp/command.h"
#include "server/gtp/score_estimate.h"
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
constexpr int kDecimaisEstimativa = 1;

// The count's lists and the cell code each gathers.
constexpr std::pair<std::string_view, uint8_t> kListasContagem[] = {
    {"black_territory", kPretoMorto},
    {"white_territory", kBrancoMorto},
    {"dame", kNeutro},
};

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
  auto vantagem = conta_vantagem_branco(m_partida);
  if (!vantagem) {
    texto = "cannot score";
    return false;
  }
  texto = texto_resultado(*vantagem);
  return true;
}

// GNU Go's form: the result with one decimal, then White's lead as both
// bounds; an even game reads "W+0.0".
bool Sessao::estimate_score(const Args&, std::string& texto) {
  auto vantagem = estima_vantagem_branco(m_partida);
  if (!vantagem) {
    texto = "cannot score";
    return false;
  }
  const std::string limite = gtp::formatDecimal(*vantagem, kDecimaisEstimativa);
  texto = (*vantagem >= 0 ? "W+" : "B+") + gtp::formatDecimal(std::fabs(*vantagem), kDecimaisEstimativa) +
          " (upper bound: " + limite + ", lower: " + limite + ")";
  return true;
}

bool Sessao::final_status_list(const Args& a, std::string& texto) {
  if (a.size() != 1) {
    texto = "syntax error";
    return false;
  }
  // No stone is ever judged dead, so none is in seki either.
  if (a[0] == "dead" || a[0] == "seki") return true;
  for (const auto& [nome, codigo] : kListasContagem)
    if (a[0] == nome) return lista_contagem(codigo, texto);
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

// The points the count gives one owner, on one line in scan order (GNU Go's
// private lists, which front ends use to show the score).
bool Sessao::lista_contagem(uint8_t codigo, std::string& texto) const {
  auto p = pontuacao(m_partida.armazem(), m_partida.geometria(), m_partida.atual(),
                     Numero::real(m_partida.komi()));
  if (!p) {
    texto = "cannot score";
    return false;
  }
  texto = m_partida.vertices_onde([&](const Ponto& q) { return p->final.at(q.x, q.y) == codigo; });
  return true;
}

}  // namespace korvo::gtp_motor
