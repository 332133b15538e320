#include "server/net/console_text.h"

#include <cstdint>
#include <cstring>

namespace korvo {
namespace {

constexpr uint8_t kPrimeiroImprimivel = 0x20;
constexpr uint8_t kApagar = 0x7F;
constexpr uint8_t kContinuacao = 0x80;
constexpr uint8_t kMascaraContinuacao = 0xC0;
constexpr uint8_t kUltimaContinuacao = 0xBF;
// The first byte of a C1 control character (U+0080 to U+009F) and the
// end of its second bytes.
constexpr uint8_t kInicioC1 = 0xC2;
constexpr uint8_t kFimC1 = 0x9F;
// The line and paragraph separators (U+2028, U+2029) and the bidirectional
// embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069)
// move or break what a terminal shows after them: E2 80 A8..AE and
// E2 81 A6..A9.
constexpr uint8_t kInicioFormato = 0xE2;

// The code point of the format character at s[i], or 0.
uint32_t formato(std::string_view s, size_t i) {
  if (static_cast<uint8_t>(s[i]) != kInicioFormato || s.size() - i < 3) return 0;
  const auto b1 = static_cast<uint8_t>(s[i + 1]);
  const auto b2 = static_cast<uint8_t>(s[i + 2]);
  if ((b1 == 0x80 && b2 >= 0xA8 && b2 <= 0xAE) || (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9))
    return 0x2000u | (static_cast<uint32_t>(b1 & 0x3F) << 6) | (b2 & 0x3Fu);
  return 0;
}

// The length of the printable UTF-8 character at s[i], or 0 when the byte
// there is a control character or no part of well-formed UTF-8.
size_t imprimivel(std::string_view s, size_t i) {
  const auto b0 = static_cast<uint8_t>(s[i]);
  if (b0 >= kPrimeiroImprimivel && b0 < kApagar) return 1;
  // Controls, DEL, stray continuation bytes, overlong leads (C0, C1) and
  // leads past U+10FFFF (F5 and up).
  if (b0 < 0xC2 || b0 > 0xF4) return 0;
  const size_t n = b0 < 0xE0 ? 2 : (b0 < 0xF0 ? 3 : 4);
  if (s.size() - i < n) return 0;
  // The second byte's range excludes overlong forms, surrogates and
  // values past U+10FFFF.
  uint8_t menor = kContinuacao, maior = kUltimaContinuacao;
  if (b0 == 0xE0) menor = 0xA0;
  if (b0 == 0xED) maior = 0x9F;
  if (b0 == 0xF0) menor = 0x90;
  if (b0 == 0xF4) maior = 0x8F;
  const auto b1 = static_cast<uint8_t>(s[i + 1]);
  if (b1 < menor || b1 > maior) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((static_cast<uint8_t>(s[i + k]) & kMascaraContinuacao) != kContinuacao) return 0;
  if (b0 == kInicioC1 && b1 <= kFimC1) return 0;
  if (formato(s, i) != 0) return 0;
  return n;
}

// Writes the escape of the character or byte at s[i]; gives the bytes it
// stands for.
size_t escapa(std::string& out, std::string_view s, size_t i) {
  const auto b0 = static_cast<uint8_t>(s[i]);
  uint32_t valor = b0;
  size_t usados = 1;
  if (b0 == kInicioC1 && i + 1 < s.size()) {
    const auto b1 = static_cast<uint8_t>(s[i + 1]);
    if (b1 >= kContinuacao && b1 <= kFimC1) {
      // A C1 control: escaped as its code point.
      valor = b1;
      usados = 2;
    }
  }
  if (const uint32_t ponto = formato(s, i); ponto != 0) {
    valor = ponto;
    usados = 3;
  }
  switch (valor) {
    case '\n': out += "\\n"; return usados;
    case '\t': out += "\\t"; return usados;
    case '\r': out += "\\r"; return usados;
    case '\a': out += "\\a"; return usados;
    case '\b': out += "\\b"; return usados;
    case '\f': out += "\\f"; return usados;
    case '\v': out += "\\v"; return usados;
    case 0: out += "\\0\\"; return usados;
    default: break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  int deslocamento = 0;
  while ((valor >> deslocamento) >= 0x10) deslocamento += 4;
  for (; deslocamento >= 0; deslocamento -= 4) out.push_back(kHex[(valor >> deslocamento) & 0xF]);
  out.push_back('\\');
  return usados;
}

// The length of the run of printable ASCII at the start of s, found eight
// bytes at a time: the bulk of every request and reply.
size_t ascii_imprimivel(std::string_view s) {
  constexpr uint64_t kUns = 0x0101010101010101ull;
  constexpr uint64_t kAltos = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, s.data() + i, 8);
    // A byte below the first printable one, or DEL and above (adding one
    // sets the high bit of DEL; bytes from 0x80 have it already).
    const uint64_t abaixo = (w - kUns * kPrimeiroImprimivel) & ~w & kAltos;
    const uint64_t acima = ((w + kUns) | w) & kAltos;
    if ((abaixo | acima) != 0) break;
  }
  return i;
}

}  // namespace

void escapa_linha_de_consola(std::string& linha, std::string& trabalho) {
  const std::string_view s(linha);
  size_t i = ascii_imprimivel(s);
  size_t n = 0;
  while (i < s.size() && (n = imprimivel(s, i)) != 0) i += n;
  if (i == s.size()) return;
  trabalho.assign(s.substr(0, i));
  while (i < s.size()) {
    n = imprimivel(s, i);
    if (n != 0) {
      trabalho.append(s.substr(i, n));
      i += n;
    } else {
      i += escapa(trabalho, s, i);
    }
  }
  linha.swap(trabalho);
}

std::string linha_de_consola(std::string_view texto) {
  std::string linha(texto), trabalho;
  escapa_linha_de_consola(linha, trabalho);
  return linha;
}

}  // namespace korvo
