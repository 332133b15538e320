// korvo_gtp: Korvo's rules and computer player as a GTP engine on standard
// input and output.
//   korvo_gtp [--level N] [--seed N]
// --level: the computer player's level, 1 to 6 (6 unless given).
// --seed: start the random source from N instead of the server's start.
#include <iostream>
#include <string>

#include "server/gtp/arguments.h"
#include "server/gtp/session.h"

int main(int argc, char** argv) {
  auto opcoes = korvo::gtp_motor::le_argumentos(argc, argv);
  if (!opcoes.erro.empty()) {
    std::cerr << "korvo_gtp: " << opcoes.erro << "\n" << korvo::gtp_motor::kUso;
    return 2;
  }
  korvo::Aleatorio aleatorio = opcoes.semente ? korvo::Aleatorio(*opcoes.semente) : korvo::Aleatorio();
  korvo::gtp_motor::Sessao sessao(opcoes.nivel, aleatorio);
  std::ios::sync_with_stdio(false);
  std::string linha;
  while (!sessao.terminou() && std::getline(std::cin, linha)) {
    const std::string resposta = sessao.responde(linha);
    if (resposta.empty()) continue;
    std::cout << resposta << std::flush;
  }
  return 0;
}
