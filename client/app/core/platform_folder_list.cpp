// Reading a folder's game files through std::filesystem, never throwing.

#include <chrono>
#include <filesystem>
#include <system_error>

#include "client/app/core/game_file_list.h"

namespace korvo::app {

namespace fs = std::filesystem;

bool readGameFiles(const std::string& folder, std::vector<GameFile>& files) {
  std::error_code error;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error);
  if (error) return false;
  // A folder of very many entries is read only so far.
  constexpr size_t kMostEntriesRead = 20 * kMostListedFiles;
  size_t seen = 0;
  for (; it != fs::directory_iterator() && seen < kMostEntriesRead; it.increment(error), ++seen) {
    if (error) break;
    const std::string name = it->path().filename().string();
    if (!isGameFileName(name) || !it->is_regular_file(error)) continue;
    const fs::file_time_type written = it->last_write_time(error);
    if (error) continue;
    const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
    files.push_back(
        {it->path().string(), name, std::chrono::duration_cast<std::chrono::seconds>(since).count()});
  }
  return true;
}

}  // namespace korvo::app
