// The clock commands: the controller's time system and each colour's time
// left, which levels 7 to 10 think within.
#include "gtp/command.h"
#include "server/gtp/session.h"

namespace korvo::gtp_motor {
namespace {

using Args = std::vector<std::string>;

// Puts the message in the reply and returns false, so that a handler can refuse in a single return
// statement.
bool falha(std::string& texto, std::string_view mensagem) {
  texto = mensagem;
  return false;
}

// The whole numbers of a[primeiro ..], or none when one is not an int.
std::optional<std::vector<int64_t>> inteiros(const Args& a, size_t primeiro) {
  // One word that does not parse discards the whole list. An empty range gives an empty list, not
  // none, so the "none" system passes with zero numbers.
  std::vector<int64_t> v;
  for (size_t i = primeiro; i < a.size(); ++i) {
    auto n = gtp::parseInt(a[i]);
    if (!n) return std::nullopt;
    v.push_back(*n);
  }
  return v;
}

}  // namespace

bool Sessao::time_settings(const Args& a, std::string& texto) {
  if (a.size() != 3) return falha(texto, "syntax error");
  auto n = inteiros(a, 0);
  if (!n) return falha(texto, "syntax error");
  // define starts both colours' clocks afresh, so it waits until all three numbers have parsed.
  // "600 30 5" gives 600 seconds, then 5 stones in each 30.
  m_relogio.define(regra_gtp((*n)[0], (*n)[1], (*n)[2]));
  return true;
}

bool Sessao::kgs_time_settings(const Args& a, std::string& texto) {
  if (a.empty()) return falha(texto, "syntax error");
  auto n = inteiros(a, 1);
  if (!n) return falha(texto, "syntax error");
  const std::string& sistema = a[0];
  const auto com = [&](size_t k) { return n->size() == k; };
  RegraTempo r;
  if (sistema == "none" && com(0)) {
    r.sistema = SistemaTempo::kNenhum;
  } else if (sistema == "absolute" && com(1)) {
    r = RegraTempo{SistemaTempo::kAbsoluto, static_cast<double>((*n)[0]), 0, 0};
  } else if (sistema == "canadian" && com(3)) {
    r = regra_gtp((*n)[0], (*n)[1], (*n)[2]);
  } else if (sistema == "byoyomi" && com(3)) {
    // Zero-length periods or zero periods mean no overtime: "byoyomi 600 30 0" becomes 600 seconds
    // of absolute time.
    const bool sem_periodos = (*n)[1] == 0 || (*n)[2] == 0;
    r = RegraTempo{sem_periodos ? SistemaTempo::kAbsoluto : SistemaTempo::kByoyomi,
                   static_cast<double>((*n)[0]), static_cast<double>((*n)[1]), (*n)[2]};
  } else {
    return falha(texto, "syntax error");
  }
  m_relogio.define(r);
  return true;
}

bool Sessao::time_left(const Args& a, std::string& texto) {
  if (a.size() != 3) return falha(texto, "syntax error");
  auto cor = gtp::parseColor(a[0]);
  if (!cor) return falha(texto, "invalid color");
  auto n = inteiros(a, 1);
  if (!n) return falha(texto, "syntax error");
  // Replaces this colour's clock only. Under byo-yomi "b 25 3" means 25 seconds in the period and
  // 3 periods left.
  m_relogio.informa(go::codeOf(*cor), static_cast<double>((*n)[0]), (*n)[1]);
  return true;
}

}  // namespace korvo::gtp_motor
