#pragma once
// The computer player's random source: the three-generator method of
// Wichmann and Hill (Applied Statistics algorithm 183). One instance lives
// for the whole server process and is never reseeded, so a fresh process
// given the same requests makes the same choices.

#include <cstddef>
#include <cstdint>

namespace korvo {

class Aleatorio {
 public:
  Aleatorio() = default;
  // A state other than the server's start, derived from a seed: every seed
  // gives three valid non-zero generator states.
  explicit Aleatorio(uint64_t semente);

  // The next u in [0, 1).
  double proximo();
  // An index in 0 .. n-1 from one draw; n must not be 0.
  size_t indice(size_t n);
  // Draws made since construction.
  uint64_t sorteios() const { return m_sorteios; }

 private:
  int32_t m_x = 27134;
  int32_t m_y = 9213;
  int32_t m_z = 17773;
  uint64_t m_sorteios = 0;
};

}  // namespace korvo
