#pragma once
// The board value and its primitives. A board is a square grid of cell codes
// stored as one flat row-major byte array; every operation that changes cells
// returns a new board and leaves its argument alone.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "go/colour.h"

namespace korvo {

// Cell codes (the table `peca`).
enum Celula : uint8_t {
  kVazio = 0,        // "+"
  kBranco = 1,       // "O"
  kPreto = 2,        // "X"
  kBrancoMorto = 3,  // "o": white marked dead, or white territory
  kPretoMorto = 4,   // "x": black marked dead, or black territory
  kNeutro = 5,       // " ": dame, or a point the empty-region flood visited
};
constexpr uint8_t kMaiorCodigo = kNeutro;
// The codes are the game's own, as every request and reply carries them.
static_assert(kVazio == go::kEmptyCode && kBranco == go::kWhiteCode && kPreto == go::kBlackCode);
static_assert(kBrancoMorto == go::kDeadWhiteCode && kPretoMorto == go::kDeadBlackCode &&
              kNeutro == go::kNeutralCode);
// Where colour cor's entry sits in a pair of values kept per colour (black first).
constexpr size_t indice_cor(int cor) {
  return go::indexOf(cor == kBranco ? go::Colour::White : go::Colour::Black);
}

// The largest board side the server plays on, and the largest size a new
// game may store: every request then takes a bounded time and memory.
constexpr int kLadoMaximo = 25;

// A point (X, Y): X the column, Y the row, both counted from 1.
struct Ponto {
  int x = 0;
  int y = 0;
  friend bool operator==(const Ponto&, const Ponto&) = default;
};
using ListaPontos = std::vector<Ponto>;

class Tabuleiro {
 public:
  Tabuleiro() = default;
  // An empty board of side `lado`.
  explicit Tabuleiro(int lado) : m_lado(lado), m_celulas(static_cast<size_t>(lado) * lado, kVazio) {}
  // A board of side `lado` holding the lado x lado codes at `celulas`, row
  // after row.
  Tabuleiro(int lado, const uint8_t* celulas)
      : m_lado(lado), m_celulas(celulas, celulas + static_cast<size_t>(lado) * lado) {}

  int lado() const { return m_lado; }
  bool contem(int x, int y) const { return x >= 1 && y >= 1 && x <= m_lado && y <= m_lado; }
  // Cell at (x, y); the point must lie on the board.
  uint8_t at(int x, int y) const { return m_celulas[indice(x, y)]; }
  void set(int x, int y, uint8_t v) { m_celulas[indice(x, y)] = v; }
  const std::vector<uint8_t>& celulas() const { return m_celulas; }

  friend bool operator==(const Tabuleiro&, const Tabuleiro&) = default;

 private:
  size_t indice(int x, int y) const { return static_cast<size_t>(y - 1) * m_lado + (x - 1); }
  int m_lado = 0;
  std::vector<uint8_t> m_celulas;
};

// The stored board size `dimensao` seen against one board. The size may be
// a float or far larger than the board; points outside the board are never
// legal and never change, so they behave like points beyond the edge.
class Geometria {
 public:
  Geometria(double dimensao, int lado);

  // `posicao_dentro`: on the board and within the stored size.
  bool posicao_dentro(int x, int y) const { return x >= 1 && y >= 1 && x <= m_limite && y <= m_limite; }
  bool posicao_fora(int x, int y) const { return !posicao_dentro(x, y); }
  // `proxima_posicao`: the scan runs row by row; for a size that is not a
  // whole number it stops at the end of the first row.
  Ponto proxima_posicao(Ponto p) const;
  // Calls f(x, y) for every point of the scan, in scan order.
  template <class F>
  void para_cada_ponto(F&& f) const {
    for (int y = 1; y <= m_linhas; ++y)
      for (int x = 1; x <= m_limite; ++x) f(x, y);
  }
  int limite() const { return m_limite; }
  // Inside the stored size and on board b: the points whose cells may be read.
  bool legivel(const Tabuleiro& b, int x, int y) const { return posicao_dentro(x, y) && b.contem(x, y); }
  // The largest coordinate that is legivel on b.
  int limite_em(const Tabuleiro& b) const { return m_limite < b.lado() ? m_limite : b.lado(); }

 private:
  int m_limite = 0;  // largest coordinate inside
  int m_linhas = 0;  // rows the scan visits
  bool m_inteira = true;
};

// `linha`: the I-th element counting from 1.
template <class T>
std::optional<T> linha(const std::vector<T>& s, long long i) {
  if (i < 1 || i > static_cast<long long>(s.size())) return std::nullopt;
  return s[static_cast<size_t>(i - 1)];
}
// `interseccao`: the cell at (x, y); no result off the board.
std::optional<uint8_t> interseccao(const Tabuleiro& b, int x, int y);
// `coloca`: a copy with (x, y) set to v; an unchanged copy off the board.
Tabuleiro coloca(const Tabuleiro& b, int x, int y, uint8_t v);
// `retira`: `coloca` with the empty code.
Tabuleiro retira(const Tabuleiro& b, int x, int y);
// `posicao_livre`: true when the cell is empty; no result off the board.
std::optional<bool> posicao_livre(const Tabuleiro& b, int x, int y);
// `troca_peca`: the other colour; no result for anything but 1 and 2.
std::optional<int> troca_peca(long long p);
// `peca`: the symbol a code is drawn with; no result for unknown codes.
std::optional<char> peca(int codigo);

}  // namespace korvo
