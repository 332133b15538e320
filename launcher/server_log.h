#pragma once
// The file the korvo command writes the server's console to, so that the
// terminal stays quiet: $XDG_STATE_HOME/korvo/korvo_server.log, or
// ~/.local/state/korvo/korvo_server.log.

#include <cstdio>
#include <string>

namespace korvo::launcher {

// The log's path; "" when neither an absolute XDG_STATE_HOME nor HOME is
// known.
std::string serverLogPath();

// Opens the log anew, its folders made first; null when it cannot, and the
// reason says why.
std::FILE* openServerLog(const std::string& path, std::string& reason);

}  // namespace korvo::launcher
