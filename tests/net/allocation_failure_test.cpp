// Memory that runs out in the middle of a request: every allocation the
// reader and the dispatcher make is failed in turn, and each time the
// request must still get its own reply or its error reply, and the next
// request must be served. This program replaces the global allocation
// functions, so it runs alone.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "server/net/dispatcher.h"
#include "tests/net/request_support.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace {

// Allocations left before the one that fails; -1 when none fails.
std::atomic<long> g_restantes{-1};
// Allocations made since the count was last cleared.
std::atomic<long> g_feitas{0};

}  // namespace

void* operator new(std::size_t n) {
  g_feitas.fetch_add(1, std::memory_order_relaxed);
  if (g_restantes.load(std::memory_order_relaxed) >= 0 && g_restantes.fetch_sub(1) == 0) {
    g_restantes = -1;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// GCC sees the malloc behind operator new and takes free for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace korvo {
namespace {

using teste::bt;
using teste::pedido;
using teste::vazio;

// Fails allocation number k (from 0) made while it is alive.
class Falha {
 public:
  explicit Falha(long k) { g_restantes = k; }
  ~Falha() { g_restantes = -1; }
  Falha(const Falha&) = delete;
  Falha& operator=(const Falha&) = delete;
};

wire::Term le(const std::string& texto) {
  wire::StringSource fonte(texto + ".\n");
  wire::TermReader leitor(fonte);
  wire::ReadResult r = leitor.read();
  EXPECT_TRUE(r.ok) << texto;
  return r.term;
}

// A store after the same new game and one accepted move, every time.
Armazem jogo() {
  Armazem a;
  std::ostringstream traco;
  Aleatorio aleatorio;
  servidor_leitura(le("servidor_inicializa(6,6,9)"), a, aleatorio, traco);
  servidor_leitura(le(pedido("servidor_jogada_valida", {vazio(9), vazio(9), "1", "0", "0", "2", "3"})), a,
                   aleatorio, traco);
  return a;
}

TEST(FaltaDeMemoria, CadaPedidoDaASuaRespostaOuASuaRespostaDeErro) {
  const std::string cur = bt(R"(
    + O X + + + + + +
    O X + + + + + + +
    X + + + + + + + +
    + + + + O O + + +
    + + + O X X O + +
    + + + + O + + + +
    + + + + + + + + +
    + + + + + + + + +
    + + + + + + + + +)");
  const std::string pedidos[] = {
      "servidor_inicializa(3,2,9)",
      pedido("servidor_jogada_valida", {vazio(9), cur, "2", "1", "1", "1", "123456789012345678901234567890"}),
      pedido("servidor_jogada_valida", {vazio(9), cur, "1", "6", "6", "1", "0"}),
      pedido("servidor_pede_jogada", {vazio(9), cur, "2"}),
      pedido("servidor_pede_jogada", {vazio(9), cur, "1"}),
      pedido("servidor_jogadas_validas", {vazio(9), cur, "2"}),
      pedido("servidor_marca", {cur, "5", "4"}),
      pedido("servidor_pontuacao", {cur, "6.5"}),
      "hastalavista",
  };
  for (const std::string& texto : pedidos) {
    SCOPED_TRACE(texto.substr(0, 40));
    const wire::Term t = le(texto);
    const std::string erro(resposta_de_erro(t));
    // The reply with memory enough, and how many allocations it takes.
    std::string normal;
    long alocacoes = 0;
    {
      Armazem a = jogo();
      Aleatorio aleatorio;
      std::ostringstream traco;
      g_feitas = 0;
      wire::Term r = servidor_leitura(t, a, aleatorio, traco);
      alocacoes = g_feitas;
      normal = wire::writeQuoted(r);
    }
    ASSERT_NE(normal, erro);
    bool viu_erro = false;
    for (long k = 0; k < alocacoes; ++k) {
      Armazem a = jogo();
      Aleatorio aleatorio;
      std::ostringstream traco;
      wire::Term r;
      {
        Falha falha(k);
        servidor_leitura(t, a, aleatorio, traco, r);
      }
      const std::string dada = wire::writeQuoted(r);
      EXPECT_TRUE(dada == normal || dada == erro) << "allocation " << k << ": " << dada;
      viu_erro = viu_erro || dada == erro;
      // The next request is served as always.
      EXPECT_EQ(wire::writeQuoted(servidor_leitura(le("servidor_inicializa(1,1,9)"), a, aleatorio, traco)),
                "servidor_inicializa_ok");
    }
    // Requests that allocate give their error reply somewhere.
    if (alocacoes > 0 && !t.isAtom("hastalavista")) {
      EXPECT_TRUE(viu_erro);
    }
  }
}

TEST(FaltaDeMemoria, OLeitorDaUmErroDeLeituraESegueParaOProximo) {
  const std::string texto =
      "servidor_pontuacao([[0, 1, f(x, 'Olá', 12345678901234567890123)],[2,0,0],[0,0,0]],6.5)";
  const std::string fluxo = texto + ".\n" + "hastalavista.\n";
  long alocacoes = 0;
  {
    wire::StringSource fonte(fluxo);
    wire::TermReader leitor(fonte);
    g_feitas = 0;
    ASSERT_TRUE(leitor.read().ok);
    alocacoes = g_feitas;
  }
  ASSERT_GT(alocacoes, 0);
  for (long k = 0; k < alocacoes; ++k) {
    wire::StringSource fonte(fluxo);
    wire::TermReader leitor(fonte);
    wire::ReadBuffer lido;
    {
      Falha falha(k);
      leitor.read(lido);
    }
    EXPECT_FALSE(lido.ok()) << "allocation " << k;
    leitor.read(lido);
    EXPECT_TRUE(lido.ok() && lido.term().isAtom("hastalavista")) << "allocation " << k;
  }
}

}  // namespace
}  // namespace korvo
