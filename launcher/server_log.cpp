#include "launcher/server_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace korvo::launcher {

namespace {

constexpr const char* kLogName = "korvo/korvo_server.log";

// XDG variables count only when they hold an absolute path.
bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string serverLogPath() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); isAbsolute(state))
    return std::string(state) + "/" + kLogName;
  if (const char* home = std::getenv("HOME"); isAbsolute(home))
    return std::string(home) + "/.local/state/" + kLogName;
  return {};
}

std::FILE* openServerLog(const std::string& path, std::string& reason) {
  if (path.empty()) {
    reason = "neither XDG_STATE_HOME nor HOME names a folder";
    return nullptr;
  }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) {
    reason = error.message();
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) reason = std::strerror(errno);
  return file;
}

}  // namespace korvo::launcher
