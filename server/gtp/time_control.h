#pragma once
// The game clock as the controller describes it (time_settings,
// kgs-time_settings, time_left), kept for both colours, and how long the
// engine's next move may think so that it never loses on time.
//
// A colour's clock is what time_left reports: the seconds left and a
// count, 0 while main time lasts, else the stones left in the Canadian
// period or the byo-yomi periods left. Between reports the engine runs the
// clock itself from the time its own moves took.

#include <cstdint>
#include <optional>

#include "server/rules/board.h"

namespace korvo::gtp_motor {

enum class SistemaTempo { kNenhum, kAbsoluto, kByoyomi, kCanadiano };

struct RegraTempo {
  SistemaTempo sistema = SistemaTempo::kNenhum;
  double principal = 0;  // main time, seconds
  double periodo = 0;    // one overtime period, seconds
  int64_t contagem = 0;  // stones per Canadian period, or byo-yomi periods
};

// time_settings M B S: B = 0 is absolute time, B > 0 with S = 0 no limit,
// otherwise Canadian overtime.
RegraTempo regra_gtp(int64_t principal, int64_t periodo, int64_t pedras);

struct Estado {
  double segundos = 0;
  int64_t contagem = 0;  // 0: main time
};

class Relogio {
 public:
  // A new rule; both colours start with the whole main time (overtime at
  // once when there is none).
  void define(const RegraTempo& regra);
  const RegraTempo& regra() const { return m_regra; }
  // time_left for colour cor (kPreto or kBranco).
  void informa(int cor, double segundos, int64_t contagem);
  // The clock after a move of cor that took `gastos` seconds.
  void gasta(int cor, double gastos);
  const Estado& estado(int cor) const { return m_estado[indice_cor(cor)]; }

  // The seconds cor's next move may take, the controller's and the pipe's
  // delays allowed for; no limit when there is none. `lado` and `feitos`
  // (moves played so far) tell how many moves the main time must still
  // last.
  std::optional<double> limite(int cor, int lado, int64_t feitos) const;

 private:
  RegraTempo m_regra;
  Estado m_estado[2];
};

}  // namespace korvo::gtp_motor
