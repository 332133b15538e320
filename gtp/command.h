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
// float: a decimal number that fits a 32-bit float, with an optional sign
// and exponent ("6.5", "-3", "+5", ".5", "5.", "1e1"); not inf, nan or hex.
std::optional<double> parseFloat(std::string_view text);
// v as a plain decimal, never with an exponent: the shortest digits that
// read back as v, with at least minDecimals after the point ("6.5", "12",
// "1000000"; "5.0" for 5 with one decimal). Negative zero is written as 0.
std::string formatDecimal(double v, int minDecimals = 0);

}  // namespace korvo::gtp
