// The end of a game as the search judges it: which stones are dead, alive
// or in seki, and the score table's count once the dead ones are off.
#include <algorithm>
#include <string_view>
#include <utility>

#include "server/gtp/score_estimate.h"
#include "server/gtp/session.h"
#include "server/rules/groups.h"
#include "server/rules/number.h"
#include "server/scoring/score.h"

namespace korvo::gtp_motor {
namespace {

// GNU Go's lists of the count and the cell code each gathers.
constexpr std::pair<std::string_view, uint8_t> kListasContagem[] = {
    {"black_territory", kPretoMorto},
    {"white_territory", kBrancoMorto},
    {"dame", kNeutro},
};

// The stones of `pontos` one chain a line, chains in scan order.
std::string linhas_de_cadeias(const Partida& partida, const ListaPontos& pontos) {
  const int lado = partida.lado();
  std::vector<bool> na_lista(static_cast<size_t>(lado) * lado, false);
  const auto indice = [&](int x, int y) { return static_cast<size_t>(y - 1) * lado + (x - 1); };
  for (const Ponto& p : pontos) na_lista[indice(p.x, p.y)] = true;
  Tabuleiro resto = partida.atual();
  std::string texto;
  for (int y = 1; y <= lado; ++y) {
    for (int x = 1; x <= lado; ++x) {
      const uint8_t c = resto.at(x, y);
      if ((c != kPreto && c != kBranco) || !na_lista[indice(x, y)]) continue;
      Grupo g = grupo(partida.geometria(), resto, c, x, y);
      std::string linha;
      for (const Ponto& p : g.pedras) {
        if (!na_lista[indice(p.x, p.y)]) continue;
        linha += (linha.empty() ? "" : " ") + gtp::formatVertex(vertice_de(p, lado));
      }
      texto += (texto.empty() ? "" : "\n") + linha;
      resto = std::move(g.depois);
    }
  }
  return texto;
}

}  // namespace

bool Sessao::final_score(const std::vector<std::string>&, std::string& texto) {
  auto v = conta_vantagem_branco(m_partida, m_forte.julga(m_partida).mortas);
  if (!v) {
    texto = "cannot score";
    return false;
  }
  texto = texto_resultado(*v);
  return true;
}

bool Sessao::final_status_list(const std::vector<std::string>& a, std::string& texto) {
  if (a.size() != 1) {
    texto = "syntax error";
    return false;
  }
  const mcts::Julgamento& j = m_forte.julga(m_partida);
  for (const auto& lista : kListasContagem) {
    if (a[0] != lista.first) continue;
    const uint8_t codigo = lista.second;
    // The points the count gives one owner once the dead stones are off,
    // on one line in scan order.
    auto p = pontuacao(m_partida.armazem(), m_partida.geometria(), marca_mortas(m_partida, j.mortas),
                       Numero::real(m_partida.komi()));
    if (!p) {
      texto = "cannot score";
      return false;
    }
    // A structured binding cannot be captured by clang 14: copy it.
    const auto alvo = codigo;
    texto = m_partida.vertices_onde([&](const Ponto& q) { return p->final.at(q.x, q.y) == alvo; });
    return true;
  }
  if (a[0] != "dead" && a[0] != "alive" && a[0] != "seki") {
    texto = "syntax error";
    return false;
  }
  if (a[0] == "dead") {
    texto = linhas_de_cadeias(m_partida, j.mortas);
  } else if (a[0] == "seki") {
    texto = linhas_de_cadeias(m_partida, j.seki);
  } else {
    // Stones in seki live, but are listed as seki only.
    ListaPontos vivas;
    for (const Ponto& p : j.vivas)
      if (std::find(j.seki.begin(), j.seki.end(), p) == j.seki.end()) vivas.push_back(p);
    texto = linhas_de_cadeias(m_partida, vivas);
  }
  return true;
}

}  // namespace korvo::gtp_motor
