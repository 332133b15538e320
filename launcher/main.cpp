// The korvo command: starts korvo_server beside it unless a server already
// answers where the client will look, waits until it listens, runs Korvo
// with the command's arguments, and stops the server it started when the
// client ends, however it ends. Its exit code is the client's.
//
// 1. The address: KORVO_HOST or this machine's host name, its first IPv4
//    address, port 60001 (as the client finds it).
// 2. Nothing accepts there: korvo_server is started in a process group of
//    its own (the system kills it should the launcher die) and its console
//    is copied to its log file (server_log.h), not to the terminal; the
//    launcher waits for its listening line.
// 3. Korvo runs; signals sent to the launcher are passed on to it.
// 4. The server started in 2 is asked to stop, then killed if it lingers.
//
// `korvo --help` lists its own lines and the log's path, then Korvo's
// options, and exits with 0.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "client/app/usage.h"
#include "client/engine/child_process.h"
#include "client/engine/engine_paths.h"
#include "client/engine/error_line.h"
#include "client/engine/reason.h"
#include "launcher/platform_launch.h"
#include "launcher/server_log.h"
#include "wire/platform_host.h"

namespace {

using namespace std::chrono_literals;
using korvo::engine::ChildProcess;
using korvo::engine::writeErrorLine;

constexpr auto kProbeTimeout = 1000ms;
constexpr auto kListenTimeout = 20s;
constexpr auto kStopGrace = 2000ms;
constexpr auto kDrainSlice = 1h;
constexpr int kCannotRunClient = 127;

// The server's console, kept in its log (dropped when there is none).
struct ServerLog {
  std::string path;
  std::FILE* file = nullptr;

  void copy(const std::string& text) const {
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
  }
};

ServerLog openLog() {
  ServerLog log{korvo::launcher::serverLogPath()};
  std::string reason;
  log.file = korvo::launcher::openServerLog(log.path, reason);
  if (log.file == nullptr)
    writeErrorLine("korvo: cannot write the server's log " + log.path + ": " + reason + "; it is dropped");
  return log;
}

// Starts the server and waits for its listening line; false when it ended
// or stayed silent first (the client then shows that no server answers).
bool startServer(ChildProcess& server, const std::string& program, const ServerLog& log) {
  korvo::engine::Reason reason;
  if (!server.start({program}, reason)) {
    writeErrorLine("korvo: " + reason.english);
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kListenTimeout;
  std::string seen;
  while (seen.find(korvo::wire::kListeningLine) == std::string::npos) {
    std::string chunk;
    if (server.read(chunk, deadline) != ChildProcess::Io::Done) {
      log.copy(chunk);
      writeErrorLine("korvo: korvo_server did not start listening (its log: " + log.path + ")");
      return false;
    }
    log.copy(chunk);
    seen += chunk;
  }
  return true;
}

// The korvo command's lines, then Korvo's own usage.
int showUsage(const std::string& client) {
  using namespace korvo::app;
  const std::string usage = launcherUsage(localeLanguage(), korvo::launcher::serverLogPath());
  std::fwrite(usage.data(), 1, usage.size(), stdout);
  std::fflush(stdout);
  std::string reason;
  if (!korvo::launcher::runAndWait(client, {"--help"}, reason)) writeErrorLine("korvo: " + reason);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = korvo::engine::programFolder();
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (korvo::app::asksForHelp(argc, argv)) return showUsage(prefix + "Korvo");

  std::optional<std::string> address;
  if (const auto host = korvo::wire::serverHostName()) address = korvo::wire::firstIpv4Address(*host);

  ChildProcess server;
  ServerLog log;
  std::thread drain;
  // Without an address the client itself says so; nothing to start.
  const bool starts =
      address && !korvo::launcher::somethingListens(*address, korvo::wire::kServerPort, kProbeTimeout);
  if (starts) log = openLog();
  if (starts && startServer(server, prefix + "korvo_server", log)) {
    drain = std::thread([&server, &log] {
      for (;;) {
        std::string chunk;
        const ChildProcess::Io io = server.read(chunk, std::chrono::steady_clock::now() + kDrainSlice);
        log.copy(chunk);
        if (io == ChildProcess::Io::Closed || io == ChildProcess::Io::Cancelled) return;
      }
    });
  }

  std::string reason;
  const std::optional<int> code = korvo::launcher::runAndWait(prefix + "Korvo", args, reason);
  if (!code) writeErrorLine("korvo: " + reason);

  if (server.started()) {
    ::kill(server.pid(), SIGTERM);
    server.cancel();
    if (drain.joinable()) drain.join();
    server.stop(kStopGrace);
  }
  if (log.file != nullptr) std::fclose(log.file);
  return code.value_or(kCannotRunClient);
}
