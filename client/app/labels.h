#pragma once
// Every text the client writes with the orange font, as cell codes made at
// compile time from readable UTF-8. A sign the sheet lacks, or a text longer
// than kLabelCapacity bytes, stops the compilation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/render/glyph_map.h"

namespace korvo::app {

constexpr size_t kLabelCapacity = 96;

// A fixed text of orange-sheet cells.
struct Label {
  std::array<uint8_t, kLabelCapacity> codes{};
  size_t count = 0;

  constexpr const uint8_t* data() const { return codes.data(); }
  constexpr size_t size() const { return count; }
  constexpr uint8_t operator[](size_t i) const { return codes[i]; }
};

template <size_t N>
consteval Label label(const char (&text)[N]) {
  static_assert(N - 1 <= kLabelCapacity, "label text too long");
  Label result{};
  const int count = render::toGlyphs(std::string_view(text, N - 1), result.codes.data());
  if (count < 0) throw "a sign of this label has no cell in the orange sheet";
  result.count = static_cast<size_t>(count);
  return result;
}

namespace labels {

// Game view. The HUD labels end where its numbers end (x 125 from the
// HUD origin), so the turn and black labels have five cells and white's six.
inline constexpr Label kWaiting = label("A LIGAR AO SERVIDOR...");
inline constexpr Label kTurn = label("LANCE");
inline constexpr Label kBlackHud = label("PRETO");
inline constexpr Label kWhiteHud = label("BRANCO");

// Score table.
inline constexpr Label kMoves = label("JOGADAS");
inline constexpr Label kKomi = label("KOMI");
inline constexpr Label kDame = label("DAME");
inline constexpr Label kColumns = label("CAPTURAS TERRITÓRIO TOTAL");
inline constexpr Label kBlack = label("PRETAS");
inline constexpr Label kWhite = label("BRANCAS");

// Menu: main and in-game screens.
inline constexpr Label kCredits = label("KORVO · JOGO DE GO NUM TEMPLO OU NO ESPAÇO · SEIS NÍVEIS DE JOGO ·");
inline constexpr Label kMode1 = label("COMPUTADOR CONTRA HUMANO");
inline constexpr Label kMode2 = label("HUMANO CONTRA COMPUTADOR");
inline constexpr Label kMode3 = label("HUMANO CONTRA HUMANO");
inline constexpr Label kMode4 = label("COMPUTADOR CONTRA COMPUTADOR");
inline constexpr Label kOptions = label("OPÇÕES");
inline constexpr Label kExit = label("SAIR");
inline constexpr Label kResign = label("DESISTIR");
inline constexpr Label kBackToGame = label("VOLTAR AO JOGO");

// Menu: level screens.
inline constexpr Label kComputerHeading = label("NÍVEL DO COMPUTADOR");
inline constexpr Label kVersus = label("VS");
inline constexpr std::array<Label, 6> kLevels = {label("NÍVEL 1"), label("NÍVEL 2"), label("NÍVEL 3"),
                                                 label("NÍVEL 4"), label("NÍVEL 5"), label("NÍVEL 6")};
// An engine's levels, as many as it has.
inline constexpr std::array<Label, 10> kEngineLevels = {
    label("NÍVEL 1"), label("NÍVEL 2"), label("NÍVEL 3"), label("NÍVEL 4"), label("NÍVEL 5"),
    label("NÍVEL 6"), label("NÍVEL 7"), label("NÍVEL 8"), label("NÍVEL 9"), label("NÍVEL 10")};
inline constexpr Label kBack = label("VOLTAR");
inline constexpr Label kConfirm = label("CONFIRMAR");

// Menu: options screen. The minutes label is followed by the cells of "S "
// and then, 75 units on, the colon of the time.
inline constexpr Label kBoardHeading = label("TABULEIRO");
inline constexpr Label kSize9 = label("9 X 9");
inline constexpr Label kSize19 = label("19 X 19");
inline constexpr Label kSceneHeading = label("CENÁRIO");
inline constexpr Label kTemple = label("TEMPLO");
inline constexpr Label kUniverse = label("UNIVERSO");
inline constexpr Label kTimeHeading = label("TEMPO POR JOGADA");
inline constexpr Label kMinutes = label("MINUTOS ");
// The opponent row: the heading and then the opponent's name.
inline constexpr Label kOpponentHeading = label("ADVERSÁRIO: ");

}  // namespace labels

static_assert(labels::kCredits.size() == 66, "the credits line is 66 cells long");
static_assert(labels::kMinutes.size() >= 2 &&
                  labels::kMinutes[labels::kMinutes.size() - 2] == render::kLetterSCell &&
                  labels::kMinutes[labels::kMinutes.size() - 1] == render::kSpaceCell,
              "the minutes label ends in the cells of \"S \"");

}  // namespace korvo::app
