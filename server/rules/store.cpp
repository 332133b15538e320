/*
 * Keeps the stored game facts as optional values, with those of each colour in two-slot arrays.
 * Colour codes pass through indice_cor, which puts white in slot 0 and black in slot 1 and rejects
 * other codes before an array is touched.
 */
#include "server/rules/store.h"

#include "server/rules/moves.h"

namespace korvo {
namespace {

std::optional<size_t> indice_cor(int64_t p) {
  if (p == kBranco) return 0;
  if (p == kPreto) return 1;
  return std::nullopt;
}

}  // namespace

std::optional<Geometria> Armazem::geometria(const Tabuleiro& b) const {
  if (!m_dimensao) return std::nullopt;
  return Geometria(m_dimensao->como_double(), b.lado());
}

std::optional<Numero> Armazem::nivel(int64_t p) const {
  auto i = indice_cor(p);
  if (!i || !m_nivel) return std::nullopt;
  return (*m_nivel)[*i];
}

bool Armazem::define_capturas(int64_t p, const Numero& m) {
  auto i = indice_cor(p);
  if (!i) return false;
  m_capturas[*i] = m;
  return true;
}

std::optional<Numero> Armazem::capturas(int64_t p) const {
  auto i = indice_cor(p);
  if (!i) return std::nullopt;
  return m_capturas[*i];
}

void Armazem::incrementa_capturas(int64_t p, int64_t k, const ListaPontos& capturadas) {
  if (capturadas.empty() || k != kJogar) return;
  auto i = indice_cor(p);
  // An absent count stays absent rather than starting from zero.
  if (!i || !m_capturas[*i]) return;
  m_capturas[*i] = *m_capturas[*i] + Numero::inteiro(static_cast<int64_t>(capturadas.size()));
}

bool Armazem::define_ultima_jogada(int64_t p, int64_t k) {
  auto i = indice_cor(p);
  if (!i) return false;
  m_ultima_jogada[*i] = k;
  return true;
}

std::optional<int64_t> Armazem::ultima_jogada(int64_t p) const {
  auto i = indice_cor(p);
  if (!i) return std::nullopt;
  return m_ultima_jogada[*i];
}

bool Armazem::regista_jogada(int64_t p, int64_t k, const Numero& contagem, const ListaPontos& capturadas) {
  // This call also checks the colour, so it must come before the other writes.
  if (!define_ultima_jogada(p, k)) return false;
  // The client's count replaces the stored one before captures are added: a count of 5 and two
  // captured stones store 7.
  define_capturas(p, contagem);
  incrementa_capturas(p, k, capturadas);
  return true;
}

}  // namespace korvo
