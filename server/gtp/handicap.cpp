/*
 * Builds the points for a stone count by appending them in stages, once handicap_maximo has set
 * the limit for the side; neither function keeps state.
 */
#include "server/gtp/handicap.h"

namespace korvo::gtp_motor {
namespace {

constexpr int kLadoMinimoHandicap = 7;
constexpr int kLadoSemTengenCompleto = 9;
constexpr int kLadoQuartaLinha = 13;
constexpr int kTerceiraLinha = 3;
constexpr int kQuartaLinha = 4;
constexpr int kMaximoPequeno = 4;
constexpr int kMaximoGrande = 9;

}  // namespace

int handicap_maximo(int lado) {
  if (lado < kLadoMinimoHandicap) return 0;
  if (lado % 2 == 0 || lado < kLadoSemTengenCompleto) return kMaximoPequeno;
  return kMaximoGrande;
}

std::optional<std::vector<gtp::Vertex>> handicap_fixo(int lado, int n) {
  // Sides below 7 fail here too, since their maximum of 0 is under kHandicapMinimo.
  if (n < kHandicapMinimo || n > handicap_maximo(lado)) return std::nullopt;
  const int linha = lado >= kLadoQuartaLinha ? kQuartaLinha : kTerceiraLinha;
  const int baixo = linha;
  // Mirrors linha from the far edge, counting from 1: side 19 gives 4 and 16, side 9 gives 3 and
  // 7.
  const int alto = lado + 1 - linha;
  const int meio = (lado + 1) / 2;
  using gtp::Vertex;
  std::vector<Vertex> v = {Vertex::at(baixo, baixo), Vertex::at(alto, alto)};
  if (n >= 3) v.push_back(Vertex::at(baixo, alto));
  if (n >= 4) v.push_back(Vertex::at(alto, baixo));
  // A count of 7 takes this pair, skips the next and ends with the centre.
  if (n >= 6) {
    v.push_back(Vertex::at(baixo, meio));
    v.push_back(Vertex::at(alto, meio));
  }
  if (n >= 8) {
    v.push_back(Vertex::at(meio, baixo));
    v.push_back(Vertex::at(meio, alto));
  }
  // The centre completes every odd count.
  if (n % 2 == 1 && n >= 5) v.push_back(Vertex::at(meio, meio));
  return v;
}

}  // namespace korvo::gtp_motor
