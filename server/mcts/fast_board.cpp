/*
 * Keeps a Go position for the search: stones go down, chains merge or are captured, and legality,
 * atari, eyes and area are read from the same arrays. A move goes through joga, which places and
 * merges the stone, removes opposing chains left without liberties, and only then sets the ko
 * point. A chain's totals sit at the index of the stone that names it, so lookups go through
 * m_cadeia first. joga checks nothing itself, so the move must already be legal.
 */
#include "server/mcts/fast_board.h"

#include <algorithm>

namespace korvo::mcts {

// The frame adds one point on each side, so a neighbour is a fixed offset and needs no bounds
// check. On 19 x 19 the width is 21 and (3, 4) is index 87, with neighbours 66, 86, 88 and 108.
TabuleiroRapido::TabuleiroRapido(int lado) : m_lado(lado), m_w(lado + 2) {
  m_passo[0] = -m_w;
  m_passo[1] = -1;
  m_passo[2] = 1;
  m_passo[3] = m_w;
  m_diag[0] = -m_w - 1;
  m_diag[1] = -m_w + 1;
  m_diag[2] = m_w - 1;
  m_diag[3] = m_w + 1;
  std::fill(m_cor, m_cor + kPontosMaximo, kBorda);
  for (int y = 1; y <= lado; ++y)
    for (int x = 1; x <= lado; ++x) {
      int i = indice(x, y);
      m_cor[i] = kVazio;
      m_pos_vazio[i] = static_cast<uint16_t>(m_num_vazios);
      m_vazios[m_num_vazios++] = static_cast<uint16_t>(i);
    }
}

bool TabuleiroRapido::carrega(const Tabuleiro& t) {
  *this = TabuleiroRapido(t.lado());
  // Stones go down one by one with no captures: a chain only reaches its
  // final liberties once all stones stand, so none is taken on the way.
  for (int y = 1; y <= m_lado; ++y)
    for (int x = 1; x <= m_lado; ++x) {
      uint8_t c = t.at(x, y);
      if (c != kPreto && c != kBranco) continue;
      poe_pedra(indice(x, y), c);
    }
  for (int i = 0; i < kPontosMaximo; ++i)
    if ((m_cor[i] == kPreto || m_cor[i] == kBranco) && m_libs[m_cadeia[i]] == 0) return false;
  return true;
}

// A liberty counts once for each stone beside it: a point touching two stones of the chain is
// added twice and must be removed twice.
void TabuleiroRapido::adiciona_lib(int c, int lib) {
  ++m_libs[c];
  m_soma[c] += lib;
  m_quadrados[c] += static_cast<int64_t>(lib) * lib;
}

void TabuleiroRapido::remove_lib(int c, int lib) {
  --m_libs[c];
  m_soma[c] -= lib;
  m_quadrados[c] -= static_cast<int64_t>(lib) * lib;
}

// Tells one liberty counted twice from two liberties without walking the chain. Point 87 twice
// gives 2 * 15138 = 174 * 174, an atari; points 86 and 88 give the same sum, but 2 * 15140 is
// larger.
bool TabuleiroRapido::em_atari(int i) const {
  int c = m_cadeia[i];
  // All pseudo-liberties are one point exactly when n * sum(l^2) == sum(l)^2.
  return m_libs[c] > 0 &&
         static_cast<int64_t>(m_libs[c]) * m_quadrados[c] == static_cast<int64_t>(m_soma[c]) * m_soma[c];
}

// Fills the gap with the last point of the list, so removal takes constant time but the list keeps
// no order.
void TabuleiroRapido::tira_vazio(int i) {
  int k = m_pos_vazio[i];
  int ultimo = m_vazios[--m_num_vazios];
  m_vazios[k] = static_cast<uint16_t>(ultimo);
  m_pos_vazio[ultimo] = static_cast<uint16_t>(k);
}

void TabuleiroRapido::poe_vazio(int i) {
  m_pos_vazio[i] = static_cast<uint16_t>(m_num_vazios);
  m_vazios[m_num_vazios++] = static_cast<uint16_t>(i);
}

void TabuleiroRapido::une(int a, int b) {
  // The smaller chain takes the larger one's name.
  if (m_pedras[a] < m_pedras[b]) std::swap(a, b);
  // The walk follows b's own circle, so it must come before the swap that splices both circles
  // into one.
  int s = b;
  do {
    m_cadeia[s] = static_cast<uint16_t>(a);
    s = m_proxima[s];
  } while (s != b);
  std::swap(m_proxima[a], m_proxima[b]);
  m_pedras[a] = static_cast<uint16_t>(m_pedras[a] + m_pedras[b]);
  m_libs[a] = static_cast<uint16_t>(m_libs[a] + m_libs[b]);
  m_soma[a] += m_soma[b];
  m_quadrados[a] += m_quadrados[b];
}

int TabuleiroRapido::captura(int c) {
  // All the stones turn empty before liberties are given back, or the chain would credit itself.
  // Their links stay intact for the second walk.
  int n = m_pedras[c];
  int s = c;
  do {
    m_cor[s] = kVazio;
    poe_vazio(s);
    s = m_proxima[s];
  } while (s != c);
  // Every stone beside a removed one gains it as a liberty.
  s = c;
  do {
    for (int k = 0; k < 4; ++k) {
      int v = vizinho(s, k);
      if (m_cor[v] == kPreto || m_cor[v] == kBranco) adiciona_lib(m_cadeia[v], s);
    }
    s = m_proxima[s];
  } while (s != c);
  return n;
}

// A chain in atari beside the empty point i has i as its last liberty. A 3-stone chain touching i
// on two sides counts 3, not 6.
int TabuleiroRapido::capturaria(int i, int cor) const {
  int outro = adversario(cor);
  int vistas[4];
  int n = 0, total = 0;
  for (int k = 0; k < 4; ++k) {
    int v = vizinho(i, k);
    if (m_cor[v] != outro || !em_atari(v)) continue;
    int c = m_cadeia[v];
    if (std::find(vistas, vistas + n, c) != vistas + n) continue;
    vistas[n++] = c;
    total += m_pedras[c];
  }
  return total;
}

bool TabuleiroRapido::legal(int i, int cor) const {
  if (m_cor[i] != kVazio) return false;
  if (i == m_ko) {
    // The ko point repeats the earlier position only when it retakes the
    // single stone and nothing else.
    return capturaria(i, cor) > 1;
  }
  int outro = adversario(cor);
  for (int k = 0; k < 4; ++k) {
    int v = vizinho(i, k);
    uint8_t c = m_cor[v];
    if (c == kVazio) return true;
    // Joining an own chain with another liberty, or taking an opponent's
    // last liberty, leaves the new stone a liberty.
    if (c == cor && !em_atari(v)) return true;
    if (c == outro && em_atari(v)) return true;
  }
  return false;
}

void TabuleiroRapido::poe_pedra(int i, int cor) {
  tira_vazio(i);
  m_cor[i] = static_cast<uint8_t>(cor);
  m_cadeia[i] = static_cast<uint16_t>(i);
  m_proxima[i] = static_cast<uint16_t>(i);
  m_pedras[i] = 1;
  m_libs[i] = 0;
  m_soma[i] = 0;
  m_quadrados[i] = 0;
  for (int k = 0; k < 4; ++k) {
    int v = vizinho(i, k);
    if (m_cor[v] == kVazio)
      adiciona_lib(i, v);
    else if (m_cor[v] != kBorda)
      remove_lib(m_cadeia[v], i);
  }
  // Merging waits until all four sides are counted, because liberties are added under i, which may
  // stop being the chain's name. The name check keeps a chain met on two sides from being added to
  // itself.
  for (int k = 0; k < 4; ++k) {
    int v = vizinho(i, k);
    if (m_cor[v] == cor && m_cadeia[v] != m_cadeia[i]) une(m_cadeia[i], m_cadeia[v]);
  }
}

int TabuleiroRapido::joga(int i, int cor) {
  int outro = adversario(cor);
  poe_pedra(i, cor);
  int capturadas = 0, ultima = kPasse;
  for (int k = 0; k < 4; ++k) {
    int v = vizinho(i, k);
    if (m_cor[v] == outro && m_libs[m_cadeia[v]] == 0) {
      ultima = v;
      capturadas += captura(m_cadeia[v]);
    }
  }
  // A single stone that took a single stone and has that point as its one
  // liberty: retaking at once would repeat the position.
  int c = m_cadeia[i];
  m_ko = (capturadas == 1 && m_pedras[c] == 1 && m_libs[c] == 1) ? ultima : kPasse;
  return capturadas;
}

int TabuleiroRapido::conta_liberdades(int i, int maximo) const {
  int libs[8];
  int n = 0;
  int c = m_cadeia[i];
  int s = c;
  do {
    for (int k = 0; k < 4; ++k) {
      int v = vizinho(s, k);
      if (m_cor[v] != kVazio || std::find(libs, libs + n, v) != libs + n) continue;
      libs[n++] = v;
      if (n >= maximo || n >= 8) return n;
    }
    s = m_proxima[s];
  } while (s != c);
  return n;
}

// Leaves out i itself, which the neighbouring own chains still hold as a liberty until the stone
// is played.
int TabuleiroRapido::liberdades_apos(int i, int cor, int maximo) const {
  int libs[8];
  int n = 0;
  auto junta = [&](int v) {
    if (v == i || std::find(libs, libs + n, v) != libs + n) return false;
    libs[n++] = v;
    return n >= maximo || n >= 8;
  };
  for (int k = 0; k < 4; ++k) {
    int v = vizinho(i, k);
    if (m_cor[v] == kVazio && junta(v)) return n;
  }
  int vistas[4];
  int nv = 0;
  for (int k = 0; k < 4; ++k) {
    int v = vizinho(i, k);
    if (m_cor[v] != cor) continue;
    int c = m_cadeia[v];
    if (std::find(vistas, vistas + nv, c) != vistas + nv) continue;
    vistas[nv++] = c;
    int s = c;
    do {
      for (int j = 0; j < 4; ++j) {
        int w = vizinho(s, j);
        if (m_cor[w] == kVazio && junta(w)) return n;
      }
      s = m_proxima[s];
    } while (s != c);
  }
  return n;
}

// Cheap tests come first: two empty sides or a capture settle the answer. A move left with no
// liberty also gives true.
bool TabuleiroRapido::auto_atari(int i, int cor) const {
  int vazios = 0;
  for (int k = 0; k < 4; ++k) vazios += m_cor[vizinho(i, k)] == kVazio;
  if (vazios >= 2) return false;
  if (capturaria(i, cor) > 0) return false;
  return liberdades_apos(i, cor, 2) < 2;
}

bool TabuleiroRapido::olho(int i, int cor) const {
  if (m_cor[i] != kVazio) return false;
  for (int k = 0; k < 4; ++k) {
    uint8_t c = m_cor[vizinho(i, k)];
    if (c != cor && c != kBorda) return false;
  }
  // A false eye: the opponent holds two diagonals, or one at the edge.
  int outro = adversario(cor), contra = 0, borda = 0;
  for (int k = 0; k < 4; ++k) {
    uint8_t c = m_cor[diagonal(i, k)];
    contra += c == outro;
    borda += c == kBorda;
  }
  // One opposing diagonal makes 1 in the middle, still an eye, but 1 + 1 = 2 at the edge, a false
  // one. A corner's three frame diagonals add only 1.
  return contra + (borda > 0 ? 1 : 0) < 2;
}

uint16_t TabuleiroRapido::vizinhanca(int i) const {
  // Codes run up to 3, so each fits two bits, and the eight neighbours fill the 16 exactly; the
  // centre is left out.
  const int w = m_w;
  return static_cast<uint16_t>(m_cor[i - w - 1] | m_cor[i - w] << 2 | m_cor[i - w + 1] << 4 |
                               m_cor[i - 1] << 6 | m_cor[i + 1] << 8 | m_cor[i + w - 1] << 10 |
                               m_cor[i + w] << 12 | m_cor[i + w + 1] << 14);
}

int TabuleiroRapido::area(int8_t* dono) const {
  // Stones count for their colour; an empty region counts for the one colour
  // that borders it, if only one does.
  int saldo = 0;
  int pilha[kPontosMaximo];
  int regiao[kPontosMaximo];
  bool visto[kPontosMaximo] = {};
  for (int y = 1; y <= m_lado; ++y)
    for (int x = 1; x <= m_lado; ++x) {
      int i = indice(x, y);
      if (m_cor[i] == kPreto)
        dono[i] = 1;
      else if (m_cor[i] == kBranco)
        dono[i] = -1;
      if (m_cor[i] != kVazio) {
        saldo += dono[i];
        continue;
      }
      if (visto[i]) continue;
      int topo = 0, n = 0, borda = 0;
      pilha[topo++] = i;
      visto[i] = true;
      while (topo > 0) {
        int p = pilha[--topo];
        regiao[n++] = p;
        for (int k = 0; k < 4; ++k) {
          int v = vizinho(p, k);
          if (m_cor[v] == kVazio) {
            if (!visto[v]) {
              // Marked when pushed, not when popped, so no point enters the stack twice and the
              // stack stays within its array.
              visto[v] = true;
              pilha[topo++] = v;
            }
          } else if (m_cor[v] == kPreto) {
            borda |= 1;
          } else if (m_cor[v] == kBranco) {
            borda |= 2;
          }
        }
      }
      // A region touching both colours (3) or neither (0, an empty board) is neutral. Its owner is
      // known only after the whole walk, so regiao holds the points until then.
      int8_t d = borda == 1 ? 1 : borda == 2 ? -1 : 0;
      for (int k = 0; k < n; ++k) dono[regiao[k]] = d;
      saldo += d * n;
    }
  return saldo;
}

}  // namespace korvo::mcts
