#pragma once
// A small fast generator for the search threads; one per thread, seeded
// from the search's seed, so one thread repeats exactly.

#include <cstdint>

namespace korvo::mcts {

class Aleatorio {
 public:
  explicit Aleatorio(uint64_t semente = 1) : m_estado(semente) {}
  uint64_t proximo() {
    // splitmix64
    uint64_t z = (m_estado += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n), n > 0.
  uint32_t abaixo(uint32_t n) { return static_cast<uint32_t>(((proximo() >> 32) * n) >> 32); }
  // True with probability percent / 100.
  bool chance(uint32_t percent) { return abaixo(100) < percent; }

 private:
  uint64_t m_estado;
};

}  // namespace korvo::mcts
