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

// A compound reply; the arguments are moved in, since an initializer list
// would copy each (whole boards among them).
Term resposta(std::string nome, Term a) {
  std::vector<Term> args;
  args.push_back(std::move(a));
  return Term::makeCompound(std::move(nome), std::move(args));
}
Term resposta(std::string nome, Term a, Term b) {
  std::vector<Term> args;
  args.reserve(2);
  args.push_back(std::move(a));
  args.push_back(std::move(b));
  return Term::makeCompound(std::move(nome), std::move(args));
}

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
  return resposta("servidor_jogada_valida", termo_tabuleiro(jogada->novo), termo_pontos(jogada->capturadas));
}

std::optional<Term> lista_jogadas(const std::vector<Term>& a, const Armazem& armazem) {
  auto pos = le_posicao(a, armazem);
  if (!pos) return std::nullopt;
  ListaPontos legais;
  // No colour but 1 and 2 has a legal point.
  if (pos->cor == kBranco || pos->cor == kPreto)
    legais = jogadas_validas(pos->g, pos->prev, pos->cur, static_cast<int>(pos->cor));
  return resposta("servidor_jogadas_validas", termo_pontos(legais));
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
  return resposta("servidor_marca", termo_tabuleiro(*marcado));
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
  std::vector<Term> args;
  args.reserve(8);
  args.push_back(termo_tabuleiro(r->final));
  for (const Numero* n : {&r->total_branco, &r->total_preto, &r->capturas_branco, &r->capturas_preto})
    args.push_back(termo_numero(*n));
  for (int64_t n : {r->territorio_branco, r->territorio_preto, r->dame}) args.push_back(Term::makeInteger(n));
  return Term::makeCompound("servidor_pontuacao", std::move(args));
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
  std::optional<Term> r;
  if (pedido.isCompound("servidor_pede_jogada", 3)) {
    r = pede_jogada_computador(pedido.args, armazem, aleatorio, traco);
  } else if (pedido.isCompound("servidor_jogada_valida", 7)) {
    r = joga(pedido.args, armazem);
    if (!r) return jogada_valida_erro();
  } else if (pedido.isCompound("servidor_jogadas_validas", 3)) {
    r = lista_jogadas(pedido.args, armazem);
  } else if (pedido.isCompound("servidor_marca", 3)) {
    r = marca_grupo(pedido.args, armazem);
  } else if (pedido.isCompound("servidor_pontuacao", 2)) {
    r = conta_pontos(pedido.args, armazem);
  } else if (pedido.isAtom("end_of_file")) {
    r = Term::makeAtom("eof");
  } else if (pedido.isAtom("hastalavista")) {
    r = Term::makeAtom("baby");
  }
  if (r) return std::move(*r);
  return Term::makeAtom("invalido");
}

}  // namespace korvo
