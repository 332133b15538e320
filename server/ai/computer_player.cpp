/*
 * Decides the computer's move in two stages. pede_jogada first looks at the opponent's last move:
 * if that was a pass and benefico_passar finds more captures for cor, it passes too. Otherwise it
 * reads the stored level and lets pede_jogada_ia pick a point, where finding none also becomes a
 * pass. The random source is shared by the whole choice and advances with each draw, so the number
 * and order of draws affect later moves.
 */
#include "server/ai/computer_player.h"

#include "server/rules/moves.h"
#include "wire/utf8.h"

namespace korvo {
namespace {

// Weak opponent groups are those with one to three liberties.
constexpr int kLiberdadesFracasMin = 1;
constexpr int kLiberdadesFracasMax = 3;
constexpr int kCapturaMinima = 1;
constexpr int kCoesaoNivel4e5 = 2;
constexpr int kCoesaoLiberdadeNivel6 = 2;
constexpr int kCoesaoNivel6 = 3;

// An empty list returns before indice, which needs n above 0, and so uses up no draw.
std::optional<Ponto> sorteia(const ListaPontos& l, Aleatorio& aleatorio) {
  if (l.empty()) return std::nullopt;
  return l[aleatorio.indice(l.size())];
}

// A best score under minimo counts as no candidate at all: with minimo 2, a list whose best is 1
// gives none and draws nothing.
std::optional<Ponto> sorteia_se(const MelhorLista& m, int minimo, Aleatorio& aleatorio) {
  if (m.melhor < minimo) return std::nullopt;
  return sorteia(m.pontos, aleatorio);
}

void traca_passar(std::ostream& traco) { traco << "ColunaLinha: \nPASSAR\n\n"; }

}  // namespace

std::string coluna_linha(Ponto p) {
  std::string s;
  wire::appendUtf8(s, static_cast<uint32_t>('A' + p.x - 1));
  s += std::to_string(p.y);
  return s;
}

std::optional<bool> benefico_passar(const Armazem& armazem, int64_t cor) {
  auto o = troca_peca(cor);
  if (!o) return std::nullopt;
  auto minhas = armazem.capturas(cor);
  auto delas = armazem.capturas(*o);
  if (!minhas || !delas) return std::nullopt;
  // Equal counts give false, so at 3 captures each the computer plays on.
  return *minhas > *delas;
}

std::optional<Ponto> pede_jogada_ia(const Numero& nivel, const Geometria& g, const Tabuleiro& prev,
                                    const Tabuleiro& cur, int cor, Aleatorio& aleatorio) {
  // A fractional level becomes no level here and is turned away with those out of range.
  auto l = nivel.e_inteiro() ? nivel.como_int64() : std::nullopt;
  auto o = troca_peca(cor);
  if (!l || *l < kNivelMinimo || *l > kNivelMaximo || !o) return std::nullopt;
  switch (*l) {
    // The one level that draws no random number: it takes the front of the generator's fixed
    // order.
    case 1: {
      ListaPontos v = jogadas_validas(g, prev, cur, cor);
      if (v.empty()) return std::nullopt;
      return v.front();
    }
    case 2: return sorteia(jogadas_validas(g, prev, cur, cor), aleatorio);
    case 3: return sorteia(jogadas_validas_gulosas(g, prev, cur, cor).pontos, aleatorio);
    // Captures come first. The cohesive list is present only when nothing captures, hence the
    // check before it is dereferenced.
    case 4: {
      GulosasOuCoesas m = jogadas_gulosas_ou_coesas(g, prev, cur, cor);
      if (auto p = sorteia_se(m.gulosas, kCapturaMinima, aleatorio)) return p;
      if (!m.coesas) return std::nullopt;
      return sorteia_se(*m.coesas, kCoesaoNivel4e5, aleatorio);
    }
    case 5: {
      // Weak groups belong to the opponent *o, while the liberty tried is a move for cor.
      ListaGruposFracos w = grupos_com_liberdades(g, cur, *o, kLiberdadesFracasMin, kLiberdadesFracasMax);
      if (auto p = primeira_liberdade_valida(g, prev, cur, cor, w)) return p;
      return sorteia_se(jogadas_validas_coesas(g, prev, cur, cor), kCoesaoNivel4e5, aleatorio);
    }
    // Only level 6 arrives here, as the range check has removed everything else.
    default: {
      ListaGruposFracos w = grupos_com_liberdades(g, cur, *o, kLiberdadesFracasMin, kLiberdadesFracasMax);
      if (auto p = primeira_liberdade_coesa_valida(g, prev, cur, cor, kCoesaoLiberdadeNivel6, w, aleatorio))
        return p;
      return sorteia_se(jogadas_validas_coesas2(g, prev, cur, cor), kCoesaoNivel6, aleatorio);
    }
  }
}

std::optional<EscolhaComputador> pede_jogada(const Armazem& armazem, const std::optional<Geometria>& g,
                                             const Tabuleiro& prev, const Tabuleiro& cur, int64_t cor,
                                             Aleatorio& aleatorio, std::ostream& traco) {
  auto o = troca_peca(cor);
  if (!o) return std::nullopt;
  auto ultima = armazem.ultima_jogada(*o);
  if (!ultima) return std::nullopt;
  if (*ultima == kPassar) {
    auto passar = benefico_passar(armazem, cor);
    if (!passar) return std::nullopt;
    if (*passar) {
      traca_passar(traco);
      return EscolhaComputador{};
    }
  }
  // No result here means a stored fact is absent, and nothing is traced; a pass is a real choice
  // with tipo 2.
  auto nivel = armazem.nivel(cor);
  // Looking for a point needs the stored board size; the pass check did not.
  if (!nivel || !g) return std::nullopt;
  // Narrowing cor loses nothing, because troca_peca has already refused values other than 1 and 2.
  auto p = pede_jogada_ia(*nivel, *g, prev, cur, static_cast<int>(cor), aleatorio);
  if (!p) {
    traca_passar(traco);
    return EscolhaComputador{};
  }
  traco << "ColunaLinha: \n" << coluna_linha(*p) << "\n";
  return EscolhaComputador{p->x, p->y, kJogar};
}

}  // namespace korvo
