#pragma once
// The socket loop in a thread of the benchmark's own process, on a free
// port with a null log, and the timing of one request over and over.

#include <benchmark/benchmark.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "server/net/arguments.h"
#include "server/net/server_loop.h"
#include "server/rules/board.h"
#include "tests/net/child_process.h"
#include "tests/net/server_process.h"
#include "wire/term_writer.h"

namespace korvo::bench {

using teste::Cliente;

inline std::string vazio(int n) { return wire::writeQuoted(termo_tabuleiro(Tabuleiro(n))); }

class NuloBuf : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The socket loop in a thread of this process, on a free port.
class ServidorEmProcesso {
 public:
  ServidorEmProcesso() : m_log(&m_nulo), m_servidor(m_log, m_paragem) {
    std::promise<uint16_t> porta;
    auto futura = porta.get_future();
    m_thread = std::thread([&] {
      bool dada = false;
      m_servidor.corre("127.0.0.1", "127.0.0.1", 0, [&](uint16_t p) {
        porta.set_value(p);
        dada = true;
      });
      // A loop that could not listen gives port 0, which the benchmark skips.
      if (!dada) porta.set_value(0);
    });
    m_porta = futura.get();
  }
  ~ServidorEmProcesso() {
    m_paragem.pede();
    m_thread.join();
  }
  uint16_t porta() const { return m_porta; }

 private:
  NuloBuf m_nulo;
  std::ostream m_log;
  Paragem m_paragem;
  ServidorSocket m_servidor;
  std::thread m_thread;
  uint16_t m_porta = 0;
};

// One client connected to its own in-process loop.
struct Sessao {
  ServidorEmProcesso servidor;
  Cliente c;
  bool ligada = servidor.porta() != 0 && c.liga(servidor.porta());
};

inline void mede(benchmark::State& state, Cliente& c, const std::string& pedido, const std::string& prefixo) {
  std::vector<double> tempos;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::string r = c.pede(pedido);
    tempos.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (r.rfind(prefixo, 0) != 0) {
      state.SkipWithError(("unexpected reply: " + r.substr(0, 80)).c_str());
      break;
    }
  }
  if (tempos.empty()) return;
  std::nth_element(tempos.begin(), tempos.begin() + static_cast<long>(tempos.size() / 2), tempos.end());
  state.counters["median_ms"] = tempos[tempos.size() / 2];
  state.counters["max_ms"] = *std::max_element(tempos.begin(), tempos.end());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// A memory figure of a process from /proc (VmRSS:, VmHWM: ...), in KiB;
// -1 when it cannot be read.
inline long memoria_kb(pid_t pid, const std::string& campo) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string linha;
  while (std::getline(f, linha))
    if (linha.rfind(campo, 0) == 0) return std::stol(linha.substr(campo.size()));
  return -1;
}

// The korvo_server built beside this benchmark.
inline std::string programa_servidor() {
  char buf[4096] = {};
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string s(buf, n > 0 ? static_cast<size_t>(n) : 0);
  return s.substr(0, s.rfind('/')) + "/../bin/korvo_server";
}

// The real program on port 60001, its console to /dev/null; none, with
// the reason in `erro`, when it did not start or could not listen.
inline std::unique_ptr<test::ChildProcess> servidor_real(std::string& erro) {
  auto servidor = std::make_unique<test::ChildProcess>(
      programa_servidor(), std::map<std::string, std::string>{{"KORVO_HOST", "127.0.0.1"}}, std::string{},
      test::ChildOutput::Discarded);
  erro.clear();
  if (!servidor->started()) {
    erro = "cannot start korvo_server";
    return nullptr;
  }
  // A child that could not bind has ended by now; its port belongs to
  // another program, whose answers must not be measured.
  if (servidor->waitForExit(std::chrono::milliseconds(200))) {
    erro = "korvo_server ended: port 60001 busy?";
    return nullptr;
  }
  return servidor;
}

}  // namespace korvo::bench
