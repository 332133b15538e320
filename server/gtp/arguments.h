#pragma once
// The command line of korvo_gtp.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvo::gtp_motor {

constexpr std::string_view kUso = "usage: korvo_gtp [--level 1..6] [--seed N] [--mode gtp]\n";

struct Opcoes {
  int nivel = 6;
  std::optional<uint64_t> semente;
  std::string erro;  // empty when the line was understood
};

Opcoes le_argumentos(int argc, const char* const* argv);

}  // namespace korvo::gtp_motor
