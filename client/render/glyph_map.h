#pragma once
// The cell map of the orange text sheet (8 x 16 cells): which sign each cell
// holds. The asset generator draws the sheet from kOrangeCells and the client
// turns its labels, written as readable UTF-8 text, into cell codes at compile
// time with glyphs("PASSAR").
//
// Rows 8 to 15 hold the small letters, so that a HUD line may be written as
// a sentence.
//
// Cells fixed by the client's drawing code: the digit d is cell 30 + d, cell
// 27 is the decimal point, cell 29 the colon. The time-limit row of the
// options screen writes cells 60 and 28 after a label; cell 60 is the letter
// S and cell 28 the space, so glyphs("MINUTOS ") ends in exactly those two.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvo::render {

constexpr int kOrangeColumns = 8;
constexpr int kOrangeRows = 16;
constexpr int kOrangeCellCount = kOrangeColumns * kOrangeRows;
constexpr int kDigitCell = 30;
constexpr int kDecimalPointCell = 27;
constexpr int kSpaceCell = 28;
constexpr int kColonCell = 29;
constexpr int kLetterSCell = 60;

// The sign of every cell, as a Unicode code point; 0 marks an unused cell.
constexpr std::array<char32_t, kOrangeCellCount> kOrangeCells = {
    U'A', U'B', U'C',  U'D', U'E', U'F', U'G', U'H',  //  0 ..  7
    U'I', U'J', U'K',  U'L', U'M', U'N', U'O', U'P',  //  8 .. 15
    U'Q', U'R', U'T',  U'U', U'V', U'W', U'X', U'Y',  // 16 .. 23
    U'Z', U'-', U'/',  U'.', U' ', U':', U'0', U'1',  // 24 .. 31
    U'2', U'3', U'4',  U'5', U'6', U'7', U'8', U'9',  // 32 .. 39
    U'Á', U'À', U'Â',  U'Ã', U'Ç', U'É', U'Ê', U'Í',  // 40 .. 47
    U'Ó', U'Ô', U'Õ',  U'Ú', U',', U'!', U'?', U'(',  // 48 .. 55
    U')', U'+', U'\'', U'%', U'S', U'«', U'»', U'·',  // 56 .. 63
    U'a', U'b', U'c',  U'd', U'e', U'f', U'g', U'h',  // 64 .. 71
    U'i', U'j', U'k',  U'l', U'm', U'n', U'o', U'p',  // 72 .. 79
    U'q', U'r', U's',  U't', U'u', U'v', U'w', U'x',  // 80 .. 87
    U'y', U'z', U'á',  U'à', U'â', U'ã', U'ç', U'é',  // 88 .. 95
    U'ê', U'í', U'ó',  U'ô', U'õ', U'ú', U';', U'=',  // 96 .. 103
    U'<', U'>', U'*',  U'_', U'~', 0,    0,    0,     // 104 .. 111
    0,    0,    0,     0,    0,    0,    0,    0,     // 112 .. 119
    0,    0,    0,     0,    0,    0,    0,    0,     // 120 .. 127
};

// The cell that holds `sign`, or -1 when the sheet has none.
constexpr int glyphCell(char32_t sign) {
  for (int cell = 0; cell < kOrangeCellCount; ++cell) {
    if (sign != 0 && kOrangeCells[static_cast<size_t>(cell)] == sign) return cell;
  }
  return -1;
}

// Decodes one UTF-8 sequence at text[pos], advancing pos; 0 on a malformed
// sequence (which no cell holds, so callers treat it as an unknown sign).
constexpr char32_t decodeUtf8(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  size_t extra = 0;
  char32_t sign = 0;
  if (lead < 0x80) {
    sign = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    sign = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    sign = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    sign = lead & 0x07;
  } else {
    ++pos;
    return 0;
  }
  ++pos;
  for (size_t i = 0; i < extra; ++i, ++pos) {
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return 0;
    sign = (sign << 6) | (byte(pos) & 0x3F);
  }
  return sign;
}

// Writes the cell codes of `text` into `out` (room for text.size() codes);
// gives the number written, or -1 when a sign has no cell.
constexpr int toGlyphs(std::string_view text, uint8_t* out) {
  int count = 0;
  for (size_t pos = 0; pos < text.size();) {
    const int cell = glyphCell(decodeUtf8(text, pos));
    if (cell < 0) return -1;
    out[count++] = static_cast<uint8_t>(cell);
  }
  return count;
}

// A label as cell codes of the orange sheet. Capacity is the byte length of
// the source text, which is never less than its number of signs.
template <size_t Capacity>
struct GlyphText {
  std::array<uint8_t, Capacity> codes{};
  size_t count = 0;

  constexpr const uint8_t* data() const { return codes.data(); }
  constexpr size_t size() const { return count; }
  constexpr uint8_t operator[](size_t i) const { return codes[i]; }
};

// Turns a UTF-8 literal into cell codes at compile time; a sign the sheet
// lacks stops the compilation.
template <size_t N>
consteval auto glyphs(const char (&text)[N]) {
  GlyphText<(N > 1 ? N - 1 : 1)> result{};
  const int count = toGlyphs(std::string_view(text, N - 1), result.codes.data());
  if (count < 0) throw "a sign of this label has no cell in the orange sheet";
  result.count = static_cast<size_t>(count);
  return result;
}

}  // namespace korvo::render
