/*
 * Finds the path of the server's log and opens it for writing, reporting failure through a null
 * result and a reason rather than an exception.
 */
#include "launcher/server_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "client/engine/user_folders.h"

namespace korvo::launcher {

namespace {

constexpr const char* kLogName = "korvo/korvo_server.log";

}  // namespace

std::string serverLogPath() { return engine::userFile(engine::UserFolder::State, kLogName); }

std::FILE* openServerLog(const std::string& path, std::string& reason) {
  if (path.empty()) {
    reason = "neither XDG_STATE_HOME nor HOME names a folder";
    return nullptr;
  }
  std::error_code error;
  // With an error_code this call does not throw, and a folder that already exists is no error.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) {
    reason = error.message();
    return nullptr;
  }
  // Mode "w" empties the log of an earlier run.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) reason = std::strerror(errno);
  return file;
}

}  // namespace korvo::launcher
