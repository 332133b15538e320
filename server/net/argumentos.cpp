/*
 * Turns wire terms into boards and numbers, and boards, points and numbers back into terms. The
 * readers give nullopt for a wrong type or shape; le_coordenada and le_codigo build on le_inteiro
 * and then clamp. The empty list travels as the atom [] in both directions.
 */
#include "server/net/argumentos.h"

#include <limits>
#include <vector>

namespace korvo {
namespace {

// Far beyond any board a request can carry, far from int overflow.
constexpr int64_t kCoordenadaExtrema = 1'000'000'000;

wire::Term lista_ou_vazia(std::vector<wire::Term> elementos) {
  if (elementos.empty()) return wire::Term::makeAtom("[]");
  return wire::Term::makeList(std::move(elementos));
}

// The elements of a list term; `[]` is the empty list.
const std::vector<wire::Term>* elementos(const wire::Term& t) {
  // Static, because the caller keeps a pointer to it after the return.
  static const std::vector<wire::Term> kNenhum;
  if (t.kind == wire::TermKind::List) return &t.args;
  if (t.isAtom("[]")) return &kNenhum;
  return nullptr;
}

}  // namespace

std::optional<Tabuleiro> le_tabuleiro(const wire::Term& t) {
  const std::vector<wire::Term>* linhas = elementos(t);
  if (!linhas) return std::nullopt;
  const size_t lado = linhas->size();
  if (lado > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  Tabuleiro b(static_cast<int>(lado));
  for (size_t y = 0; y < lado; ++y) {
    const std::vector<wire::Term>* linha = elementos((*linhas)[y]);
    // Each row must be as long as the number of rows, so a ragged or oblong list gives no board.
    if (!linha || linha->size() != lado) return std::nullopt;
    for (size_t x = 0; x < lado; ++x) {
      const wire::Term& c = (*linha)[x];
      // An integer with bigDigits set does not have its value in the integer field, so that case
      // goes first. The range is checked before the cast, which would turn 256 into 0.
      if (!c.isInteger() || !c.bigDigits.empty() || c.integer < 0 || c.integer > kMaiorCodigo) return std::nullopt;
      b.set(static_cast<int>(x) + 1, static_cast<int>(y) + 1, static_cast<uint8_t>(c.integer));
    }
  }
  return b;
}

std::optional<Numero> le_numero(const wire::Term& t) {
  if (t.kind == wire::TermKind::Float) return Numero::real(t.real);
  return le_inteiro(t);
}

std::optional<Numero> le_inteiro(const wire::Term& t) {
  if (!t.isInteger()) return std::nullopt;
  if (t.bigDigits.empty()) return Numero::inteiro(t.integer);
  // The digits are passed on whole, so length alone does not make an integer fail.
  return Numero::de_digitos(t.bigDigits);
}

std::optional<int> le_coordenada(const wire::Term& t) {
  auto n = le_inteiro(t);
  if (!n) return std::nullopt;
  // Clamping comes before the narrowing: 5000000000 becomes 1000000000, which fits an int.
  return static_cast<int>(n->limitado(-kCoordenadaExtrema, kCoordenadaExtrema));
}

std::optional<int64_t> le_codigo(const wire::Term& t) {
  auto n = le_inteiro(t);
  if (!n) return std::nullopt;
  // An integer too long for 64 bits ends at the nearer limit instead of wrapping round to a small
  // code.
  return n->limitado(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

wire::Term termo_tabuleiro(const Tabuleiro& b) {
  if (b.lado() == 0) return wire::Term::makeAtom("[]");
  // Cells are filled in place: a board reply is hundreds of terms, and
  // building each one apart and moving it in costs more than the move itself.
  const size_t lado = static_cast<size_t>(b.lado());
  wire::Term t = wire::Term::makeList(std::vector<wire::Term>(lado));
  for (size_t y = 0; y < lado; ++y) {
    wire::Term& linha = t.args[y];
    // The rows start as default terms, so the kind is set by hand along with the elements.
    linha.kind = wire::TermKind::List;
    linha.args.resize(lado);
    for (size_t x = 0; x < lado; ++x) {
      linha.args[x].kind = wire::TermKind::Integer;
      linha.args[x].integer = b.at(static_cast<int>(x) + 1, static_cast<int>(y) + 1);
    }
  }
  return t;
}

wire::Term termo_pontos(const ListaPontos& pontos) {
  std::vector<wire::Term> pares;
  pares.reserve(pontos.size());
  for (const Ponto& p : pontos)
    pares.push_back(wire::Term::makeList({wire::Term::makeInteger(p.x), wire::Term::makeInteger(p.y)}));
  return lista_ou_vazia(std::move(pares));
}

wire::Term termo_numero(const Numero& n) {
  // Non-integers leave first as floats. An integer such as 9223372036854775808, one past the
  // int64_t range, gets no value from como_int64 and is sent as digits.
  if (!n.e_inteiro()) return wire::Term::makeFloat(n.como_double());
  if (auto v = n.como_int64()) return wire::Term::makeInteger(*v);
  return wire::Term::makeBigInteger(n.digitos());
}

}  // namespace korvo
