/*
 * Turns the settings file into a Settings value and back, leaving the text format to parseSettings
 * and writeSettings. Loading yields defaults when there is no path, file or readable text,
 * otherwise what the parser made of it. Saving makes the folder first, then writes.
 */
#include "client/app/core/settings_file.h"

#include <atomic>
#include <filesystem>

#include "client/app/core/platform_files.h"
#include "client/engine/error_line.h"
#include "client/engine/user_folders.h"
#include "sgf/file_io.h"

namespace korvo::app {

namespace {

constexpr const char* kSettingsFile = "korvo/korvo.conf";

}  // namespace

std::string settingsPath() { return engine::userFile(engine::UserFolder::Config, kSettingsFile); }

Settings loadSettings(const std::string& path) {
  if (path.empty()) {
    engine::writeErrorLine("Korvo: no folder for the settings (HOME is not set); the defaults are used");
    return {};
  }
  const sgf::FileResult file = sgf::readFile(path);
  // A first run has no file yet: nothing to say.
  if (file.missing) return {};
  if (!file.ok) {
    engine::writeErrorLine("Korvo: settings: " + file.reason + "; the defaults are used");
    return {};
  }
  const SettingsRead read = parseSettings(file.text);
  // The list stops at kShownProblems texts while the count goes on: five bad lines give three
  // texts and a count of 5.
  engine::writeProblemLines("Korvo: " + path + ": ", read.problems, read.problemCount);
  return read.settings;
}

bool saveSettings(const std::string& path, const Settings& settings) {
  std::string reason;
  if (path.empty()) {
    reason = "no folder for the settings (HOME is not set)";
  } else if (makeFolders(std::filesystem::path(path).parent_path().string(), reason)) {
    if (sgf::writeFileAtomically(path, writeSettings(settings), reason)) return true;
  }
  // Said once a run: each confirmation tries again.
  static std::atomic<bool> told{false};
  // exchange() returns the old value, so one failure is printed even with several threads; a
  // later, different reason stays silent.
  if (!told.exchange(true)) engine::writeErrorLine("Korvo: settings not kept: " + reason);
  return false;
}

}  // namespace korvo::app
