/*
 * Finds the player's settings file, reads it and writes it back. The path from settingsPath() is
 * handed to the other two functions, and an empty one, meaning no folder is known, is accepted by
 * both. A failed read gives default settings and a failed save gives false, each with a line on
 * standard error.
 */
#include "client/app/settings_file.h"

#include <cstdio>
#include <filesystem>

#include "client/app/platform_files.h"
#include "sgf/file_io.h"

namespace korvo::app {

namespace {

constexpr const char* kSettingsFile = "korvo/korvo.conf";
constexpr const char* kDefaultConfigHome = ".config";

}  // namespace

std::string settingsPath() {
  std::string base = absoluteVariable("XDG_CONFIG_HOME");
  if (base.empty()) {
    const std::string home = absoluteVariable("HOME");
    if (home.empty()) return {};
    base = home + "/" + kDefaultConfigHome;
  }
  return base + "/" + kSettingsFile;
}

Settings loadSettings(const std::string& path) {
  if (path.empty()) {
    std::fprintf(stderr, "Korvo: no folder for the settings (HOME is not set); the defaults are used\n");
    return {};
  }
  const sgf::FileResult file = sgf::readFile(path);
  if (!file.ok) {
    std::fprintf(stderr, "Korvo: settings: %s; the defaults are used\n", file.reason.c_str());
    return {};
  }
  const SettingsRead read = parseSettings(file.text);
  if (!read.problems.empty()) {
    std::string more;
    // Keeps the report to one line: with three problems it shows the first, then "(and 2 more)".
    if (read.problems.size() > 1) more = " (and " + std::to_string(read.problems.size() - 1) + " more)";
    std::fprintf(stderr, "Korvo: %s: %s%s; the defaults stand for what could not be read\n", path.c_str(),
                 read.problems.front().c_str(), more.c_str());
  }
  return read.settings;
}

bool saveSettings(const std::string& path, const Settings& settings) {
  // Whichever step fails, finding the folder, making it or writing the file, leaves its message
  // here for the single report at the end.
  std::string reason;
  if (path.empty()) {
    reason = "no folder for the settings (HOME is not set)";
  } else if (makeFolders(std::filesystem::path(path).parent_path().string(), reason)) {
    if (sgf::writeFileAtomically(path, writeSettings(settings), reason)) return true;
  }
  std::fprintf(stderr, "Korvo: settings not kept: %s\n", reason.c_str());
  return false;
}

}  // namespace korvo::app
