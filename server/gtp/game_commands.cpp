// The commands that set up and play a game.
#include <algorithm>
#include <charconv>
#include <set>

#include "go/handicap.h"
#include "go/levels.h"
#include "gtp/command.h"
#include "server/gtp/session.h"

namespace korvo::gtp_motor {
namespace {

using Args = std::vector<std::string>;

constexpr std::string_view kHistoriaCheia = "too many moves";

// Returns false in every case, so a command can set its error text and fail in one statement.
bool falha(std::string& texto, std::string_view mensagem) {
  texto = mensagem;
  return false;
}

// Handicap stones on the empty board; White moves first after them.
void poe_pedras_handicap(Partida& partida, const ListaPontos& pretas) {
  // The result is not looked at, so callers must bring an empty board without history and distinct
  // points on it. The side to move is kept in the start state, so undoing every later move gives
  // White the turn again.
  partida.coloca_pedras(pretas, {});
  partida.define_handicap(static_cast<int>(pretas.size()));
  partida.define_vez(kBranco);
}

}  // namespace

bool Sessao::boardsize(const Args& a, std::string& texto) {
  if (a.size() != 1) return falha(texto, "syntax error");
  auto lado = gtp::parseInt(a[0]);
  if (!lado) return falha(texto, "syntax error");
  // The range is tested before the narrowing to int, and nova asserts the same limits. A refused
  // size leaves the current game standing.
  if (*lado < kLadoMinimo || *lado > kLadoMaximo) return falha(texto, "unacceptable size");
  m_partida.nova(static_cast<int>(*lado));
  return true;
}

bool Sessao::clear_board(const Args&, std::string&) {
  m_partida.nova(m_partida.lado());
  return true;
}

bool Sessao::komi(const Args& a, std::string& texto) {
  if (a.size() != 1) return falha(texto, "syntax error");
  auto k = gtp::parseFloat(a[0]);
  if (!k) return falha(texto, "syntax error");
  m_partida.define_komi(*k);
  return true;
}

bool Sessao::play(const Args& a, std::string& texto) {
  if (a.size() != 2) return falha(texto, "syntax error");
  auto cor = gtp::parseColor(a[0]);
  if (!cor) return falha(texto, "invalid color");
  auto v = gtp::parseVertex(a[1], m_partida.lado());
  if (!v) return falha(texto, "invalid coordinate");
  Lance lance{go::codeOf(*cor), v->pass, {}};
  // A pass has no point, so only a real vertex is turned into one; reading the result untested
  // relies on parseVertex having refused vertices off this board.
  if (!v->pass) lance.ponto = *m_partida.ponto(*v);
  // joga also returns false for a full history; asking first keeps that apart from an illegal
  // move.
  if (m_partida.cheia()) return falha(texto, kHistoriaCheia);
  if (!m_partida.joga(lance)) return falha(texto, "illegal move");
  return true;
}

bool Sessao::genmove(const Args& a, std::string& texto) {
  if (a.size() != 1) return falha(texto, "syntax error");
  auto cor = gtp::parseColor(a[0]);
  if (!cor) return falha(texto, "invalid color");
  if (m_partida.cheia()) return falha(texto, kHistoriaCheia);
  if (m_partida.nivel() >= kNivelForteMinimo) return joga_forte(go::codeOf(*cor), true, false, texto);
  Lance lance = m_partida.escolhe(go::codeOf(*cor), m_aleatorio);
  // The client submits the computer's choice like a human move; it is
  // always legal, and a pass always is.
  if (!m_partida.joga(lance)) {
    // The refused point stays in lance, but vertice looks at passa first, so the reply reads as a
    // pass.
    lance.passa = true;
    m_partida.joga(lance);
  }
  m_ultima_escolha.reset();
  // The length is taken after the move was played: a choice that became the fifth move is kept
  // with 5. A pass leaves nothing remembered.
  if (!lance.passa) m_ultima_escolha = std::pair{lance, m_partida.lances().size()};
  texto = gtp::formatReplyVertex(m_partida.vertice(lance));
  return true;
}

// A full history is no obstacle here, because the chosen move is not added to it.
bool Sessao::reg_genmove(const Args& a, std::string& texto) {
  if (a.size() != 1) return falha(texto, "syntax error");
  auto cor = gtp::parseColor(a[0]);
  if (!cor) return falha(texto, "invalid color");
  if (m_partida.nivel() >= kNivelForteMinimo) return joga_forte(go::codeOf(*cor), false, false, texto);
  // A copy of the random source: asking changes nothing, so a genmove that
  // follows chooses the same move.
  Aleatorio copia = m_aleatorio;
  texto = gtp::formatReplyVertex(m_partida.vertice(m_partida.escolhe(go::codeOf(*cor), copia)));
  return true;
}

bool Sessao::undo(const Args&, std::string& texto) {
  // Handicap stones are not in the history, so undo fails once only they are left.
  if (!m_partida.desfaz()) return falha(texto, "cannot undo");
  return true;
}

bool Sessao::fixed_handicap(const Args& a, std::string& texto) { return poe_handicap(a, false, texto); }

// The engine's choice is the fixed placement, with fewer stones where the
// board takes no more.
bool Sessao::place_free_handicap(const Args& a, std::string& texto) { return poe_handicap(a, true, texto); }

bool Sessao::poe_handicap(const Args& a, bool livre, std::string& texto) {
  if (a.size() != 1) return falha(texto, "syntax error");
  auto n = gtp::parseInt(a[0]);
  if (!n) return falha(texto, "syntax error");
  int pedras = static_cast<int>(*n);
  // Only the free form is cut down: on a board that takes 9, asking for 20 gives 9, while
  // fixed_handicap passes 20 on unchanged. A count below the minimum is not raised.
  if (livre && pedras >= go::kMinHandicap) pedras = std::min(pedras, go::maxHandicap(m_partida.lado()));
  auto pontos = go::fixedHandicap(m_partida.lado(), pedras);
  if (!pontos) return falha(texto, "invalid number of stones");
  // Both tests are needed: after a lone pass the board is empty but the history is not, and after
  // a handicap it is the other way round.
  if (!m_partida.vazio() || !m_partida.lances().empty()) return falha(texto, "board not empty");
  ListaPontos pretas;
  for (const go::Point& p : *pontos) {
    pretas.push_back(Ponto{p.x, p.y});
    texto += (texto.empty() ? "" : " ") + gtp::formatVertex(m_partida.vertice(pretas.back()));
  }
  poe_pedras_handicap(m_partida, pretas);
  return true;
}

bool Sessao::set_free_handicap(const Args& a, std::string& texto) {
  const int pontos = m_partida.lado() * m_partida.lado();
  // At least one point must stay free: on 19 x 19 a list of 360 vertices passes this test and one
  // of 361 does not.
  if (static_cast<int>(a.size()) < go::kMinHandicap || static_cast<int>(a.size()) >= pontos)
    return falha(texto, "invalid number of stones");
  if (!m_partida.vazio() || !m_partida.lances().empty()) return falha(texto, "board not empty");
  ListaPontos pretas;
  std::set<std::pair<int, int>> vistos;
  for (const std::string& s : a) {
    auto v = gtp::parseVertex(s, m_partida.lado());
    if (!v) return falha(texto, "invalid coordinate");
    // insert reports false for a vertex already seen. Stones are placed only after the whole list
    // has passed, so a bad entry near its end leaves the board empty.
    if (v->pass || !vistos.insert({v->column, v->row}).second) return falha(texto, "bad vertex list");
    pretas.push_back(*m_partida.ponto(*v));
  }
  poe_pedras_handicap(m_partida, pretas);
  return true;
}

bool Sessao::korvo_level(const Args& a, std::string& texto) {
  if (a.size() != 1) return falha(texto, "syntax error");
  auto n = gtp::parseInt(a[0]);
  if (!n) return falha(texto, "syntax error");
  // Unlike level, a number outside the engine's range is refused, not moved to the nearest. The
  // game goes on, and the next genmove reads the new level.
  if (!go::kEngineLevels.contains(*n)) return falha(texto, "invalid level");
  m_partida.define_nivel(static_cast<int>(*n));
  return true;
}

// GNU Go's level takes any whole number; Korvo plays the nearest level it has.
bool Sessao::level(const Args& a, std::string& texto) {
  int n = 0;
  const std::string_view s = a.empty() ? std::string_view() : std::string_view(a[0]);
  auto [fim, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // Without an argument s is empty and from_chars reports an error. A number too large for int
  // fails here as well, so only values that fit reach nearest.
  if (a.size() != 1 || ec != std::errc() || fim != s.data() + s.size())
    return falha(texto, "level not an integer");
  m_partida.define_nivel(go::kPlayerLevels.nearest(n));
  return true;
}

}  // namespace korvo::gtp_motor
