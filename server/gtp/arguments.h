#pragma once
// The command line of korvo_gtp.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/gtp/strong_player.h"

namespace korvo::gtp_motor {

constexpr std::string_view kUso =
    "usage: korvo_gtp [--level 1..10] [--seed N] [--threads N] [--no-resign] [--resign-threshold 0..1] "
    "[--mode gtp]\n";

struct Opcoes {
  int nivel = 6;
  std::optional<uint64_t> semente;
  OpcoesForte forte;  // levels 7 to 10; --seed seeds them too
  std::string erro;   // empty when the line was understood
};

Opcoes le_argumentos(int argc, const char* const* argv);

}  // namespace korvo::gtp_motor
