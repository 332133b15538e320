#pragma once
// Where the client keeps its games, and the folder operations that needs.

#include <cstdint>
#include <string>

namespace korvo::app {

// $XDG_DATA_HOME/korvo/partidas, or ~/.local/share/korvo/partidas when the
// variable is unset or not an absolute path; empty when neither it nor
// $HOME is known.
std::string gamesFolder();

// Creates the folder and its parents; true when it exists afterwards. Never
// throws: a path that cannot be examined (a loop of links, a folder without
// permission, a path too long) gives false and the reason.
bool makeFolders(const std::string& path, std::string& reason);

// True when something is there (a file, a folder, anything); false also
// when the path cannot be examined.
bool pathExists(const std::string& path);

// The local time of `seconds` (since the epoch) written with a strftime
// format.
std::string localTime(int64_t seconds, const char* format);

}  // namespace korvo::app
