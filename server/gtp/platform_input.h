#pragma once
// Standard input read in pieces, with the system's reason when it fails.

#include <cstddef>
#include <string>

namespace korvo::gtp_motor {

struct Pedaco {
  size_t bytes = 0;  // 0 at the end of input or on an error
  std::string erro;  // empty unless reading failed
};

// Reads up to n bytes of standard input into buf, waiting for some.
Pedaco le_entrada(char* buf, size_t n);

}  // namespace korvo::gtp_motor
