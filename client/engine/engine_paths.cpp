/*
 * Gathers the engine list the client offers: it reads the user's config file, looks for installed
 * programs and merges the two with the user's engines first. A missing config file is passed over
 * in silence, while an unreadable file or a bad line is reported and the installed engines are
 * still offered.
 */
#include "client/engine/engine_paths.h"

#include <unistd.h>

#include <cstdlib>

#include "client/engine/child_process.h"
#include "client/engine/error_line.h"
#include "client/engine/user_folders.h"
#include "sgf/file_io.h"

namespace korvo::engine {

namespace {

constexpr const char* kGamesGnuGo = "/usr/games/gnugo";
constexpr size_t kPathRoom = 4096;

}  // namespace

std::optional<std::string> engineConfigPath() {
  std::string path = userFile(UserFolder::Config, "korvo/motores.conf");
  if (path.empty()) return std::nullopt;
  return path;
}

std::string programFolder() {
  char path[kPathRoom];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink adds no closing zero, so the string is built from the length it returns; zero or less
  // means the folder is unknown.
  if (n <= 0) return {};
  const std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.find_last_of('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::vector<EngineSpec> installedEngines(const std::string& folder) {
  std::vector<EngineSpec> found;
  std::string gnuGo = findProgram("gnugo");
  // The fixed path is tried only when PATH gives nothing, since /usr/games is not on every user's
  // PATH.
  if (gnuGo.empty() && access(kGamesGnuGo, X_OK) == 0) gnuGo = kGamesGnuGo;
  if (!gnuGo.empty()) found.push_back(gnuGoEngine(gnuGo));
  if (!folder.empty()) {
    const std::string korvoGtp = folder + "/korvo_gtp";
    // One program gives two entries, which differ in name and level range.
    if (access(korvoGtp.c_str(), X_OK) == 0) {
      found.push_back(korvoGtpEngine(korvoGtp));
      found.push_back(korvoSearchEngine(korvoGtp));
    }
  }
  return found;
}

std::vector<EngineSpec> loadEngineList() {
  std::vector<EngineSpec> listed;
  if (const auto path = engineConfigPath()) {
    // Without the file (most users) there is nothing to say.
    const sgf::FileResult file = sgf::readFile(*path);
    if (file.ok) {
      EngineConfig config = parseEngineConfig(file.text);
      std::vector<std::string> shown;
      for (const ConfigProblem& p : config.problems)
        shown.push_back("line " + std::to_string(p.line) + ": " + p.message);
      // The full count goes along with the few messages kept, as it may be larger than their
      // number.
      writeProblemLines("Korvo: " + *path + ": ", shown, config.problemCount);
      listed = std::move(config.engines);
    } else if (!file.missing) {
      writeErrorLine("Korvo: motores: " + file.reason);
    }
  }
  return mergeEngines(std::move(listed), installedEngines(programFolder()));
}

}  // namespace korvo::engine
