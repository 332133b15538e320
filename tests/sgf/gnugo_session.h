#pragma once
// GNU Go run once over a file of GTP commands, for tests that check
// Korvo's files and points against it.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvo::test {

inline constexpr const char* kGnuGo = "/usr/games/gnugo";
inline constexpr int kGnuGoSeconds = 30;

// The reply bodies of a GTP session over `commands` (written to a file in
// `dir`), one per command ("= " stripped); none when it could not run.
inline std::vector<std::string> runGnuGo(const std::string& commands, const std::filesystem::path& dir) {
  const std::filesystem::path input = dir / "commands.gtp";
  std::ofstream(input) << commands;
  const std::string line = "timeout " + std::to_string(kGnuGoSeconds) + " " + kGnuGo + " --mode gtp < " +
                           input.string() + " 2>/dev/null";
  std::FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) return {};
  std::string all;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
  ::pclose(pipe);
  std::vector<std::string> replies;
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find("\n\n", start);
    if (end == std::string::npos) end = all.size();
    std::string reply = all.substr(start, end - start);
    if (reply.rfind("= ", 0) == 0) reply.erase(0, 2);
    replies.push_back(reply);
    start = end + 2;
  }
  return replies;
}

}  // namespace korvo::test
