#include "server/mcts/patterns.h"

#include <array>
#include <string_view>

#include "server/mcts/fast_board.h"

namespace korvo::mcts {
namespace {

// Three rows of three, the middle being the move: X and O stones, '.' empty,
// 'x' anything but X on the board, 'o' anything but O, '#' off the board,
// '?' anything.
constexpr std::string_view kFormas[] = {
    "XOX...???",  // hane that encloses
    "XO....?.?",  // hane that does not cut
    "XO?X..x.?",  // turn
    ".O.X.....",  // diagonal attachment
    "XO?O.o?o?",  // cut
    "XO?O.X???",  // cut after a peep
    "?X?O.Oooo",  // pushing between two
    "OX?o.O???",  // cut across a knight's move
    "X.?O.?###",  // edge: chase
    "OX?X.O###",  // edge: block a cut
    "?X?x.O###",  // edge: block a connection
    "?XOx.x###",  // edge: descent
    "?OXX.O###",  // edge: cut
};

// The neighbour order of TabuleiroRapido::vizinhanca as grid cells.
constexpr int kCelulas[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};

bool aceita(char c, int codigo) {
  switch (c) {
    case 'X': return codigo == kPreto;
    case 'O': return codigo == kBranco;
    case '.': return codigo == kVazio;
    case 'x': return codigo == kVazio || codigo == kBranco;
    case 'o': return codigo == kVazio || codigo == kPreto;
    case '#': return codigo == kBorda;
    default: return true;
  }
}

char troca(char c) {
  switch (c) {
    case 'X': return 'O';
    case 'O': return 'X';
    case 'x': return 'o';
    case 'o': return 'x';
    default: return c;
  }
}

// Marks every neighbourhood the cells of `forma` (in vizinhanca order) accept.
void marca(std::array<bool, 65536>& tabela, const char* forma, int k, uint32_t codigo) {
  if (k == 8) {
    tabela[codigo] = true;
    return;
  }
  for (int c = 0; c < 4; ++c)
    if (aceita(forma[k], c)) marca(tabela, forma, k + 1, codigo | static_cast<uint32_t>(c) << (2 * k));
}

std::array<bool, 65536> monta() {
  std::array<bool, 65536> tabela{};
  for (std::string_view f : kFormas) {
    for (int s = 0; s < 8; ++s)
      for (int cores = 0; cores < 2; ++cores) {
        char forma[8];
        for (int k = 0; k < 8; ++k) {
          int r = kCelulas[k][0], c = kCelulas[k][1];
          // Rotations and reflections of the cell read into place k.
          if (s & 1) c = 2 - c;
          if (s & 2) r = 2 - r;
          if (s & 4) std::swap(r, c);
          char v = f[static_cast<size_t>(r * 3 + c)];
          forma[k] = cores ? troca(v) : v;
        }
        marca(tabela, forma, 0, 0);
      }
  }
  return tabela;
}

}  // namespace

bool padrao(uint16_t vizinhanca) {
  static const std::array<bool, 65536> tabela = monta();
  return tabela[vizinhanca];
}

}  // namespace korvo::mcts
