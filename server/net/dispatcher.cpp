#include "server/net/dispatcher.h"

#include <optional>
#include <vector>

#include "server/ai/computer_player.h"
#include "server/ai/generators.h"
#include "server/net/argumentos.h"
#include "server/rules/moves.h"
#include "server/scoring/marking.h"
#include "server/scoring/score.h"

namespace korvo {
namespace {

using wire::Term;

const Term& inicializa_ok() {
  static const Term t = Term::makeAtom("servidor_inicializa_ok");
  return t;
}
const Term& inicializa_erro() {
  static const Term t = Term::makeAtom("servidor_inicializa_erro");
  return t;
}
const Term& jogada_valida_erro() {
  static const Term t = Term::makeAtom("servidor_jogada_valida_erro");
  return t;
}

bool nivel_aceite(const std::optional<Numero>& nivel) {
  return nivel && Numero::inteiro(1) <= *nivel && *nivel <= Numero::inteiro(6);
}

// The arguments Prev, Cur, P of a request about one position, with the
// stored size seen against Cur.
struct Posicao {
  Tabuleiro prev, cur;
  int64_t cor;
  Geometria g;
};
std::optional<Posicao> le_posicao(const std::vector<Term>& a, const Armazem& armazem) {
  auto prev = le_tabuleiro(a[0]);
  auto cur = le_tabuleiro(a[1]);
  auto cor = le_codigo(a[2]);
  if (!prev || !cur || !cor) return std::nullopt;
  auto g = armazem.geometria(*cur);
  if (!g) return std::nullopt;
  return Posicao{std::move(*prev), std::move(*cur), *cor, *g};
}

std::optional<Term> pede_jogada_computador(const std::vector<Term>& a, Armazem& armazem, Aleatorio& aleatorio,
                                           std::ostream& traco) {
  auto pos = le_posicao(a, armazem);
  if (!pos) return std::nullopt;
  auto escolha = pede_jogada(armazem, pos->g, pos->prev, pos->cur, pos->cor, aleatorio, traco);
  if (!escolha) return std::nullopt;
  if (escolha->tipo == kJogar)
    return Term::makeCompound("servidor_pede_jogada", {Term::makeInteger(escolha->x), Term::makeInteger(escolha->y),
                                                       Term::makeInteger(kJogar)});
  // A pass carries no point: two unbound variables stand in its place.
  return Term::makeCompound("servidor_pede_jogada",
                            {Term::makeVariable("_1"), Term::makeVariable("_2"), Term::makeInteger(kPassar)});
}

// Arguments: Prev, Cur, P, X, Y, K, M. Judges the move, then records it in
// the store in its fixed order.
std::optional<Term> joga(const std::vector<Term>& a, Armazem& armazem) {
  auto cur = le_tabuleiro(a[1]);
  auto p = le_codigo(a[2]);
  auto k = le_codigo(a[5]);
  auto m = le_inteiro(a[6]);
  if (!cur || !p || !k || !m) return std::nullopt;

  std::optional<Jogada> jogada;
  if (*k == kPassar || *k == kDesistir) {
    // Neither Prev nor the point is looked at, and no stored size is needed.
    jogada = Jogada{*cur, {}};
  } else {
    auto prev = le_tabuleiro(a[0]);
    auto x = le_coordenada(a[3]);
    auto y = le_coordenada(a[4]);
    if (!prev || !x || !y) return std::nullopt;
    auto g = armazem.geometria(*cur);
    if (!g) return std::nullopt;
    jogada = jogada_valida(*g, *prev, *cur, *p, *x, *y, *k);
  }
  if (!jogada) return std::nullopt;
  // A colour other than 1 or 2 is refused here, before anything is written.
  if (!armazem.define_ultima_jogada(*p, *k)) return std::nullopt;
  armazem.define_capturas(*p, *m);
  armazem.incrementa_capturas(*p, *k, jogada->capturadas);
  return Term::makeCompound("servidor_jogada_valida",
                            {termo_tabuleiro(jogada->novo), termo_pontos(jogada->capturadas)});
}

std::optional<Term> lista_jogadas(const std::vector<Term>& a, const Armazem& armazem) {
  auto pos = le_posicao(a, armazem);
  if (!pos) return std::nullopt;
  ListaPontos legais;
  // No colour but 1 and 2 has a legal point.
  if (pos->cor == kBranco || pos->cor == kPreto)
    legais = jogadas_validas(pos->g, pos->prev, pos->cur, static_cast<int>(pos->cor));
  return Term::makeCompound("servidor_jogadas_validas", {termo_pontos(legais)});
}

// Arguments: B, X, Y.
std::optional<Term> marca_grupo(const std::vector<Term>& a, const Armazem& armazem) {
  auto b = le_tabuleiro(a[0]);
  auto x = le_coordenada(a[1]);
  auto y = le_coordenada(a[2]);
  if (!b || !x || !y) return std::nullopt;
  auto g = armazem.geometria(*b);
  if (!g) return std::nullopt;
  auto marcado = marca(*g, *b, *x, *y);
  if (!marcado) return std::nullopt;
  return Term::makeCompound("servidor_marca", {termo_tabuleiro(*marcado)});
}

// Arguments: B, Komi.
std::optional<Term> conta_pontos(const std::vector<Term>& a, const Armazem& armazem) {
  auto b = le_tabuleiro(a[0]);
  auto komi = le_numero(a[1]);
  if (!b || !komi) return std::nullopt;
  auto g = armazem.geometria(*b);
  if (!g) return std::nullopt;
  auto r = pontuacao(armazem, *g, *b, *komi);
  if (!r) return std::nullopt;
  return Term::makeCompound(
      "servidor_pontuacao",
      {termo_tabuleiro(r->final), termo_numero(r->total_branco), termo_numero(r->total_preto),
       termo_numero(r->capturas_branco), termo_numero(r->capturas_preto), Term::makeInteger(r->territorio_branco),
       Term::makeInteger(r->territorio_preto), Term::makeInteger(r->dame)});
}

}  // namespace

bool servidor_novo_jogo(Armazem& armazem, const Term& lb, const Term& lw, const Term& n) {
  armazem.remove_dimensao();
  armazem.remove_niveis();
  auto dimensao = le_numero(n);
  if (!dimensao || !(*dimensao > Numero::inteiro(0))) return false;
  armazem.define_dimensao(*dimensao);
  auto preto = le_numero(lb);
  if (!nivel_aceite(preto)) return false;
  auto branco = le_numero(lw);
  if (!nivel_aceite(branco)) return false;
  armazem.define_niveis(*branco, *preto);
  armazem.define_capturas(kBranco, Numero::inteiro(0));
  armazem.define_capturas(kPreto, Numero::inteiro(0));
  armazem.define_ultima_jogada(kBranco, kJogar);
  armazem.define_ultima_jogada(kPreto, kJogar);
  return true;
}

Term servidor_leitura(const Term& pedido, Armazem& armazem, Aleatorio& aleatorio, std::ostream& traco) {
  if (pedido.isCompound("servidor_inicializa", 3)) {
    const auto& a = pedido.args;
    return servidor_novo_jogo(armazem, a[0], a[1], a[2]) ? inicializa_ok() : inicializa_erro();
  }
  std::optional<Term> resposta;
  if (pedido.isCompound("servidor_pede_jogada", 3)) {
    resposta = pede_jogada_computador(pedido.args, armazem, aleatorio, traco);
  } else if (pedido.isCompound("servidor_jogada_valida", 7)) {
    resposta = joga(pedido.args, armazem);
    if (!resposta) return jogada_valida_erro();
  } else if (pedido.isCompound("servidor_jogadas_validas", 3)) {
    resposta = lista_jogadas(pedido.args, armazem);
  } else if (pedido.isCompound("servidor_marca", 3)) {
    resposta = marca_grupo(pedido.args, armazem);
  } else if (pedido.isCompound("servidor_pontuacao", 2)) {
    resposta = conta_pontos(pedido.args, armazem);
  } else if (pedido.isAtom("end_of_file")) {
    resposta = Term::makeAtom("eof");
  } else if (pedido.isAtom("hastalavista")) {
    resposta = Term::makeAtom("baby");
  }
  return resposta ? *resposta : Term::makeAtom("invalido");
}

}  // namespace korvo
