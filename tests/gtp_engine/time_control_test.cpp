// The clock: how long a move may think under each time system, and whole
// games played at those allowances against a referee's clock of its own.

#include "server/gtp/time_control.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo::gtp_motor {
namespace {

RegraTempo regra(SistemaTempo s, double principal, double periodo, int64_t contagem) {
  return RegraTempo{s, principal, periodo, contagem};
}

TEST(TimeControl, GtpSettingsNameTheSystem) {
  EXPECT_EQ(regra_gtp(300, 0, 0).sistema, SistemaTempo::kAbsoluto);
  EXPECT_EQ(regra_gtp(0, 1, 0).sistema, SistemaTempo::kNenhum);  // "no limit" as front ends send it
  EXPECT_EQ(regra_gtp(1, 1, 0).sistema, SistemaTempo::kNenhum);
  EXPECT_EQ(regra_gtp(0, 5, 1).sistema, SistemaTempo::kCanadiano);  // a per-move limit
  EXPECT_EQ(regra_gtp(600, 30, 10).sistema, SistemaTempo::kCanadiano);
}

TEST(TimeControl, Allowances) {
  struct Caso {
    std::string nome;
    RegraTempo regra;
    Estado informado;  // segundos < 0: no time_left, the start of the rule
    int lado;
    int64_t feitos;
    double minimo, maximo;  // the allowance lies in [minimo, maximo]
  };
  const Caso casos[] = {
      // Main time is spread over the moves the game still has.
      {"absolute 9x9 start", regra(SistemaTempo::kAbsoluto, 60, 0, 0), {-1, 0}, 9, 0, 1.5, 2.5},
      {"absolute 19x19 start", regra(SistemaTempo::kAbsoluto, 600, 0, 0), {-1, 0}, 19, 0, 3.5, 6},
      {"absolute late keeps a share", regra(SistemaTempo::kAbsoluto, 60, 0, 0), {10, 0}, 9, 200, 0.3, 0.5},
      {"absolute nearly out", regra(SistemaTempo::kAbsoluto, 60, 0, 0), {0.05, 0}, 9, 40, 0, 0.01},
      {"absolute none left", regra(SistemaTempo::kAbsoluto, 60, 0, 0), {0, 0}, 9, 40, 0, 0},
      // Overtime: the period shared by its stones, less a reserve.
      {"canadian period", regra(SistemaTempo::kCanadiano, 0, 30, 10), {-1, 0}, 19, 0, 2.5, 3},
      {"canadian few stones left", regra(SistemaTempo::kCanadiano, 600, 30, 10), {8, 2}, 19, 100, 3.4, 4},
      {"per-move limit", regra(SistemaTempo::kCanadiano, 0, 5, 1), {-1, 0}, 19, 0, 4, 4.95},
      {"canadian main nearly out uses a stone's share",
       regra(SistemaTempo::kCanadiano, 600, 30, 10),
       {0.5, 0},
       19,
       100,
       2.5,
       3},
      {"byoyomi period", regra(SistemaTempo::kByoyomi, 0, 10, 3), {-1, 0}, 9, 0, 8.5, 9.95},
      {"byoyomi main nearly out", regra(SistemaTempo::kByoyomi, 300, 10, 3), {0.1, 0}, 9, 30, 8.5, 9.95},
      {"byoyomi mid period", regra(SistemaTempo::kByoyomi, 0, 10, 3), {4, 2}, 9, 30, 3, 3.95},
      {"byoyomi tiny period", regra(SistemaTempo::kByoyomi, 0, 0.2, 1), {-1, 0}, 9, 0, 0.05, 0.15},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Relogio r;
    r.define(c.regra);
    if (c.informado.segundos >= 0) r.informa(kBranco, c.informado.segundos, c.informado.contagem);
    const auto limite = r.limite(kBranco, c.lado, c.feitos);
    ASSERT_TRUE(limite.has_value());
    EXPECT_GE(*limite, c.minimo);
    EXPECT_LE(*limite, c.maximo);
  }
  Relogio livre;
  EXPECT_FALSE(livre.limite(kBranco, 19, 0).has_value());
  livre.define(regra_gtp(0, 1, 0));
  EXPECT_FALSE(livre.limite(kBranco, 19, 0).has_value());
}

// The controller's clock, kept apart from the engine's: false once the
// colour has lost on time (or a byo-yomi period).
class Arbitro {
 public:
  explicit Arbitro(const RegraTempo& r) : m_r(r), m_principal(r.principal) {}
  bool lance(double gastos) {
    if (m_r.sistema == SistemaTempo::kAbsoluto) return (m_principal -= gastos) > 0;
    if (m_principal > 0) {
      m_principal -= gastos;
      if (m_principal >= 0) return true;
      gastos = -m_principal;
      m_periodo = m_r.periodo;
      m_resto = m_r.contagem;
    } else if (m_resto == 0) {
      m_periodo = m_r.periodo;
      m_resto = m_r.contagem;
    }
    // A byo-yomi period given up counts as a fault too.
    if (m_r.sistema == SistemaTempo::kByoyomi) return gastos <= m_r.periodo;
    if ((m_periodo -= gastos) < 0) return false;
    if (--m_resto == 0) {
      m_periodo = m_r.periodo;
      m_resto = m_r.contagem;
    }
    return true;
  }
  // What time_left would say now.
  Estado estado() const {
    if (m_principal > 0 || m_r.sistema == SistemaTempo::kAbsoluto) return {std::max(0.0, m_principal), 0};
    if (m_resto == 0) return {m_r.periodo, m_r.contagem};
    return {m_r.sistema == SistemaTempo::kByoyomi ? m_r.periodo : m_periodo, m_resto};
  }

 private:
  RegraTempo m_r;
  double m_principal;
  double m_periodo = 0;
  int64_t m_resto = 0;
};

TEST(TimeControl, WholeGamesNeverLoseOnTime) {
  // Each move takes its whole allowance and a delay on top; the engine runs
  // its own clock, or hears the controller's after every move.
  constexpr double kAtraso = 0.03;
  const RegraTempo regras[] = {
      regra(SistemaTempo::kAbsoluto, 60, 0, 0),   regra(SistemaTempo::kAbsoluto, 20, 0, 0),
      regra(SistemaTempo::kCanadiano, 60, 20, 5), regra(SistemaTempo::kCanadiano, 0, 5, 1),
      regra(SistemaTempo::kCanadiano, 2, 3, 25),  regra(SistemaTempo::kByoyomi, 30, 5, 3),
      regra(SistemaTempo::kByoyomi, 0, 1, 1),     regra(SistemaTempo::kByoyomi, 10, 0.5, 2),
  };
  for (const RegraTempo& rt : regras) {
    for (int lado : {9, 19}) {
      for (bool informado : {false, true}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(rt.sistema)) + " " + std::to_string(rt.principal) + " " +
                     std::to_string(lado) + (informado ? " with time_left" : ""));
        Relogio r;
        r.define(rt);
        Arbitro arbitro(rt);
        // Longer than games usually are: three moves for every two points.
        for (int64_t feitos = 0; feitos < 3 * lado * lado / 2; feitos += 2) {
          const auto limite = r.limite(kBranco, lado, feitos);
          ASSERT_TRUE(limite.has_value());
          ASSERT_GE(*limite, 0);
          ASSERT_TRUE(arbitro.lance(*limite + kAtraso)) << "lost at move " << feitos;
          if (informado) {
            const Estado e = arbitro.estado();
            r.informa(kBranco, e.segundos, e.contagem);
          } else {
            r.gasta(kBranco, *limite + kAtraso);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvo::gtp_motor
