#include "server/gtp/resignation.h"

namespace korvo::gtp_motor {

bool Desistencia::avalia(size_t lances, int lado, bool completo, double vitoria) {
  const bool seguida = m_ultimo && *m_ultimo + 2 == lances;
  m_ultimo = lances;
  if (!completo || vitoria >= m_limiar) {
    m_seguidas = 0;
    return false;
  }
  m_seguidas = seguida ? m_seguidas + 1 : 1;
  // The opening: a quarter of the board's points in moves.
  const size_t abertura = static_cast<size_t>(lado) * static_cast<size_t>(lado) / 4;
  return m_seguidas >= kDesistenciaSeguidas && lances >= abertura;
}

}  // namespace korvo::gtp_motor
