#pragma once
// A GTP engine session over Korvo's rules, computer player and scoring:
// one input line in, the reply text out. The program entry feeds it its
// standard input line by line; tests feed it the same lines.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gtp/command.h"
#include "server/ai/random.h"
#include "server/gtp/analysis_runner.h"
#include "server/gtp/game.h"
#include "server/gtp/strong_player.h"
#include "server/gtp/time_control.h"

namespace korvo::gtp_motor {

class Sessao {
 public:
  // A session at level nivel (1 to 10) whose levels 1 to 6 draw from
  // aleatorio (the server's start unless seeded) and whose levels 7 to 10
  // search as `forte` says.
  Sessao(int nivel, Aleatorio aleatorio, const OpcoesForte& forte = {});

  // Where replies that stream (live analysis) write as they go; the
  // program's standard output. Without it they write nothing.
  void define_saida(Saida saida) { m_saida = std::move(saida); }
  // Ends a live analysis still running (the end of the input).
  void termina() { m_analise.para(); }

  // The reply to one raw input line (without its LF): empty for a line that
  // is blank after preprocessing, else "=..." or "?..." ended by an empty
  // line. Never fails.
  std::string responde(std::string_view linha);
  // The reply to a line cut off at the input's bound, given its start: a
  // failure, with the line's id when its start has one.
  std::string recusa_linha_longa(std::string_view inicio) const;
  // True once quit has been answered.
  bool terminou() const { return m_terminou; }

  // The names list_commands gives, in its order.
  std::vector<std::string> comandos() const;
  const Partida& partida() const { return m_partida; }

 private:
  // A handler writes its reply text into `texto` and returns true, or
  // writes the failure's message and returns false.
  using Tratador = std::function<bool(Sessao&, const std::vector<std::string>&, std::string&)>;
  struct Entrada {
    std::string nome;
    Tratador tratador;
  };
  const Entrada* procura(std::string_view nome) const;

  bool protocol_version(const std::vector<std::string>& a, std::string& texto);
  bool name(const std::vector<std::string>& a, std::string& texto);
  bool version(const std::vector<std::string>& a, std::string& texto);
  bool known_command(const std::vector<std::string>& a, std::string& texto);
  bool list_commands(const std::vector<std::string>& a, std::string& texto);
  bool quit(const std::vector<std::string>& a, std::string& texto);
  bool boardsize(const std::vector<std::string>& a, std::string& texto);
  bool clear_board(const std::vector<std::string>& a, std::string& texto);
  bool komi(const std::vector<std::string>& a, std::string& texto);
  bool play(const std::vector<std::string>& a, std::string& texto);
  bool genmove(const std::vector<std::string>& a, std::string& texto);
  bool reg_genmove(const std::vector<std::string>& a, std::string& texto);
  bool undo(const std::vector<std::string>& a, std::string& texto);
  bool showboard(const std::vector<std::string>& a, std::string& texto);
  bool final_score(const std::vector<std::string>& a, std::string& texto);
  bool final_status_list(const std::vector<std::string>& a, std::string& texto);
  bool time_settings(const std::vector<std::string>& a, std::string& texto);
  bool time_left(const std::vector<std::string>& a, std::string& texto);
  bool fixed_handicap(const std::vector<std::string>& a, std::string& texto);
  bool place_free_handicap(const std::vector<std::string>& a, std::string& texto);
  bool set_free_handicap(const std::vector<std::string>& a, std::string& texto);
  bool loadsgf(const std::vector<std::string>& a, std::string& texto);
  bool printsgf(const std::vector<std::string>& a, std::string& texto);
  bool korvo_level(const std::vector<std::string>& a, std::string& texto);
  bool level(const std::vector<std::string>& a, std::string& texto);
  bool estimate_score(const std::vector<std::string>& a, std::string& texto);

  // What a front end asks to draw the game (query_commands.cpp).
  bool list_stones(const std::vector<std::string>& a, std::string& texto);
  bool captures(const std::vector<std::string>& a, std::string& texto);
  bool query_boardsize(const std::vector<std::string>& a, std::string& texto);
  bool get_komi(const std::vector<std::string>& a, std::string& texto);
  bool get_handicap(const std::vector<std::string>& a, std::string& texto);
  bool move_history(const std::vector<std::string>& a, std::string& texto);
  bool is_legal(const std::vector<std::string>& a, std::string& texto);
  bool all_legal(const std::vector<std::string>& a, std::string& texto);
  bool countlib(const std::vector<std::string>& a, std::string& texto);
  bool top_moves(const std::vector<std::string>& a, std::string& texto);
  bool top_moves_black(const std::vector<std::string>& a, std::string& texto);
  bool top_moves_white(const std::vector<std::string>& a, std::string& texto);
  bool top_moves_de(int cor, std::string& texto);

  // Levels 7 to 10, the clock, the judgement and live analysis.
  bool kgs_time_settings(const std::vector<std::string>& a, std::string& texto);
  bool kgs_genmove_cleanup(const std::vector<std::string>& a, std::string& texto);
  bool lz_analyze(const std::vector<std::string>& a, std::string& texto);
  bool kata_analyze(const std::vector<std::string>& a, std::string& texto);
  bool lz_genmove_analyze(const std::vector<std::string>& a, std::string& texto);
  bool kata_genmove_analyze(const std::vector<std::string>& a, std::string& texto);
  bool stop(const std::vector<std::string>& a, std::string& texto);
  // The search's move for cor, a pass when the rules refuse it; nothing
  // is played.
  Escolha pensa_forte(int cor, bool limpeza, const Progresso& progresso = {}, double intervalo = 0);
  // genmove (joga) or reg_genmove at levels 7 to 10; texto is the reply.
  bool joga_forte(int cor, bool joga, bool limpeza, std::string& texto, const Progresso& progresso = {},
                  double intervalo = 0);
  bool analisa(const std::vector<std::string>& a, bool kata, std::string& texto);
  bool genmove_analisa(const std::vector<std::string>& a, bool kata, std::string& texto);
  // The reply's first line of a streaming reply, written at once.
  void abre_resposta();

  bool poe_handicap(const std::vector<std::string>& a, bool livre, std::string& texto);

  std::vector<Entrada> m_tabela;
  Partida m_partida;
  Aleatorio m_aleatorio;
  // The last genmove's stone and the history's length after it: top_moves
  // names it while the game is still there.
  std::optional<std::pair<Lance, size_t>> m_ultima_escolha;
  bool m_terminou = false;
  Forte m_forte;
  Relogio m_relogio;
  AnaliseViva m_analise;
  Saida m_saida = [](std::string_view) {};
  std::optional<int64_t> m_id;  // of the command being answered
  bool m_cru = false;           // its handler wrote the reply's start itself
};

}  // namespace korvo::gtp_motor
