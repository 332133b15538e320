#pragma once
// Reading one GTP command line: the preprocessing every engine applies to
// its input, then the optional id, the command name and its arguments; and
// the protocol's number entities.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::gtp {

// The largest id and int the protocol allows (2^31 - 1).
constexpr int64_t kMaxInt = 2147483647;

// One raw input line (without its LF) cleaned for parsing: control
// characters other than HT removed, everything from the first '#' dropped,
// HT turned into SPACE.
std::string preprocessLine(std::string_view raw);
// A controller cleans reply lines the same way but keeps '#'.
std::string cleanReplyLine(std::string_view raw);

struct Command {
  std::optional<int64_t> id;  // none when the line had no leading number
  std::string name;           // empty when the line held only an id
  std::vector<std::string> args;
};

// The command on one raw input line; no result for a line that is empty or
// blank after preprocessing (it gets no reply at all).
std::optional<Command> parseCommand(std::string_view raw);
// The command as a controller writes it: "[id ]name args..." without LF.
std::string formatCommand(const Command& c);

// int: unsigned decimal 0 .. 2^31 - 1.
std::optional<int64_t> parseInt(std::string_view text);
// float: a decimal number that fits a 32-bit float ("6.5", "-3", "0").
std::optional<double> parseFloat(std::string_view text);

}  // namespace korvo::gtp
