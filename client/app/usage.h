#pragma once
// What `Korvo --help` and `korvo --help` list, in the locale's language.

#include <string>
#include <string_view>

#include "client/app/core/language.h"

namespace korvo::app {

// Whether the command line asks for the usage: --help or -h anywhere but
// as the command that follows --engine.
bool asksForHelp(int argc, char** argv);

// The client's options and environment.
std::string_view clientUsage(Language chosen);

// The korvo command's own lines, naming the file the server's log goes to;
// the client's usage follows them.
std::string launcherUsage(Language chosen, std::string_view logPath);

}  // namespace korvo::app
