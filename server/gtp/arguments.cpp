/*
 * Reads the command line from left to right into one Opcoes, over the defaults that struct
 * carries. The first fault ends the reading with its text in erro, while options read before it
 * stay filled in, so a caller has to look at erro first. An option given twice keeps its last
 * value.
 */
#include "server/gtp/arguments.h"

#include <charconv>

#include "go/levels.h"
#include "gtp/command.h"
#include "server/gtp/game.h"

namespace korvo::gtp_motor {
namespace {

// More threads than any machine gives is a typing error.
constexpr int kThreadsMaximo = 1024;

// The whole text must be the number: "12x" stops short of the end and gives no result, as do an
// empty text, a value too large for T and, for an unsigned T, "-1".
template <class T>
std::optional<T> inteiro(std::string_view s) {
  T v{};
  auto [fim, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || fim != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

Opcoes le_argumentos(int argc, const char* const* argv) {
  Opcoes o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--no-resign") {
      o.forte.desiste = false;
      continue;
    }
    const bool com_valor =
        a == "--level" || a == "--seed" || a == "--mode" || a == "--threads" || a == "--resign-threshold";
    if (i + 1 >= argc || !com_valor) {
      o.erro = "unknown option " + std::string(a);
      return o;
    }
    // The extra step keeps the loop from reading the value as an option of its own.
    const std::string_view valor = argv[++i];
    if (a == "--mode") {
      // GNU Go's way to ask for GTP, the only mode there is here.
      if (valor != "gtp") {
        o.erro = "the only mode is gtp";
        return o;
      }
    } else if (a == "--level") {
      auto n = inteiro<int>(valor);
      if (!n || !go::kEngineLevels.contains(*n)) {
        o.erro = "level must be 1 to 10";
        return o;
      }
      o.nivel = *n;
    } else if (a == "--threads") {
      auto n = inteiro<int>(valor);
      if (!n || *n < 1 || *n > kThreadsMaximo) {
        o.erro = "threads must be 1 to " + std::to_string(kThreadsMaximo);
        return o;
      }
      o.forte.threads = *n;
    } else if (a == "--resign-threshold") {
      auto r = gtp::parseFloat(valor);
      if (!r || *r < 0 || *r >= 1) {
        o.erro = "resign threshold must be at least 0 and below 1";
        return o;
      }
      o.forte.limiar = *r;
    } else {
      // Only --seed gets here; a name added to com_valor without its own branch would be read as a
      // seed.
      o.semente = inteiro<uint64_t>(valor);
      if (!o.semente) {
        o.erro = "seed must be a non-negative integer";
        return o;
      }
      o.forte.semente = *o.semente;
    }
  }
  return o;
}

}  // namespace korvo::gtp_motor
