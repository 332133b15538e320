#include "server/net/arguments.h"

#include <array>
#include <limits>
#include <string_view>
#include <vector>

namespace korvo {
namespace {

// Far beyond any board a request can carry, far from int overflow.
constexpr int64_t kCoordenadaExtrema = 1'000'000'000;

// The elements of a list term; `[]` is the empty list.
const std::vector<wire::Term>* elementos(const wire::Term& t) {
  static const std::vector<wire::Term> kNenhum;
  if (t.kind == wire::TermKind::List) return &t.args;
  if (t.isAtom("[]")) return &kNenhum;
  return nullptr;
}

}  // namespace

std::optional<Tabuleiro> le_tabuleiro(const wire::Term& t) {
  // A list of integers is no list of rows.
  if (t.isCompactList()) return std::nullopt;
  const std::vector<wire::Term>* linhas = elementos(t);
  if (!linhas) return std::nullopt;
  const size_t lado = linhas->size();
  if (lado > static_cast<size_t>(kLadoMaximo)) return std::nullopt;
  // Shape and cells are checked on the stack; the board is made only for a
  // request that carries a whole one.
  std::array<uint8_t, static_cast<size_t>(kLadoMaximo) * kLadoMaximo> celulas;
  for (size_t y = 0; y < lado; ++y) {
    const wire::Term& termo = (*linhas)[y];
    uint8_t* linha_y = celulas.data() + y * lado;
    if (termo.isCompactList()) {
      // The reader's form of a row: one byte per cell.
      const std::string_view valores = termo.smallInts();
      if (valores.size() != lado) return std::nullopt;
      for (size_t x = 0; x < lado; ++x) {
        const auto v = static_cast<uint8_t>(valores[x]);
        if (v > kMaiorCodigo) return std::nullopt;
        linha_y[x] = v;
      }
      continue;
    }
    const std::vector<wire::Term>* linha = elementos(termo);
    if (!linha || linha->size() != lado) return std::nullopt;
    for (size_t x = 0; x < lado; ++x) {
      const wire::Term& c = (*linha)[x];
      if (!c.isInteger() || !c.bigDigits.empty() || c.integer < 0 || c.integer > kMaiorCodigo)
        return std::nullopt;
      linha_y[x] = static_cast<uint8_t>(c.integer);
    }
  }
  return Tabuleiro(static_cast<int>(lado), celulas.data());
}

std::optional<Numero> le_numero(const wire::Term& t) {
  if (t.kind == wire::TermKind::Float) return Numero::real(t.real);
  return le_inteiro(t);
}

std::optional<Numero> le_inteiro(const wire::Term& t) {
  if (!t.isInteger()) return std::nullopt;
  if (t.bigDigits.empty()) return Numero::inteiro(t.integer);
  return Numero::de_digitos(t.bigDigits);
}

std::optional<int> le_coordenada(const wire::Term& t) {
  auto n = le_inteiro(t);
  if (!n) return std::nullopt;
  return static_cast<int>(n->limitado(-kCoordenadaExtrema, kCoordenadaExtrema));
}

std::optional<int64_t> le_codigo(const wire::Term& t) {
  auto n = le_inteiro(t);
  if (!n) return std::nullopt;
  return n->limitado(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

namespace {

// Makes t a term of kind k, emptying the fields k does not use and keeping
// the storage of those it does; a list is left to hold its elements as terms.
void prepara(wire::Term& t, wire::TermKind k) {
  if (t.kind != k) t.become(k);
  if (t.isCompactList()) t.name.clear();
}

}  // namespace

void escreve_inteiro(int64_t v, wire::Term& out) {
  prepara(out, wire::TermKind::Integer);
  out.bigDigits.clear();
  out.integer = v;
}

void escreve_atomo(std::string_view nome, wire::Term& out) {
  prepara(out, wire::TermKind::Atom);
  out.name.assign(nome);
}

void escreve_variavel(std::string_view nome, wire::Term& out) {
  prepara(out, wire::TermKind::Variable);
  out.name.assign(nome);
}

void escreve_composto(std::string_view nome, size_t aridade, wire::Term& out) {
  prepara(out, wire::TermKind::Compound);
  out.name.assign(nome);
  out.args.resize(aridade);
}

void escreve_tabuleiro(const Tabuleiro& b, wire::Term& out) {
  if (b.lado() == 0) return escreve_atomo("[]", out);
  const size_t lado = static_cast<size_t>(b.lado());
  prepara(out, wire::TermKind::List);
  out.args.resize(lado);
  const uint8_t* celulas = b.celulas().data();
  for (size_t y = 0; y < lado; ++y) {
    // Each row in compact form: a copy of its cells.
    out.args[y].becomeCompactList(std::string_view(reinterpret_cast<const char*>(celulas + y * lado), lado));
  }
}

void escreve_pontos(const ListaPontos& pontos, wire::Term& out) {
  if (pontos.empty()) return escreve_atomo("[]", out);
  prepara(out, wire::TermKind::List);
  out.args.resize(pontos.size());
  for (size_t i = 0; i < pontos.size(); ++i) {
    wire::Term& par = out.args[i];
    prepara(par, wire::TermKind::List);
    par.args.resize(2);
    escreve_inteiro(pontos[i].x, par.args[0]);
    escreve_inteiro(pontos[i].y, par.args[1]);
  }
}

void escreve_numero(const Numero& n, wire::Term& out) {
  if (!n.e_inteiro()) {
    prepara(out, wire::TermKind::Float);
    out.real = n.como_double();
  } else if (auto v = n.como_int64()) {
    escreve_inteiro(*v, out);
  } else {
    prepara(out, wire::TermKind::Integer);
    out.integer = 0;
    out.bigDigits = n.digitos();
  }
}

wire::Term termo_tabuleiro(const Tabuleiro& b) {
  wire::Term t;
  escreve_tabuleiro(b, t);
  return t;
}

wire::Term termo_pontos(const ListaPontos& pontos) {
  wire::Term t;
  escreve_pontos(pontos, t);
  return t;
}

}  // namespace korvo
