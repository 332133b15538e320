#pragma once
// Every text the client writes with the orange font, in Portuguese and in
// English, as cell codes made at compile time from readable UTF-8. A sign
// the sheet lacks, or a text longer than kLabelCapacity bytes, stops the
// compilation.
//
// Adding a label: one line in the namespace below,
//   inline constexpr Text kName = text("PORTUGUÊS", "ENGLISH");
// and a Text reads as the Label of the client's language wherever a Label
// is taken (drawLabelAt(labels::kName, ...)); `.in(Language)` picks one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/app/core/language.h"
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

// One label in both languages.
struct Text {
  Label portuguese;
  Label english;

  constexpr const Label& in(Language chosen) const {
    return chosen == Language::English ? english : portuguese;
  }
  // The label of the client's language.
  const Label& current() const { return in(language()); }
  operator const Label&() const { return current(); }  // NOLINT: reads as a Label
  size_t size() const { return current().size(); }
};

template <size_t N, size_t M>
consteval Text text(const char (&portuguese)[N], const char (&english)[M]) {
  return Text{label(portuguese), label(english)};
}

namespace labels {

// Game view. The HUD labels end where its numbers end (x 125 from the
// HUD origin), so the turn and black labels have five cells and white's six.
inline constexpr Text kWaiting = text("A LIGAR AO SERVIDOR...", "CONNECTING TO THE SERVER...");
// A folder that cannot be written (FileNotice).
inline constexpr Text kGameNotKept = text("PARTIDA NÃO GUARDADA", "GAME NOT KEPT");
inline constexpr Text kSettingsNotKept = text("OPÇÕES NÃO GUARDADAS", "OPTIONS NOT KEPT");
inline constexpr Text kTurn = text("LANCE", " MOVE");
inline constexpr Text kBlackHud = text("PRETO", "BLACK");
inline constexpr Text kWhiteHud = text("BRANCO", " WHITE");
// The HUD's line of news under the game.
inline constexpr Text kTimeUp = text("Tempo esgotado: passa", "Time is up: pass");
// Why a stone was not played, one line.
inline constexpr Text kPointOccupied =
    text("Jogada inválida: ponto ocupado", "Illegal move: the point is taken");
inline constexpr Text kSuicide = text("Jogada inválida: suicídio", "Illegal move: suicide");
inline constexpr Text kKoRetake =
    text("Jogada inválida: ko, jogue noutro ponto primeiro", "Illegal move: ko, play elsewhere first");
inline constexpr Text kMoveRefused = text("O servidor recusou a jogada", "The server refused the move");
// The analysis: who leads ("Pretas +3.5 · 62 %"), and an advisor that failed.
inline constexpr Text kLeadBlack = text("Pretas", "Black");
inline constexpr Text kLeadWhite = text("Brancas", "White");
inline constexpr Text kAdviceFailed =
    text("Análise parada: o conselheiro falhou", "Analysis stopped: the advisor failed");

// Score table: its rows, and the names over its columns.
inline constexpr Text kMoves = text("JOGADAS", "MOVES");
inline constexpr Text kKomi = text("KOMI", "KOMI");
inline constexpr Text kDame = text("DAME", "DAME");
inline constexpr Text kCaptures = text("CAPTURAS", "CAPTURES");
inline constexpr Text kTerritory = text("TERRITÓRIO", "TERRITORY");
inline constexpr Text kTotal = text("TOTAL", "TOTAL");
inline constexpr Text kBlack = text("PRETAS", "BLACK");
inline constexpr Text kWhite = text("BRANCAS", "WHITE");

// Menu: main and in-game screens.
inline constexpr Text kCredits = text("KORVO · JOGO DE GO NUM TEMPLO OU NO ESPAÇO · SEIS NÍVEIS DE JOGO ·",
                                      "KORVO · THE GAME OF GO IN A TEMPLE OR IN SPACE · SIX GAME LEVELS ·");
inline constexpr Text kMode1 = text("COMPUTADOR CONTRA HUMANO", "COMPUTER AGAINST HUMAN");
inline constexpr Text kMode2 = text("HUMANO CONTRA COMPUTADOR", "HUMAN AGAINST COMPUTER");
inline constexpr Text kMode3 = text("HUMANO CONTRA HUMANO", "HUMAN AGAINST HUMAN");
inline constexpr Text kMode4 = text("COMPUTADOR CONTRA COMPUTADOR", "COMPUTER AGAINST COMPUTER");
inline constexpr Text kOptions = text("OPÇÕES", "OPTIONS");
inline constexpr Text kExit = text("SAIR", "QUIT");
inline constexpr Text kResign = text("DESISTIR", "RESIGN");
inline constexpr Text kBackToGame = text("VOLTAR AO JOGO", "BACK TO THE GAME");

// Menu: the Open screen (its folder row and file names are made at run time).
inline constexpr Text kOpen = text("ABRIR PARTIDA", "OPEN A GAME");
// The game menu's review of a finished or opened game by the advisor.
inline constexpr Text kAnalyse = text("analisar a partida", "analyse the game");
inline constexpr Text kFolderHint = text("ESCREVA UMA PASTA E ENTER", "TYPE A FOLDER, THEN ENTER");
inline constexpr Text kNoFiles = text("NENHUMA PARTIDA", "NO GAMES");
inline constexpr Text kUnreadableFolder = text("PASTA ILEGÍVEL", "FOLDER NOT READABLE");
inline constexpr Text kPreviousFiles = text("ANTERIORES", "PREVIOUS");
inline constexpr Text kNextFiles = text("SEGUINTES", "NEXT");

// Menu: level screens.
inline constexpr Text kComputerHeading = text("NÍVEL DO COMPUTADOR", "COMPUTER LEVEL");
inline constexpr Text kVersus = text("VS", "VS");
inline constexpr std::array<Text, 6> kLevels = {text("NÍVEL 1", "LEVEL 1"), text("NÍVEL 2", "LEVEL 2"),
                                                text("NÍVEL 3", "LEVEL 3"), text("NÍVEL 4", "LEVEL 4"),
                                                text("NÍVEL 5", "LEVEL 5"), text("NÍVEL 6", "LEVEL 6")};
// An engine's levels, as many as it has; all of one length, so that a
// column of them lines up at both ends.
inline constexpr std::array<Text, 10> kEngineLevels = {
    text("NÍVEL  1", "LEVEL  1"), text("NÍVEL  2", "LEVEL  2"), text("NÍVEL  3", "LEVEL  3"),
    text("NÍVEL  4", "LEVEL  4"), text("NÍVEL  5", "LEVEL  5"), text("NÍVEL  6", "LEVEL  6"),
    text("NÍVEL  7", "LEVEL  7"), text("NÍVEL  8", "LEVEL  8"), text("NÍVEL  9", "LEVEL  9"),
    text("NÍVEL 10", "LEVEL 10")};
inline constexpr Text kBack = text("VOLTAR", "BACK");
// Beside the current choice, pointing at it: before it, or after a
// right-anchored one.
inline constexpr Text kChosenBefore = text("»", "»");
inline constexpr Text kChosenAfter = text("«", "«");
inline constexpr Text kConfirm = text("CONFIRMAR", "CONFIRM");

// Menu: options screen. The minutes label is followed by the cells of "S "
// and then, 75 units on, the colon of the time.
inline constexpr Text kBoardHeading = text("TABULEIRO", "BOARD");
inline constexpr Text kSize9 = text("9 X 9", "9 X 9");
inline constexpr Text kSize13 = text("13 X 13", "13 X 13");
inline constexpr Text kSize19 = text("19 X 19", "19 X 19");
inline constexpr Text kSceneHeading = text("CENÁRIO", "SCENE");
inline constexpr Text kTemple = text("TEMPLO", "TEMPLE");
inline constexpr Text kUniverse = text("UNIVERSO", "UNIVERSE");
inline constexpr Text kTimeHeading = text("TEMPO POR JOGADA", "TIME PER MOVE");
inline constexpr Text kMinutes = text("MINUTOS ", "MINUTES ");
// The steps on either side of the time, and what the keys do under it.
inline constexpr Text kStepDown = text("-", "-");
inline constexpr Text kStepUp = text("+", "+");
inline constexpr Text kTimeHelp =
    text("Clique - / + ou escreva 5 ou 2:30 e Enter", "Click - / + or type 5 or 2:30 and Enter");
inline constexpr Text kTimeTyping = text("Enter aceita, Esc apaga", "Enter takes it, Esc clears it");
inline constexpr Text kCancel = text("CANCELAR", "CANCEL");
// The game screen after Options, and the item of Options that leads to it.
inline constexpr Text kGameHeading = text("PARTIDA", "GAME");
inline constexpr Text kChooseGame = text("ESCOLHER...", "CHOOSE...");
inline constexpr Text kBoard9 = text("9", "9");
inline constexpr Text kBoard13 = text("13", "13");
inline constexpr Text kBoard19 = text("19", "19");
inline constexpr Text kHandicapHeading = text("VANTAGEM", "HANDICAP");
inline constexpr Text kNoHandicap = text("SEM", "NONE");
inline constexpr std::array<Text, 8> kHandicapStones = {text("2", "2"), text("3", "3"), text("4", "4"),
                                                        text("5", "5"), text("6", "6"), text("7", "7"),
                                                        text("8", "8"), text("9", "9")};
inline constexpr Text kKomiHeading = text("KOMI", "KOMI");
inline constexpr std::array<Text, 4> kKomiValues = {text("0.5", "0.5"), text("5.5", "5.5"),
                                                    text("6.5", "6.5"), text("7.5", "7.5")};
inline constexpr Text kKomiHelp =
    text("Outro komi: escreva-o (-50 a 50) e Enter", "Other komi: type it (-50 to 50), Enter");
inline constexpr Text kKomiTyping = text("Enter aceita, Esc apaga", "Enter takes it, Esc clears it");
inline constexpr Text kKomiRefused =
    text("Komi recusado: -50 a 50, passos de 0.5", "Komi refused: -50 to 50, steps of 0.5");
// The game screen's clock: its heading, its kinds (core/clock_fields.h
// kClockKinds order) and what the keys do for the number chosen.
inline constexpr Text kClockHeading = text("RELÓGIO", "CLOCK");
inline constexpr std::array<Text, 6> kClockKinds = {
    text("POR JOGADA", "PER MOVE"), text("NENHUM", "NONE"),        text("ABSOLUTO", "ABSOLUTE"),
    text("BYO-YOMI", "BYO-YOMI"),   text("CANADIANO", "CANADIAN"), text("FISCHER", "FISCHER")};
inline constexpr Text kClockHelp =
    text("Clique um número: - / +, ou escreva e Enter", "Click a number: - / +, or type it and Enter");
// The opponent row: the heading and then the opponent's name.
inline constexpr Text kOpponentHeading = text("ADVERSÁRIO: ", "OPPONENT: ");
// The game screen's advisor row: the heading and the engine's name, or none.
inline constexpr Text kAdvisorHeading = text("CONSELHEIRO: ", "ADVISOR: ");
inline constexpr Text kAdvisorNone = text("CONSELHEIRO: NENHUM", "ADVISOR: NONE");

}  // namespace labels

// Checks that hold in both languages.
constexpr bool inBoth(bool (*holds)(const Label&), const Text& t) {
  return holds(t.portuguese) && holds(t.english);
}
static_assert(inBoth([](const Label& l) { return l.size() == 66; }, labels::kCredits),
              "the credits line is 66 cells long");
static_assert(inBoth(
                  [](const Label& l) {
                    return l.size() == 8 && l[6] == render::kLetterSCell && l[7] == render::kSpaceCell;
                  },
                  labels::kMinutes),
              "the minutes label has eight cells and ends in the cells of \"S \"");
static_assert(inBoth([](const Label& l) { return l.size() == 5; }, labels::kTurn) &&
                  inBoth([](const Label& l) { return l.size() == 5; }, labels::kBlackHud) &&
                  inBoth([](const Label& l) { return l.size() == 6; }, labels::kWhiteHud),
              "the HUD labels end where the HUD numbers end");

}  // namespace korvo::app
