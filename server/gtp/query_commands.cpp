// The commands front ends send to draw the game and its hints, answered in
// GNU Go's forms: lists of vertices top row first, counts as plain numbers.
#include <algorithm>
#include <optional>

#include "gtp/command.h"
#include "server/gtp/session.h"
#include "server/rules/groups.h"
#include "server/rules/moves.h"

namespace korvo::gtp_motor {
namespace {

using Args = std::vector<std::string>;

// get_komi's width: GNU Go writes " 6.5".
constexpr size_t kLarguraKomi = 4;
// Least digits after the point, so a whole komi such as 7 still shows one decimal.
constexpr int kDecimaisKomi = 1;
// A hint's weight when the level names a single move.
constexpr std::string_view kPesoUnico = "1.00";

// Lets a handler set its failure message and return false in one statement.
bool falha(std::string& texto, std::string_view mensagem) {
  texto = mensagem;
  return false;
}

// A wrong number of arguments and an unreadable colour both give an empty result, so callers
// answer the two with the same message.
std::optional<int> uma_cor(const Args& a) {
  if (a.size() != 1) return std::nullopt;
  auto cor = gtp::parseColor(a[0]);
  if (!cor) return std::nullopt;
  return go::codeOf(*cor);
}

}  // namespace

bool Sessao::list_stones(const Args& a, std::string& texto) {
  auto cor = uma_cor(a);
  if (!cor) return falha(texto, "invalid color");
  const Tabuleiro& b = m_partida.atual();
  // The colour code is compared with the board's own cell values, so a cell holding anything else
  // is left out.
  texto = m_partida.vertices_onde([&](const Ponto& p) { return b.at(p.x, p.y) == *cor; });
  return true;
}

bool Sessao::captures(const Args& a, std::string& texto) {
  auto cor = uma_cor(a);
  if (!cor) return falha(texto, "invalid color");
  texto = std::to_string(m_partida.presos(*cor));
  return true;
}

bool Sessao::query_boardsize(const Args&, std::string& texto) {
  texto = std::to_string(m_partida.lado());
  return true;
}

bool Sessao::get_komi(const Args&, std::string& texto) {
  texto = gtp::formatDecimal(m_partida.komi(), kDecimaisKomi);
  // Pads on the left: "6.5" has 3 characters and gains one space, while "-7.5" or "10.5" already
  // has 4 and stays as it is.
  if (texto.size() < kLarguraKomi) texto.insert(0, kLarguraKomi - texto.size(), ' ');
  return true;
}

bool Sessao::get_handicap(const Args&, std::string& texto) {
  texto = std::to_string(m_partida.handicap());
  return true;
}

// Newest first, one "colour VERTEX" a line.
bool Sessao::move_history(const Args&, std::string& texto) {
  const std::vector<Lance>& lances = m_partida.lances();
  // With no moves the loop does not run and the reply is a success with empty text.
  for (auto l = lances.rbegin(); l != lances.rend(); ++l) {
    if (!texto.empty()) texto += '\n';
    texto += std::string(gtp::colorName(*go::colourOfCode(l->cor))) + " " +
             gtp::formatReplyVertex(m_partida.vertice(*l));
  }
  return true;
}

bool Sessao::is_legal(const Args& a, std::string& texto) {
  if (a.size() != 2) return falha(texto, "invalid color or coordinate");
  auto cor = gtp::parseColor(a[0]);
  auto v = gtp::parseVertex(a[1], m_partida.lado());
  if (!cor || !v) return falha(texto, "invalid color or coordinate");
  bool legal = true;
  // A pass has no point to test, so it skips the rules and is answered "1" for either colour.
  if (!v->pass) {
    const Ponto p = *m_partida.ponto(*v);
    // The rules get the position before as well as the present one, so the answer does not rest on
    // the stones now on the board alone.
    legal = pedra_legal(m_partida.geometria(), m_partida.anterior(), m_partida.atual(), go::codeOf(*cor), p.x,
                        p.y);
  }
  texto = legal ? "1" : "0";
  return true;
}

bool Sessao::all_legal(const Args& a, std::string& texto) {
  auto cor = uma_cor(a);
  if (!cor) return falha(texto, "invalid color");
  const Geometria g = m_partida.geometria();
  texto = m_partida.vertices_onde([&](const Ponto& p) {
    // The same test as is_legal, so the two commands agree on a vertex.
    return pedra_legal(g, m_partida.anterior(), m_partida.atual(), *cor, p.x, p.y);
  });
  return true;
}

bool Sessao::countlib(const Args& a, std::string& texto) {
  if (a.size() != 1) return falha(texto, "invalid coordinate");
  auto v = gtp::parseVertex(a[0], m_partida.lado());
  // A pass parses as a vertex but has no point, so it is refused before ponto's result is
  // dereferenced.
  if (!v || v->pass) return falha(texto, "invalid coordinate");
  const Ponto p = *m_partida.ponto(*v);
  const uint8_t cor = m_partida.atual().at(p.x, p.y);
  // The count below is asked for a stone's colour, so a point without a live stone is refused
  // first.
  if (cor != kPreto && cor != kBranco) return falha(texto, "vertex must not be empty");
  texto = std::to_string(num_liberdades(m_partida.geometria(), m_partida.atual(), cor, p.x, p.y));
  return true;
}

// The moves the last genmove weighed, while its stone is still the last
// move; none after a pass or any other change.
bool Sessao::top_moves(const Args&, std::string& texto) {
  const std::vector<Lance>& lances = m_partida.lances();
  // The stored length counts the chosen stone itself: chosen as move 5 it holds 5, and one more
  // move makes the history 6, which gives an empty success. Equal lengths also mean the history is
  // not empty, so back() is valid below.
  if (!m_ultima_escolha || m_ultima_escolha->second != lances.size()) return true;
  const Lance& l = m_ultima_escolha->first;
  const Lance& ultimo = lances.back();
  // Length alone is not enough: an undo followed by another play brings back the same length with
  // a different stone, so colour and point must match too.
  if (ultimo.cor != l.cor || ultimo.passa || !(ultimo.ponto == l.ponto)) return true;
  texto = gtp::formatReplyVertex(m_partida.vertice(l)) + " " + std::string(kPesoUnico);
  return true;
}

bool Sessao::top_moves_black(const Args&, std::string& texto) { return top_moves_de(kPreto, texto); }

bool Sessao::top_moves_white(const Args&, std::string& texto) { return top_moves_de(kBranco, texto); }

// The move the level would choose for cor, asked as reg_genmove asks it.
bool Sessao::top_moves_de(int cor, std::string& texto) {
  // From this level up the search answers, without playing its move or charging its time to the
  // clock as joga_forte does.
  if (m_partida.nivel() >= kNivelForteMinimo) {
    const Escolha e = pensa_forte(cor, false);
    // A pass or a resignation names no vertex, so the reply stays an empty success.
    if (!e.lance.passa && !e.desiste)
      texto = gtp::formatReplyVertex(m_partida.vertice(e.lance)) + " " + std::string(kPesoUnico);
    return true;
  }
  // Drawing from a copy leaves the session's random source where it was, so asking for a hint does
  // not alter what a later genmove draws.
  Aleatorio copia = m_aleatorio;
  const Lance l = m_partida.escolhe(cor, copia);
  if (!l.passa) texto = gtp::formatReplyVertex(m_partida.vertice(l)) + " " + std::string(kPesoUnico);
  return true;
}

}  // namespace korvo::gtp_motor
