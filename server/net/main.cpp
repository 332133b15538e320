// korvo_server: the console TCP server that holds every rule of the game.

#include <cstdlib>
#include <iostream>
#include <string>

#include "server/net/platform_stop.h"
#include "server/net/server_loop.h"
#include "server/net/socket_posix.h"
#include "wire/platform_host.h"

namespace {

void linha(const std::string& texto) { std::cout << texto << '\n' << std::flush; }

}  // namespace

// The order of steps matters: signals come first, then the host name and its address, and the
// socket last. Each failed step prints its reason and returns its own exit code.
int main() {
  using namespace korvo;
  ignora_pipes_fechados();
  linha("A arrancar servidor...");

  // Declared before `servidor`, which keeps a reference to it, so it is destroyed after the
  // server.
  Paragem paragem;
  if (!paragem.valida() || !instala_sinais_de_paragem(paragem)) {
    linha("Não foi possível preparar a paragem do servidor");
    return kSaidaSemSinais;
  }

  // KORVO_HOST names another host to listen on (tests use 127.0.0.1).
  std::string host;
  // An empty KORVO_HOST counts as unset and falls through to the machine's own name.
  if (const char* h = std::getenv("KORVO_HOST"); h && *h) {
    host = h;
  } else if (auto nome = nome_do_host()) {
    host = *nome;
  } else {
    linha("Não foi possível obter o nome do host");
    return kSaidaSemHost;
  }
  auto endereco = wire::firstIpv4Address(host);
  if (!endereco) {
    linha("Não foi possível obter o endereço IPv4 de " + host);
    return kSaidaSemEndereco;
  }

  ServidorSocket servidor(std::cout, paragem);
  return servidor.corre(host, *endereco, kPorta);
}
