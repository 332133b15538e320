/*
 * Starts a visited set by raising a generation number instead of clearing marks, and gives each
 * thread one reusable scratch area.
 */
#include "server/rules/flood.h"

#include <algorithm>

namespace korvo {

void Visitados::inicia(int lado) {
  size_t n = static_cast<size_t>(lado) * lado;
  if (m_marca.size() < n) {
    m_marca.assign(n, 0);
    m_geracao = 0;
  }
  m_lado = lado;
  // After wrapping to 0, old marks could match again, so they are wiped.
  if (++m_geracao == 0) {
    std::fill(m_marca.begin(), m_marca.end(), 0);
    m_geracao = 1;
  }
}

AreaDeTrabalho& area_de_trabalho() {
  thread_local AreaDeTrabalho area;
  return area;
}

}  // namespace korvo
