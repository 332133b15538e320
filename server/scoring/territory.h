#pragma once
// Territory: every empty region is flooded and awarded to the colour whose
// stones alone border it, or to nobody (dame).

#include <cstdint>

#include "server/rules/board.h"

namespace korvo {

// `encontrou`: the stone colours met at the border of one empty region.
// It holds 0 after a reset; only 1 and 2 are ever added.
class Encontrou {
 public:
  void reinicia() { m_cores = bit(kVazio); }
  // Codes other than 1 and 2 are ignored.
  void junta(uint8_t codigo) {
    if (codigo == kBranco || codigo == kPreto) m_cores |= bit(codigo);
  }
  bool tem(uint8_t codigo) const { return codigo <= kMaiorCodigo && (m_cores & bit(codigo)) != 0; }

 private:
  static uint8_t bit(uint8_t codigo) { return static_cast<uint8_t>(1u << codigo); }
  uint8_t m_cores = bit(kVazio);
};

struct Contagens {
  int64_t territorio_branco = 0;
  int64_t territorio_preto = 0;
  int64_t dame = 0;
  friend bool operator==(const Contagens&, const Contagens&) = default;
};

struct Territorio {
  Tabuleiro final;
  Contagens contagens;
};

// `grupo_vazio`: the empty region holding (x, y), in order of discovery;
// `encontrou` is reset and then holds the colours met. Non-empty points and
// points outside stop the flood. Empty list when (x, y) is not empty.
ListaPontos grupo_vazio(const Geometria& g, const Tabuleiro& b, int x, int y, Encontrou& encontrou);

// `dominante`: 5 when both colours or neither were met, else 3 (white only)
// or 4 (black only).
uint8_t dominante(const Encontrou& encontrou);

// `actualiza_pontuacao`: adds the region's size to dame (5), White's
// territory (3) or Black's territory (any other code).
Contagens actualiza_pontuacao(uint8_t codigo, const ListaPontos& regiao, Contagens c);

// `inunda_tabuleiro`: a copy with the code written into every point of the
// region; points off the board are skipped.
Tabuleiro inunda_tabuleiro(const Tabuleiro& b, const ListaPontos& regiao, uint8_t codigo);

// `pontuacao_territorio`: awards every empty region in scan order. Points
// that already hold a code other than 0 are neither counted nor flooded.
Territorio pontuacao_territorio(const Geometria& g, const Tabuleiro& b);

}  // namespace korvo
