#pragma once
// The search's own board, built for speed: a padded one-dimensional array,
// chains kept as circular lists of stones with pseudo-liberties (count, sum
// and sum of squares, which tell an atari exactly), a list of empty points
// and the one ko point. Copying it is one assignment; there is no undo.
// Colours are the server's codes (kBranco, kPreto); kBorda marks the frame.

#include <cstdint>

#include "server/rules/board.h"

namespace korvo::mcts {

constexpr uint8_t kBorda = 3;
constexpr int kLarguraMaxima = kLadoMaximo + 2;
constexpr int kPontosMaximo = kLarguraMaxima * kLarguraMaxima;
// Index 0 is a corner of the frame, never a point of play: it stands for a pass.
constexpr int kPasse = 0;

inline int adversario(int cor) { return 3 - cor; }

class TabuleiroRapido {
 public:
  TabuleiroRapido() = default;
  explicit TabuleiroRapido(int lado);
  // The stones of t (kPreto and kBranco; any other code is empty). False
  // when a chain stands without liberties, which no game reaches.
  bool carrega(const Tabuleiro& t);

  int lado() const { return m_lado; }
  int largura() const { return m_w; }
  int indice(int x, int y) const { return y * m_w + x; }
  int coluna(int i) const { return i % m_w; }
  int linha(int i) const { return i / m_w; }
  uint8_t cor(int i) const { return m_cor[i]; }
  // The four neighbours and the four diagonal neighbours of a point.
  int vizinho(int i, int k) const { return i + m_passo[k]; }
  int diagonal(int i, int k) const { return i + m_diag[k]; }

  // Legal for `cor` under Korvo's rules: empty point, no suicide, and no
  // move that recreates the position before the opponent's last move.
  bool legal(int i, int cor) const;
  // Plays a legal stone; returns the number of stones captured.
  int joga(int i, int cor);
  // A pass: it clears the ko, as the position then cannot repeat.
  void passa() { m_ko = kPasse; }

  int ko() const { return m_ko; }
  int num_vazios() const { return m_num_vazios; }
  int vazio(int k) const { return m_vazios[k]; }

  // Chains, by any of their stones.
  int cadeia(int i) const { return m_cadeia[i]; }
  int pedras(int i) const { return m_pedras[m_cadeia[i]]; }
  int proxima(int i) const { return m_proxima[i]; }
  bool em_atari(int i) const;
  // The liberty of a chain in atari.
  int liberdade_unica(int i) const { return static_cast<int>(m_soma[m_cadeia[i]] / m_libs[m_cadeia[i]]); }
  // The distinct liberties of the chain at i, counting no further than `maximo`.
  int conta_liberdades(int i, int maximo) const;

  // Stones cor would capture by playing the empty point i.
  int capturaria(int i, int cor) const;
  // Whether cor playing i leaves its chain in atari without capturing.
  bool auto_atari(int i, int cor) const;
  // Liberties (up to `maximo`) of the chain cor would form at i, when it captures nothing.
  int liberdades_apos(int i, int cor, int maximo) const;
  // A point only cor's stones surround, which cor must not fill.
  bool olho(int i, int cor) const;
  // The 3x3 neighbourhood of i: two bits per neighbour (empty, white,
  // black, frame), from the top-left neighbour in scan order.
  uint16_t vizinhanca(int i) const;

  // Area count: +1 black, -1 white, 0 neutral for every point into dono
  // (indexed like the board); returns black's points minus white's.
  int area(int8_t* dono) const;

 private:
  void adiciona_lib(int cadeia, int lib);
  void remove_lib(int cadeia, int lib);
  // A stone of cor on the empty point i, its liberties and neighbours'
  // chains brought up to date; captures are the caller's.
  void poe_pedra(int i, int cor);
  void une(int a, int b);
  int captura(int cadeia);
  void tira_vazio(int i);
  void poe_vazio(int i);

  int m_lado = 0;
  int m_w = 0;
  int m_passo[4] = {};
  int m_diag[4] = {};
  int m_ko = kPasse;
  int m_num_vazios = 0;
  uint8_t m_cor[kPontosMaximo] = {};
  uint16_t m_cadeia[kPontosMaximo] = {};
  uint16_t m_proxima[kPontosMaximo] = {};
  uint16_t m_pedras[kPontosMaximo] = {};
  uint16_t m_libs[kPontosMaximo] = {};
  int32_t m_soma[kPontosMaximo] = {};
  int64_t m_quadrados[kPontosMaximo] = {};
  uint16_t m_vazios[kPontosMaximo] = {};
  uint16_t m_pos_vazio[kPontosMaximo] = {};
};

}  // namespace korvo::mcts
