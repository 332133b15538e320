#pragma once
// A command line split into its program and arguments without a shell:
// words are separated by blanks; '...' keeps its text as it is; "..." keeps
// blanks, with \" and \\ inside it; outside quotes a backslash keeps the
// next character. Nothing else is interpreted ($, *, ;, | are plain text).

#include <string>
#include <string_view>
#include <vector>

namespace korvo::engine {

struct CommandLine {
  std::vector<std::string> words;
  std::string error;  // why the line was refused (then no words), or empty
  bool ok() const { return error.empty(); }
};

CommandLine splitCommandLine(std::string_view line);

}  // namespace korvo::engine
