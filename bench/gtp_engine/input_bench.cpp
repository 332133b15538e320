// The real korvo_gtp fed hostile input on its standard input: a stream of
// NUL bytes, one 100 MB line, a million passes. Reports the program's
// peak resident memory (from the child's rusage) and the time to read it
// all. Target: every case stays under 16 MB.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr size_t kMiB = size_t{1} << 20;

std::string programa() {
  if (const char* bin = std::getenv("KORVO_BIN")) return std::string(bin) + "/korvo_gtp";
  // build/bench/<this> and build/bin/korvo_gtp.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "korvo_gtp")
      .string();
}

// Runs korvo_gtp on the bytes escreve writes into its input, its output
// thrown away; the peak resident memory in MB, or a negative value when the
// program could not be run.
double pico_mb(const std::function<void(int)>& escreve) {
  int tubo[2];
  if (pipe(tubo) != 0) return -1;
  const std::string bin = programa();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(tubo[0], STDIN_FILENO);
    const int nulo = open("/dev/null", O_WRONLY);
    dup2(nulo, STDOUT_FILENO);
    dup2(nulo, STDERR_FILENO);
    close(tubo[0]);
    close(tubo[1]);
    execl(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(tubo[0]);
  if (pid < 0) return -1;
  escreve(tubo[1]);
  close(tubo[1]);
  int estado = 0;
  rusage uso{};
  if (wait4(pid, &estado, 0, &uso) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) == 127) return -1;
  return static_cast<double>(uso.ru_maxrss) / 1024.0;  // KiB
}

void escreve_tudo(int fd, const std::string& bytes, size_t vezes) {
  for (size_t i = 0; i < vezes; ++i) {
    size_t feito = 0;
    while (feito < bytes.size()) {
      const ssize_t n = write(fd, bytes.data() + feito, bytes.size() - feito);
      if (n <= 0) return;
      feito += static_cast<size_t>(n);
    }
  }
}

void corre(benchmark::State& state, const std::function<void(int)>& escreve) {
  std::signal(SIGPIPE, SIG_IGN);
  double pico = 0;
  for (auto _ : state) pico = pico_mb(escreve);
  if (pico < 0) state.SkipWithError("korvo_gtp could not be run");
  state.counters["peak_MB"] = pico;
}

void BM_GtpNulStream256MiB(benchmark::State& state) {
  const std::string zeros(kMiB, '\0');
  corre(state, [&](int fd) { escreve_tudo(fd, zeros, 256); });
}

void BM_GtpLine100MB(benchmark::State& state) {
  const std::string x(kMiB, 'x');
  corre(state, [&](int fd) {
    escreve_tudo(fd, "name ", 1);
    escreve_tudo(fd, x, 100);
    escreve_tudo(fd, "\nquit\n", 1);
  });
}

void BM_GtpMillionPasses(benchmark::State& state) {
  std::string passes;
  for (int i = 0; i < 10000; ++i) passes += "play b pass\n";
  corre(state, [&](int fd) {
    escreve_tudo(fd, "boardsize 19\n", 1);
    escreve_tudo(fd, passes, 100);
  });
}

BENCHMARK(BM_GtpNulStream256MiB)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GtpLine100MB)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GtpMillionPasses)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
