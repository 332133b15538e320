// korvo_gtp: Korvo's rules and computer player as a GTP engine on standard
// input and output.
//   korvo_gtp [--level N] [--seed N] [--threads N] [--no-resign]
//             [--resign-threshold R] [--mode gtp]
// --level: the computer player's level, 1 to 10 (6 unless given).
// --seed: start the random source from N instead of the server's start.
// --threads: the search threads of levels 7 to 10 (every core unless given).
// --no-resign, --resign-threshold R: levels 7 to 10 resign below win rate R
// (0.05 unless given) after a full budget, or never.
// --mode gtp: accepted so that GNU Go's command lines work unchanged.
#include <iostream>

#include "server/gtp/arguments.h"
#include "server/gtp/engine_loop.h"
#include "server/gtp/platform_input.h"
#include "server/gtp/session.h"

int main(int argc, char** argv) {
  auto opcoes = korvo::gtp_motor::le_argumentos(argc, argv);
  if (!opcoes.erro.empty()) {
    std::cerr << "korvo_gtp: " << opcoes.erro << "\n" << korvo::gtp_motor::kUso;
    return 2;
  }
  korvo::Aleatorio aleatorio = opcoes.semente ? korvo::Aleatorio(*opcoes.semente) : korvo::Aleatorio();
  korvo::gtp_motor::Sessao sessao(opcoes.nivel, aleatorio, opcoes.forte);
  std::ios::sync_with_stdio(false);
  // Live analysis writes its lines from a thread of its own.
  sessao.define_saida([](std::string_view s) { std::cout << s << std::flush; });
  const int estado =
      korvo::gtp_motor::corre_motor(sessao, korvo::gtp_motor::le_entrada, std::cout, std::cerr);
  sessao.termina();
  return estado;
}
