// The commands that open and keep games as SGF files.
#include "gtp/command.h"
#include "gtp/vertex.h"
#include "server/gtp/handicap.h"
#include "server/gtp/session.h"
#include "sgf/file_io.h"
#include "sgf/reader.h"
#include "sgf/writer.h"

namespace korvo::gtp_motor {
namespace {

using Args = std::vector<std::string>;

constexpr const char* kAplicacao = "Korvo:1.0";

int cor_sgf(sgf::Colour c) { return c == sgf::Colour::Black ? kPreto : kBranco; }

ListaPontos pontos(const std::vector<sgf::Point>& l) {
  ListaPontos out;
  for (const sgf::Point& p : l) out.push_back(Ponto{p.x, p.y});
  return out;
}

// The colour to move after the first `lances` moves of a record without
// PL: the other than the last one's; before any, White after handicap
// stones, else Black.
int vez_sem_pl(const sgf::GameRecord& r, size_t lances) {
  if (lances > 0) return r.moves[lances - 1].colour == sgf::Colour::Black ? kBranco : kPreto;
  return r.handicap >= kHandicapMinimo ? kBranco : kPreto;
}

// Where a loaded game stops: before move n (counted from 1; 0 is the whole
// line, as GNU Go reads it), or before the first move at a vertex; none for
// the whole main line.
struct Paragem {
  std::optional<size_t> lance;
  std::optional<Ponto> ponto;
};

// The game of a record up to the stop, on Korvo's rules; no result when the
// record cannot be played here (size, setup or a move Korvo refuses).
std::optional<Partida> partida_de(const sgf::GameRecord& r, const Partida& modelo, const Paragem& paragem) {
  if (r.size < kLadoMinimo || r.size > kLadoMaximo) return std::nullopt;
  Partida p = modelo;
  p.nova(r.size);
  // A file without KM is played at the default komi, not the last one.
  p.define_komi(r.komi.value_or(kKomiInicial));
  if (!p.coloca_pedras(pontos(r.blackSetup), pontos(r.whiteSetup))) return std::nullopt;
  p.define_handicap(r.handicap);
  p.define_vez(r.toPlay ? cor_sgf(*r.toPlay) : vez_sem_pl(r, 0));
  for (size_t i = 0; i < r.moves.size(); ++i) {
    if (paragem.lance && *paragem.lance > 0 && i + 1 >= *paragem.lance) break;
    const sgf::Move& m = r.moves[i];
    Lance lance{cor_sgf(m.colour), !m.point.has_value(), {}};
    if (m.point) lance.ponto = Ponto{m.point->x, m.point->y};
    if (paragem.ponto && !lance.passa && lance.ponto == *paragem.ponto) break;
    if (!p.joga(lance)) return std::nullopt;
  }
  return p;
}

}  // namespace

bool Sessao::loadsgf(const Args& a, std::string& texto) {
  if (a.empty() || a.size() > 2) {
    texto = "syntax error";
    return false;
  }
  const sgf::FileResult ficheiro = sgf::readFile(a[0]);
  const sgf::ReadResult lido = ficheiro.ok ? sgf::readGame(ficheiro.text) : sgf::ReadResult{};
  if (!lido.ok()) {
    texto = "cannot load file";
    return false;
  }
  Paragem paragem;
  if (a.size() == 2) {
    if (auto n = gtp::parseInt(a[1])) {
      paragem.lance = static_cast<size_t>(*n);
    } else if (auto v = gtp::parseVertex(a[1], lido.record->size); v && !v->pass) {
      paragem.ponto = Ponto{v->column, lido.record->size + 1 - v->row};
    } else {
      texto = "syntax error";
      return false;
    }
  }
  auto partida = partida_de(*lido.record, m_partida, paragem);
  if (!partida) {
    texto = "cannot load file";
    return false;
  }
  m_partida = std::move(*partida);
  texto = gtp::colorName(cor_gtp(m_partida.vez()));
  return true;
}

bool Sessao::printsgf(const Args& a, std::string& texto) {
  if (a.size() > 1) {
    texto = "syntax error";
    return false;
  }
  sgf::GameRecord r;
  r.size = m_partida.lado();
  r.komi = m_partida.komi();
  r.application = kAplicacao;
  r.handicap = m_partida.handicap();
  const Tabuleiro& inicio = m_partida.inicio();
  for (int y = 1; y <= r.size; ++y) {
    for (int x = 1; x <= r.size; ++x) {
      if (inicio.at(x, y) == kPreto) r.blackSetup.push_back({x, y});
      if (inicio.at(x, y) == kBranco) r.whiteSetup.push_back({x, y});
    }
  }
  for (const Lance& l : m_partida.lances()) {
    sgf::Move m;
    m.colour = l.cor == kPreto ? sgf::Colour::Black : sgf::Colour::White;
    if (!l.passa) m.point = sgf::Point{l.ponto.x, l.ponto.y};
    r.moves.push_back(m);
  }
  // PL only when the side to move is not the one a reader infers.
  if (m_partida.vez() != vez_sem_pl(r, r.moves.size()))
    r.toPlay = m_partida.vez() == kPreto ? sgf::Colour::Black : sgf::Colour::White;
  const std::string jogo = sgf::writeGame(r);
  if (a.empty()) {
    texto = jogo;
    return true;
  }
  std::string razao;
  if (!sgf::writeFileAtomically(a[0], jogo, razao)) {
    texto = "cannot save file";
    return false;
  }
  return true;
}

}  // namespace korvo::gtp_motor
