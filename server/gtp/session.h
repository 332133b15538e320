#pragma once
// A GTP engine session over Korvo's rules, computer player and scoring:
// one input line in, the reply text out. The program entry feeds it its
// standard input line by line; tests feed it the same lines.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gtp/command.h"
#include "server/ai/random.h"
#include "server/gtp/game.h"

namespace korvo::gtp_motor {

class Sessao {
 public:
  // A session at level nivel (1 to 6) whose computer player draws from
  // aleatorio (the server's start unless seeded).
  Sessao(int nivel, Aleatorio aleatorio);

  // The reply to one raw input line (without its LF): empty for a line that
  // is blank after preprocessing, else "=..." or "?..." ended by an empty
  // line. Never fails.
  std::string responde(std::string_view linha);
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

  bool poe_handicap(const std::vector<std::string>& a, bool livre, std::string& texto);

  std::vector<Entrada> m_tabela;
  Partida m_partida;
  Aleatorio m_aleatorio;
  bool m_terminou = false;
};

}  // namespace korvo::gtp_motor
