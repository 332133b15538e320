/*
 * Finds the games folder, creates it and checks paths, and formats local times. The file system
 * calls use the error_code forms, so their failures come back as return values and not as
 * exceptions.
 */
#include "client/app/core/platform_files.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "client/engine/user_folders.h"

namespace korvo::app {

namespace {

constexpr const char* kGamesSubfolder = "korvo/partidas";

}  // namespace

std::string gamesFolder() { return engine::userFile(engine::UserFolder::Data, kGamesSubfolder); }

bool makeFolders(const std::string& path, std::string& reason) {
  if (path.empty()) {
    reason = "no folder for the games (HOME is not set)";
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(path, error);
  std::error_code examined;
  // What stands at the path afterwards decides, not the result of the creation, so a folder that
  // already existed counts as success.
  if (std::filesystem::is_directory(path, examined)) return true;
  // The creation error comes first as the likelier cause; the one from examining the path only
  // fills in.
  if (!error) error = examined;
  reason = "cannot create " + path + ": " + (error ? error.message() : "not a folder");
  return false;
}

bool pathExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) && !error;
}

std::string localTime(int64_t seconds, const char* format) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (::localtime_r(&t, &parts) == nullptr) return {};
  char text[64];
  // strftime returns 0 when the text does not fit the 64 bytes, which gives an empty string.
  const size_t n = std::strftime(text, sizeof text, format, &parts);
  return std::string(text, n);
}

}  // namespace korvo::app
