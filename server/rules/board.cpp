#include "server/rules/board.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvo {

Geometria::Geometria(double dimensao, int lado) {
  // Coordinates past min(size, board) are off the board either way, so a
  // huge stored size costs no more than the board itself.
  double corte = std::floor(std::min(dimensao, static_cast<double>(lado)));
  m_limite = corte >= 1 ? static_cast<int>(corte) : 0;
  // An infinite size is a whole number too: it behaves like any huge one.
  m_inteira = dimensao == std::floor(dimensao);
  // With a fractional size the step past the last whole column of row 1
  // lands outside, which ends the scan there.
  m_linhas = m_limite == 0 ? 0 : (m_inteira ? m_limite : 1);
}

Ponto Geometria::proxima_posicao(Ponto p) const {
  if (p.x >= m_limite) return m_inteira ? Ponto{1, p.y + 1} : Ponto{m_limite + 1, p.y};
  return {p.x + 1, p.y};
}

std::optional<uint8_t> interseccao(const Tabuleiro& b, int x, int y) {
  if (!b.contem(x, y)) return std::nullopt;
  return b.at(x, y);
}

Tabuleiro coloca(const Tabuleiro& b, int x, int y, uint8_t v) {
  Tabuleiro novo = b;
  if (novo.contem(x, y)) novo.set(x, y, v);
  return novo;
}

Tabuleiro retira(const Tabuleiro& b, int x, int y) { return coloca(b, x, y, kVazio); }

std::optional<bool> posicao_livre(const Tabuleiro& b, int x, int y) {
  auto c = interseccao(b, x, y);
  if (!c) return std::nullopt;
  return *c == kVazio;
}

std::optional<int> troca_peca(long long p) {
  if (p == kBranco) return kPreto;
  if (p == kPreto) return kBranco;
  return std::nullopt;
}

std::optional<char> peca(int codigo) {
  static constexpr char kSimbolos[] = {'+', 'O', 'X', 'o', 'x', ' '};
  if (codigo < 0 || codigo > kMaiorCodigo) return std::nullopt;
  return kSimbolos[codigo];
}

}  // namespace korvo
