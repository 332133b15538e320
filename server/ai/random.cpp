#include "server/ai/random.h"

#include <cassert>
#include <cmath>

namespace korvo {
namespace {

constexpr int32_t kModuloX = 30269;
constexpr int32_t kModuloY = 30307;
constexpr int32_t kModuloZ = 30323;
constexpr int32_t kFactorX = 171;
constexpr int32_t kFactorY = 172;
constexpr int32_t kFactorZ = 170;

}  // namespace

Aleatorio::Aleatorio(uint64_t semente) {
  // Each generator's state runs over 1 .. modulus - 1.
  m_x = static_cast<int32_t>(1 + semente % (kModuloX - 1));
  semente /= kModuloX - 1;
  m_y = static_cast<int32_t>(1 + semente % (kModuloY - 1));
  semente /= kModuloY - 1;
  m_z = static_cast<int32_t>(1 + semente % (kModuloZ - 1));
}

double Aleatorio::proximo() {
  m_x = kFactorX * m_x % kModuloX;
  m_y = kFactorY * m_y % kModuloY;
  m_z = kFactorZ * m_z % kModuloZ;
  ++m_sorteios;
  // The sum is taken left to right so every platform gets the same bits.
  double soma = static_cast<double>(m_x) / kModuloX + static_cast<double>(m_y) / kModuloY +
                static_cast<double>(m_z) / kModuloZ;
  return std::fmod(soma, 1.0);
}

size_t Aleatorio::indice(size_t n) {
  assert(n > 0);
  size_t i = static_cast<size_t>(static_cast<double>(n) * proximo());
  // u < 1 keeps n*u below n in exact arithmetic; rounding cannot, so clamp.
  return i < n ? i : n - 1;
}

}  // namespace korvo
