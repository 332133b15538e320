// The commands that open and keep games as SGF files.
#include "go/colour.h"
#include "go/point.h"
#include "gtp/command.h"
#include "gtp/vertex.h"
#include "server/gtp/session.h"
#include "sgf/file_io.h"
#include "sgf/reader.h"
#include "sgf/writer.h"

namespace korvo::gtp_motor {
namespace {

using Args = std::vector<std::string>;

constexpr const char* kAplicacao = "Korvo:1.0";

// Where a loaded game stops: before move n (counted from 1; 0 is the whole
// line, as GNU Go reads it), or before the first move at a vertex; none for
// the whole main line.
struct Paragem {
  std::optional<size_t> lance;
  std::optional<Ponto> ponto;
};

// Stones set up on the board as it stands. The position so made is the
// game's new start: the moves before it are no longer taken back.
bool monta(Partida& p, const sgf::Setup& s) {
  Tabuleiro b = p.atual();
  for (const auto& [lista, cor] :
       {std::pair{&s.black, kPreto}, std::pair{&s.white, kBranco}, std::pair{&s.empty, kVazio}}) {
    for (const go::Point& q : *lista) {
      if (!b.contem(q.x, q.y)) return false;
      b.set(q.x, q.y, static_cast<uint8_t>(cor));
    }
  }
  ListaPontos pretas, brancas;
  for (int y = 1; y <= p.lado(); ++y) {
    for (int x = 1; x <= p.lado(); ++x) {
      if (b.at(x, y) == kPreto) pretas.push_back(Ponto{x, y});
      if (b.at(x, y) == kBranco) brancas.push_back(Ponto{x, y});
    }
  }
  const int handicap = p.handicap();
  p.nova(p.lado());
  p.define_handicap(handicap);
  return p.coloca_pedras(pretas, brancas);
}

// The game of a record up to the stop, on Korvo's rules, with the side to
// move the file gives there; no result when the record cannot be played
// here (size, setup or a move Korvo refuses), or when the stop lies past
// what could be read of an incomplete record.
std::optional<Partida> partida_de(const sgf::ReadResult& lido, const Partida& modelo,
                                  const Paragem& paragem) {
  const sgf::GameRecord& r = *lido.record;
  if (r.size < kLadoMinimo || r.size > kLadoMaximo) return std::nullopt;
  Partida p = modelo;
  p.nova(r.size);
  // A file without KM is played at the default komi, not the last one.
  p.define_komi(r.komi.value_or(kKomiInicial));
  p.define_handicap(r.handicap);
  size_t jogados = 0;
  auto parada = [&] {
    p.define_vez(go::codeOf(r.colourAfter(jogados)));
    return p;
  };
  for (const sgf::Step& passo : r.steps) {
    if (const sgf::Setup* s = std::get_if<sgf::Setup>(&passo)) {
      if (!monta(p, *s)) return std::nullopt;
      continue;
    }
    const sgf::Move& m = std::get<sgf::Move>(passo);
    if (paragem.lance && *paragem.lance > 0 && jogados + 1 >= *paragem.lance) return parada();
    Lance lance{go::codeOf(m.colour), !m.point.has_value(), {}};
    if (m.point) lance.ponto = Ponto{m.point->x, m.point->y};
    if (paragem.ponto && !lance.passa && lance.ponto == *paragem.ponto) return parada();
    if (!p.joga(lance)) return std::nullopt;
    ++jogados;
  }
  if (!lido.complete) return std::nullopt;
  return parada();
}

}  // namespace

bool Sessao::loadsgf(const Args& a, std::string& texto) {
  if (a.empty() || a.size() > 2) {
    texto = "syntax error";
    return false;
  }
  const sgf::FileResult ficheiro = sgf::readFile(a[0]);
  const sgf::ReadResult lido = ficheiro.ok ? sgf::readGame(ficheiro.text) : sgf::ReadResult{};
  if (!lido.record) {
    texto = "cannot load file";
    return false;
  }
  Paragem paragem;
  if (a.size() == 2) {
    if (auto n = gtp::parseInt(a[1])) {
      paragem.lance = static_cast<size_t>(*n);
    } else if (auto v = gtp::parseVertex(a[1], lido.record->size); v && !v->pass) {
      paragem.ponto = ponto_de(*v, lido.record->size);
    } else {
      texto = "syntax error";
      return false;
    }
  }
  auto partida = partida_de(lido, m_partida, paragem);
  if (!partida) {
    texto = "cannot load file";
    return false;
  }
  m_partida = std::move(*partida);
  texto = gtp::colorName(*go::colourOfCode(m_partida.vez()));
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
  sgf::Setup pedras;
  for (int y = 1; y <= r.size; ++y) {
    for (int x = 1; x <= r.size; ++x) {
      if (inicio.at(x, y) == kPreto) pedras.black.push_back({x, y});
      if (inicio.at(x, y) == kBranco) pedras.white.push_back({x, y});
    }
  }
  if (!pedras.black.empty() || !pedras.white.empty()) r.steps.emplace_back(std::move(pedras));
  for (const Lance& l : m_partida.lances()) {
    sgf::Move m;
    m.colour = *go::colourOfCode(l.cor);
    if (!l.passa) m.point = go::Point{l.ponto.x, l.ponto.y};
    r.addMove(std::move(m));
  }
  // PL only when the side to move is not the one a reader infers.
  r.setNextColour(*go::colourOfCode(m_partida.vez()));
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
