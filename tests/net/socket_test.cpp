// The platform layer on socket pairs and an in-process loop: byte source,
// sending to peers that left, stop requests waking every wait, and the
// check that only this machine's programs are served.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "server/net/platform_stop.h"
#include "server/net/server_loop.h"
#include "server/net/socket_posix.h"
#include "server/net/socket_source.h"

namespace korvo {
namespace {

struct Par {
  Par() {
    int sv[2] = {-1, -1};
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    a = Descritor(sv[0]);
    b = Descritor(sv[1]);
  }
  Descritor a, b;
};

uint32_t ipv4(const char* texto) {
  in_addr a{};
  EXPECT_EQ(inet_pton(AF_INET, texto, &a), 1) << texto;
  return a.s_addr;
}

TEST(EnderecoProprio, LoopbackAndOwnInterfacesOnly) {
  struct Caso {
    const char* endereco;
    bool proprio;
  };
  const Caso casos[] = {
      {"127.0.0.1", true}, {"127.255.3.4", true}, {"192.0.2.1", false},
      {"0.0.0.0", false},  {"128.0.0.1", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(endereco_proprio(ipv4(c.endereco)), c.proprio) << c.endereco;

  ifaddrs* lista = nullptr;
  ASSERT_EQ(getifaddrs(&lista), 0);
  for (ifaddrs* i = lista; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    EXPECT_TRUE(endereco_proprio(reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr))
        << i->ifa_name;
  }
  freeifaddrs(lista);
}

TEST(FonteSocket, GivesWhatArrivesThenTheEndForGood) {
  Par p;
  Paragem paragem;
  FonteSocket fonte(p.a.fd(), paragem.fd());
  ASSERT_EQ(send(p.b.fd(), "abc", 3, 0), 3);
  uint8_t buf[16];
  ASSERT_EQ(fonte.read(buf, sizeof buf), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 3), "abc");
  ASSERT_EQ(send(p.b.fd(), "d", 1, 0), 1);
  EXPECT_EQ(fonte.next(), 'd');
  p.b.fecha();
  EXPECT_EQ(fonte.read(buf, sizeof buf), 0u);
  EXPECT_EQ(fonte.next(), -1);
}

TEST(FonteSocket, StopRequestEndsAWaitingRead) {
  Par p;
  Paragem paragem;
  FonteSocket fonte(p.a.fd(), paragem.fd());
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    paragem.pede();
  });
  uint8_t buf[4];
  EXPECT_EQ(fonte.read(buf, sizeof buf), 0u);
  t.join();
  // Data that arrives later is not read any more.
  ASSERT_EQ(send(p.b.fd(), "x", 1, 0), 1);
  EXPECT_EQ(fonte.next(), -1);
}

TEST(EnviaTudo, PeerThatLeftFailsWithoutKillingTheProcess) {
  Par p;
  p.b.fecha();
  // Two sends: the first may still be accepted, a later one must fail; a
  // SIGPIPE would end this test program here.
  bool ok = envia_tudo(p.a.fd(), "invalido.\n", -1) && envia_tudo(p.a.fd(), "eof.\n", -1);
  EXPECT_FALSE(ok);
}

TEST(EnviaTudo, DeliversEveryByteToASlowReader) {
  Par p;
  const std::string grande(1 << 20, 'z');
  std::string recebido;
  std::thread leitor([&] {
    char buf[4096];
    while (recebido.size() < grande.size()) {
      ssize_t n = recv(p.b.fd(), buf, sizeof buf, 0);
      if (n <= 0) break;
      recebido.append(buf, static_cast<size_t>(n));
    }
  });
  EXPECT_TRUE(envia_tudo(p.a.fd(), grande, -1));
  leitor.join();
  EXPECT_EQ(recebido, grande);
}

TEST(EnviaTudo, StopRequestEndsASendThePeerNeverReads) {
  Par p;
  Paragem paragem;
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    paragem.pede();
  });
  EXPECT_FALSE(envia_tudo(p.a.fd(), std::string(64 << 20, 'z'), paragem.fd()));
  t.join();
}

// Both ends of one TCP connection over loopback, the accepted one first.
struct ParTcp {
  ParTcp() {
    Descritor escuta = cria_socket_escuta();
    EXPECT_TRUE(associa(escuta, "127.0.0.1", 0));
    EXPECT_TRUE(poe_a_escutar(escuta, 1));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(porta_local(escuta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    cliente = Descritor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    EXPECT_EQ(connect(cliente.fd(), reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(espera_leitura(escuta.fd(), -1, 5000), Prontidao::Pronto);
    std::optional<Ligacao> l = aceita(escuta);
    EXPECT_TRUE(l.has_value());
    if (l) servidor = std::move(l->socket);
  }
  Descritor servidor, cliente;
};

// Bytes the server never read must not turn its close into a reset: the
// peer reads the last reply and then an orderly end.
TEST(Encerra, UnreadBytesDoNotResetThePeer) {
  ParTcp p;
  const std::string pedido = "hastalavista.\n" + std::string(20000, '\0');
  ASSERT_EQ(send(p.cliente.fd(), pedido.data(), pedido.size(), 0), static_cast<ssize_t>(pedido.size()));
  char lido[16];
  ASSERT_EQ(espera_leitura(p.servidor.fd(), -1, 5000), Prontidao::Pronto);
  ASSERT_GT(recv(p.servidor.fd(), lido, sizeof lido, 0), 0);
  ASSERT_TRUE(envia_tudo(p.servidor.fd(), "baby.\n", -1));
  encerra(p.servidor, -1);
  EXPECT_FALSE(p.servidor.valido());

  std::string recebido;
  ssize_t n = 1;
  for (int volta = 0; volta < 100 && n > 0; ++volta) {
    ASSERT_EQ(espera_leitura(p.cliente.fd(), -1, 5000), Prontidao::Pronto);
    char buf[64];
    n = recv(p.cliente.fd(), buf, sizeof buf, 0);
    if (n > 0) recebido.append(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(recebido, "baby.\n");
  EXPECT_EQ(n, 0) << "the peer saw " << (n < 0 ? std::strerror(errno) : "more bytes");
}

// A peer that keeps its side open, or a stop, does not hold the close.
TEST(Encerra, EndsWhenThePeerStaysOrAStopComes) {
  {
    ParTcp p;
    encerra(p.servidor, -1);
    EXPECT_FALSE(p.servidor.valido());
  }
  ParTcp p;
  Paragem paragem;
  paragem.pede();
  encerra(p.servidor, paragem.fd());
  EXPECT_FALSE(p.servidor.valido());
}

TEST(Espera, TimesOutAndStopWinsOverReadiness) {
  Par p;
  Paragem paragem;
  EXPECT_EQ(espera_leitura(p.a.fd(), paragem.fd(), 10), Prontidao::Tempo);
  ASSERT_EQ(send(p.b.fd(), "x", 1, 0), 1);
  EXPECT_EQ(espera_leitura(p.a.fd(), paragem.fd(), 10), Prontidao::Pronto);
  paragem.pede();
  EXPECT_EQ(espera_leitura(p.a.fd(), paragem.fd(), 10), Prontidao::Paragem);
  EXPECT_TRUE(paragem.pedida());
}

// The loop in this process on a free port; its log goes to a string.
class CicloEmProcesso : public ::testing::Test {
 protected:
  void SetUp() override {
    thread_ = std::thread([this] {
      saida_ = servidor_.corre("casa", "127.0.0.1", 0, [this](uint16_t p) { porta_.set_value(p); });
    });
    porta = porta_.get_future().get();
    ASSERT_NE(porta, 0);
  }
  void TearDown() override { para(); }
  // Stops the loop and waits for it; once is enough.
  void para() {
    if (!thread_.joinable()) return;
    paragem_.pede();
    thread_.join();
    EXPECT_EQ(saida_, kSaidaNormal);
  }
  // A connected client socket.
  Descritor liga() {
    Descritor c(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(porta);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(c.fd(), reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    return c;
  }
  // Sends `pedido` and reads `n` reply lines, or until the server closes.
  static std::string troca(const Descritor& c, const std::string& pedido, int n) {
    EXPECT_EQ(send(c.fd(), pedido.data(), pedido.size(), 0), static_cast<ssize_t>(pedido.size()));
    std::string r;
    char buf[256];
    while (std::count(r.begin(), r.end(), '\n') < n) {
      ssize_t k = recv(c.fd(), buf, sizeof buf, 0);
      if (k <= 0) break;
      r.append(buf, static_cast<size_t>(k));
    }
    return r;
  }

  std::ostringstream log;
  Paragem paragem_;
  ServidorSocket servidor_{log, paragem_};
  uint16_t porta = 0;

 private:
  std::promise<uint16_t> porta_;
  std::thread thread_;
  int saida_ = -1;
};

TEST_F(CicloEmProcesso, ServesOneClientAfterAnotherAndStops) {
  const std::string nul(1, '\0');
  {
    Descritor c = liga();
    EXPECT_EQ(troca(c, "servidor_inicializa(1,1,9).\n" + nul + "hastalavista.\n" + nul, 3),
              "servidor_inicializa_ok.\nbaby.\n");
  }
  // The second client is served once the first has gone; a stop while it is
  // served disconnects it first.
  Descritor c = liga();
  EXPECT_EQ(troca(c, "servidor_inicializa(3,3,7).\n" + nul, 1), "servidor_inicializa_ok.\n");
  paragem_.pede();
  EXPECT_EQ(troca(c, "", 1), "");
  para();
  const std::string escuta = "Servidor à escuta em casa (127.0.0.1:" + std::to_string(porta) + ")\n";
  const std::string aceite = "Cliente aceite vindo de 127.0.0.1\n";
  const std::string desligado = "A terminar ligação do cliente vindo de 127.0.0.1...\n";
  EXPECT_EQ(log.str(), escuta + aceite +
                           "Recebido: servidor_inicializa(1,1,9)\n"
                           "Enviado: servidor_inicializa_ok\n"
                           "Recebido: hastalavista\n"
                           "Enviado: baby\n" +
                           desligado + escuta + aceite +
                           "Recebido: servidor_inicializa(3,3,7)\n"
                           "Enviado: servidor_inicializa_ok\n" +
                           desligado + "A terminar servidor...\n");
  EXPECT_EQ(servidor_.armazem().dimensao(), Numero::inteiro(7));
}

TEST(CicloSemEndereco, AddressThatCannotBeBoundIsReported) {
  std::ostringstream log;
  Paragem paragem;
  ServidorSocket servidor(log, paragem);
  EXPECT_EQ(servidor.corre("casa", "192.0.2.1", 0), kSaidaSemBind);
  EXPECT_EQ(log.str(), "Não foi possível associar o socket a 192.0.2.1:0\nA terminar servidor...\n");
}

}  // namespace
}  // namespace korvo
