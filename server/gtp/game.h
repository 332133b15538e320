#pragma once
// The game a GTP session plays, kept the way korvo_server would see it from
// a client: the board before the last move and the current one, the store
// as the client's requests would leave it (levels, both capture counts,
// both last move kinds), and a history for undo.
//
// Points follow the server's convention (row 1 printed first, at the top);
// GTP rows count from the bottom, and vertice_de and ponto_de turn them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "go/komi.h"
#include "gtp/vertex.h"
#include "server/ai/computer_player.h"
#include "server/ai/random.h"
#include "server/rules/board.h"
#include "server/rules/store.h"
#include "sgf/game_record.h"

namespace korvo::gtp_motor {

constexpr int kLadoMinimo = 2;
// The rules' largest board is one the protocol can name.
static_assert(kLadoMaximo <= gtp::kMaxBoardSize);
constexpr int kLadoInicial = 19;
// The komi of the client's score table, until the controller sends its own;
// also the komi of a loaded file that names none.
constexpr double kKomiInicial = go::kKomi;
// The most moves a game holds: as many as a game file may bring.
constexpr size_t kLancesMaximo = sgf::kMaxMoves;

// The vertex of point p of a board of side lado, and the point of a vertex
// that is not a pass.
gtp::Vertex vertice_de(Ponto p, int lado);
Ponto ponto_de(const gtp::Vertex& v, int lado);

// One move of the history: the colour and a point, or a pass.
struct Lance {
  int cor = kPreto;
  bool passa = false;
  Ponto ponto;
};

class Partida {
 public:
  Partida(int lado, int nivel);

  int lado() const { return m_lado; }
  int nivel() const { return m_nivel; }
  void define_nivel(int nivel) { m_nivel = nivel; }
  double komi() const { return m_komi; }
  void define_komi(double komi) { m_komi = komi; }

  // A new empty game of side lado (the server's new-game step): counts 0,
  // last moves "play", no history, no handicap, Black to move. The side
  // must lie in 2 .. 25.
  void nova(int lado);
  // Setup stones on an empty board with no history (handicap, loaded
  // positions): they are not moves, so undo never removes them. False, and
  // nothing changed, when a point is off the board or repeated.
  bool coloca_pedras(const ListaPontos& pretas, const ListaPontos& brancas);

  // Plays a move of cor as the server judges it; false (nothing changed)
  // when it is illegal or the history is full.
  bool joga(const Lance& lance);
  // True when the history holds kLancesMaximo moves: no move is taken.
  bool cheia() const { return m_lances.size() >= kLancesMaximo; }
  // The computer's move for cor at the session's level, as korvo_server
  // answers `servidor_pede_jogada` for these boards and this store. Draws
  // from aleatorio; nothing is played.
  Lance escolhe(int cor, Aleatorio& aleatorio) const;
  // Takes back the last move; false when there is none.
  bool desfaz();

  // The colour to move: the other than the last move's, unless set since.
  int vez() const { return m_estados.back().vez; }
  void define_vez(int cor) { m_estados.back().vez = cor; }
  // The stones of the handicap the game began with (0 for none).
  int handicap() const { return m_handicap; }
  void define_handicap(int pedras) { m_handicap = pedras; }

  const Tabuleiro& atual() const { return m_estados.back().cur; }
  const Tabuleiro& anterior() const { return m_estados.back().prev; }
  // Stones each colour has captured (white 1, black 2).
  int64_t presos(int cor) const;
  // The store after the last move.
  const Armazem& armazem() const { return m_estados.back().armazem; }
  Geometria geometria() const { return Geometria(m_lado, m_lado); }
  const std::vector<Lance>& lances() const { return m_lances; }
  // The setup stones placed before the first move.
  const Tabuleiro& inicio() const { return m_estados.front().cur; }
  bool vazio() const;

  // Vertices and points.
  std::optional<Ponto> ponto(const gtp::Vertex& v) const;
  gtp::Vertex vertice(const Lance& lance) const;
  gtp::Vertex vertice(Ponto p) const;
  // The points escolhe picks, as vertices in GNU Go's order (top row first,
  // left to right) with one space between.
  std::string vertices_onde(const std::function<bool(const Ponto&)>& escolhe) const;

 private:
  struct Estado {
    Tabuleiro prev, cur;
    Armazem armazem;
    int64_t presos[2] = {0, 0};  // by indice_cor
    int vez = kPreto;
  };

  int m_lado = kLadoInicial;
  int m_nivel = kNivelMaximo;
  double m_komi = kKomiInicial;
  int m_handicap = 0;
  std::vector<Estado> m_estados;  // the start, then one per move
  std::vector<Lance> m_lances;
};

}  // namespace korvo::gtp_motor
