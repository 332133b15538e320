#include "server/net/dispatcher.h"

#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "server/ai/computer_player.h"
#include "server/ai/generators.h"
#include "server/net/arguments.h"
#include "server/rules/moves.h"
#include "server/scoring/marking.h"
#include "server/scoring/score.h"

namespace korvo {
namespace {

using wire::Term;

// Each alternative below writes its reply into `out` and returns true, or
// returns false having written nothing: the caller then answers the error.

bool nivel_aceite(const std::optional<Numero>& nivel) {
  return nivel && Numero::inteiro(kNivelMinimo) <= *nivel && *nivel <= Numero::inteiro(kNivelMaximo);
}

// The arguments Prev, Cur, P of a request about one position, with the
// stored size seen against Cur (none before any new game).
struct Posicao {
  Tabuleiro prev, cur;
  int64_t cor;
  std::optional<Geometria> g;
};
std::optional<Posicao> le_posicao(const std::vector<Term>& a, const Armazem& armazem) {
  auto prev = le_tabuleiro(a[0]);
  auto cur = le_tabuleiro(a[1]);
  auto cor = le_codigo(a[2]);
  if (!prev || !cur || !cor) return std::nullopt;
  return Posicao{std::move(*prev), std::move(*cur), *cor, armazem.geometria(*cur)};
}

bool pede_jogada_computador(const std::vector<Term>& a, Armazem& armazem, Aleatorio& aleatorio,
                            std::ostream& traco, Term& out) {
  auto pos = le_posicao(a, armazem);
  // The pass check reads no board size; the computer player asks for it
  // only when it looks for a point.
  if (!pos) return false;
  auto escolha = pede_jogada(armazem, pos->g, pos->prev, pos->cur, pos->cor, aleatorio, traco);
  if (!escolha) return false;
  escreve_composto("servidor_pede_jogada", 3, out);
  if (escolha->tipo == kJogar) {
    escreve_inteiro(escolha->x, out.args[0]);
    escreve_inteiro(escolha->y, out.args[1]);
  } else {
    // A pass carries no point: two unbound variables stand in its place.
    escreve_variavel("_1", out.args[0]);
    escreve_variavel("_2", out.args[1]);
  }
  escreve_inteiro(escolha->tipo == kJogar ? kJogar : kPassar, out.args[2]);
  return true;
}

// Arguments: Prev, Cur, P, X, Y, K, M. Judges the move, then records it in
// the store in its fixed order.
bool joga(const std::vector<Term>& a, Armazem& armazem, Term& out) {
  auto cur = le_tabuleiro(a[1]);
  auto p = le_codigo(a[2]);
  auto k = le_codigo(a[5]);
  auto m = le_inteiro(a[6]);
  if (!cur || !p || !k || !m) return false;

  std::optional<Jogada> jogada;
  if (*k == kPassar || *k == kDesistir) {
    // Neither Prev nor the point is looked at, and no stored size is needed.
    jogada = Jogada{std::move(*cur), {}};
  } else {
    auto prev = le_tabuleiro(a[0]);
    auto x = le_coordenada(a[3]);
    auto y = le_coordenada(a[4]);
    if (!prev || !x || !y) return false;
    auto g = armazem.geometria(*cur);
    if (!g) return false;
    jogada = jogada_valida(*g, *prev, *cur, *p, *x, *y, *k);
  }
  if (!jogada) return false;
  // A colour other than 1 or 2 is refused here, before anything is written.
  if (!armazem.define_ultima_jogada(*p, *k)) return false;
  armazem.define_capturas(*p, *m);
  armazem.incrementa_capturas(*p, *k, jogada->capturadas);
  escreve_composto("servidor_jogada_valida", 2, out);
  escreve_tabuleiro(jogada->novo, out.args[0]);
  escreve_pontos(jogada->capturadas, out.args[1]);
  return true;
}

bool lista_jogadas(const std::vector<Term>& a, const Armazem& armazem, Term& out) {
  auto pos = le_posicao(a, armazem);
  if (!pos || !pos->g) return false;
  ListaPontos legais;
  // No colour but 1 and 2 has a legal point.
  if (pos->cor == kBranco || pos->cor == kPreto)
    legais = jogadas_validas(*pos->g, pos->prev, pos->cur, static_cast<int>(pos->cor));
  escreve_composto("servidor_jogadas_validas", 1, out);
  escreve_pontos(legais, out.args[0]);
  return true;
}

// Arguments: B, X, Y.
bool marca_grupo(const std::vector<Term>& a, const Armazem& armazem, Term& out) {
  auto b = le_tabuleiro(a[0]);
  auto x = le_coordenada(a[1]);
  auto y = le_coordenada(a[2]);
  if (!b || !x || !y) return false;
  auto g = armazem.geometria(*b);
  if (!g) return false;
  auto marcado = marca(*g, *b, *x, *y);
  if (!marcado) return false;
  escreve_composto("servidor_marca", 1, out);
  escreve_tabuleiro(*marcado, out.args[0]);
  return true;
}

// Arguments: B, Komi.
bool conta_pontos(const std::vector<Term>& a, const Armazem& armazem, Term& out) {
  auto b = le_tabuleiro(a[0]);
  auto komi = le_numero(a[1]);
  if (!b || !komi) return false;
  auto g = armazem.geometria(*b);
  if (!g) return false;
  auto r = pontuacao(armazem, *g, *b, *komi);
  if (!r) return false;
  escreve_composto("servidor_pontuacao", 8, out);
  escreve_tabuleiro(r->final, out.args[0]);
  escreve_numero(r->total_branco, out.args[1]);
  escreve_numero(r->total_preto, out.args[2]);
  escreve_numero(r->capturas_branco, out.args[3]);
  escreve_numero(r->capturas_preto, out.args[4]);
  escreve_inteiro(r->territorio_branco, out.args[5]);
  escreve_inteiro(r->territorio_preto, out.args[6]);
  escreve_inteiro(r->dame, out.args[7]);
  return true;
}

// The alternatives in their order.
void responde(const Term& pedido, Armazem& armazem, Aleatorio& aleatorio, std::ostream& traco,
              Term& resposta) {
  const std::vector<Term>& a = pedido.args;
  if (pedido.isCompound("servidor_inicializa", 3)) {
    const bool ok = servidor_novo_jogo(armazem, a[0], a[1], a[2]);
    return escreve_atomo(ok ? "servidor_inicializa_ok" : "servidor_inicializa_erro", resposta);
  }
  if (pedido.isCompound("servidor_jogada_valida", 7)) {
    if (!joga(a, armazem, resposta)) escreve_atomo("servidor_jogada_valida_erro", resposta);
    return;
  }
  bool ok = false;
  if (pedido.isCompound("servidor_pede_jogada", 3)) {
    ok = pede_jogada_computador(a, armazem, aleatorio, traco, resposta);
  } else if (pedido.isCompound("servidor_jogadas_validas", 3)) {
    ok = lista_jogadas(a, armazem, resposta);
  } else if (pedido.isCompound("servidor_marca", 3)) {
    ok = marca_grupo(a, armazem, resposta);
  } else if (pedido.isCompound("servidor_pontuacao", 2)) {
    ok = conta_pontos(a, armazem, resposta);
  } else if (pedido.isAtom("end_of_file")) {
    escreve_atomo("eof", resposta);
    ok = true;
  } else if (pedido.isAtom("hastalavista")) {
    escreve_atomo("baby", resposta);
    ok = true;
  }
  if (!ok) escreve_atomo("invalido", resposta);
}

}  // namespace

bool servidor_novo_jogo(Armazem& armazem, const Term& lb, const Term& lw, const Term& n) {
  armazem.remove_dimensao();
  armazem.remove_niveis();
  auto dimensao = le_numero(n);
  if (!dimensao || !(*dimensao > Numero::inteiro(0)) || !(*dimensao <= Numero::inteiro(kLadoMaximo)))
    return false;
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

std::string_view resposta_de_erro(const Term& pedido) {
  if (pedido.isCompound("servidor_inicializa", 3)) return "servidor_inicializa_erro";
  if (pedido.isCompound("servidor_jogada_valida", 7)) return "servidor_jogada_valida_erro";
  return "invalido";
}

void servidor_leitura(const Term& pedido, Armazem& armazem, Aleatorio& aleatorio, std::ostream& traco,
                      Term& resposta) {
  try {
    responde(pedido, armazem, aleatorio, traco, resposta);
  } catch (const std::bad_alloc&) {
    // Memory ran out inside this request: it gets its error reply and the
    // server goes on with the next one.
    escreve_atomo(resposta_de_erro(pedido), resposta);
  }
}

Term servidor_leitura(const Term& pedido, Armazem& armazem, Aleatorio& aleatorio, std::ostream& traco) {
  Term resposta;
  servidor_leitura(pedido, armazem, aleatorio, traco, resposta);
  return resposta;
}

}  // namespace korvo
