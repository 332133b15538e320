#include "server/gtp/arguments.h"

#include <charconv>

#include "server/gtp/game.h"

namespace korvo::gtp_motor {
namespace {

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
    if (i + 1 >= argc || (a != "--level" && a != "--seed" && a != "--mode")) {
      o.erro = "unknown option " + std::string(a);
      return o;
    }
    const std::string_view valor = argv[++i];
    if (a == "--mode") {
      // GNU Go's way to ask for GTP, the only mode there is here.
      if (valor != "gtp") {
        o.erro = "the only mode is gtp";
        return o;
      }
    } else if (a == "--level") {
      auto n = inteiro<int>(valor);
      if (!n || *n < kNivelMinimo || *n > kNivelMaximo) {
        o.erro = "level must be 1 to 6";
        return o;
      }
      o.nivel = *n;
    } else {
      o.semente = inteiro<uint64_t>(valor);
      if (!o.semente) {
        o.erro = "seed must be a non-negative integer";
        return o;
      }
    }
  }
  return o;
}

}  // namespace korvo::gtp_motor
