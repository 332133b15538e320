/*
 * Checks the menu as data: which items each screen offers, with their text, colour and place, and
 * how they grow when hovered without leaving the window or meeting a neighbour. A ClientState goes
 * into menuItems, and screenText turns the result into one line per item, so a whole screen is
 * compared as one string. The geometry checks pass the same items through placeItem, as picked or
 * not, and compare the ends that span works out. Labels follow a language setting shared by the
 * whole process, so code that switches it must put Portuguese back before the next test;
 * inEachLanguage does this for the layout checks. States with an engine as opponent come from
 * withEngine, and everyScreen pairs them with the plain ones.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "client/app/core/labels.h"
#include "client/app/core/menu_layout.h"
#include "client/render/glyph_map.h"

namespace korvo::app {
namespace {

// Turns cell numbers back into signs through the sheet's table, so expected texts can be written
// as plain UTF-8 in the source.
std::string utf8(const Label& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = render::kOrangeCells[text[i]];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {  // the sheet's accented capitals and signs are all below 0x800
      // The two-byte form of UTF-8: the high bits go into the first byte and the low six into the
      // second. Ç is 0xC7, which gives 0xC3 and 0x87.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// One line per item: name, anchor, colour, x, y, scale when not 1, text.
std::string screenText(const ClientState& state) {
  std::string out;
  const MenuItems shown = menuItems(state);
  for (size_t i = 0; i < shown.count; ++i) {
    const MenuItem& item = shown.items[i];
    const char anchor = item.anchor == Anchor::Centre ? 'C' : item.anchor == Anchor::Left ? 'L' : 'R';
    const char tint = item.tint == Tint::White ? 'W' : item.tint == Tint::Red ? 'R' : 'G';
    char line[64];
    // %g writes six significant digits without trailing zeros, hence -181.333 beside -128 in the
    // expected screens.
    std::snprintf(line, sizeof line, "%d %c %c %g %g", item.name, anchor, tint, item.x, item.y);
    out += line;
    // Cuts the scale after one decimal: 0.600000 becomes 0.6.
    if (item.scale != 1.0f) out += " x" + std::to_string(item.scale).substr(0, 3);
    out += " " + utf8(*item.text) + "\n";
  }
  return out;
}

// Width of the start window in menu units, which equal pixels there because its scale is 1.
constexpr float kStartWidth = 800;

ClientState onScreen(int screen) {
  ClientState s;
  s.menuScreen = screen;
  return s;
}

// Runs `check` once in each language, then goes back to Portuguese.
void inEachLanguage(void (*check)()) {
  for (const Language chosen : {Language::Portuguese, Language::English}) {
    SCOPED_TRACE(chosen == Language::English ? "English" : "Portuguese");
    // Must come before check builds its items, since the labels are looked up in the language then
    // set.
    setLanguage(chosen);
    check();
  }
  // Reached even when an ASSERT fails inside check, because that returns from check only. Without
  // it the Portuguese texts expected by later tests would not match.
  setLanguage(Language::Portuguese);
}

TEST(MenuScreens, MainMenuCentresTheFourModesOpenOptionsAndExit) {
  // A centred item starts at minus half its width: 24 signs of 25 units give -300, the 4 signs of
  // SAIR give -50. The seven rows share the 320 units from -128 to -448, 53.333 apart.
  EXPECT_EQ(screenText(onScreen(kMainScreen)), R"(1 C W -300 -128 COMPUTADOR CONTRA HUMANO
2 C W -300 -181.333 HUMANO CONTRA COMPUTADOR
3 C W -250 -234.667 HUMANO CONTRA HUMANO
4 C W -350 -288 COMPUTADOR CONTRA COMPUTADOR
29 C W -162.5 -341.333 ABRIR PARTIDA
5 C W -75 -394.667 OPÇÕES
6 C W -50 -448 SAIR
)");
}

TEST(MenuScreens, EnglishLabelsKeepTheirPlacesAndCentring) {
  setLanguage(Language::English);
  ClientState s = onScreen(kMainScreen);
  const std::string mainScreen = screenText(s);
  s.menuScreen = kOptionsScreen;
  const std::string options = screenText(s);
  // Both screens are already plain strings here, so the language can go back before they are
  // compared.
  setLanguage(Language::Portuguese);
  EXPECT_EQ(mainScreen, R"(1 C W -275 -128 COMPUTER AGAINST HUMAN
2 C W -275 -181.333 HUMAN AGAINST COMPUTER
3 C W -237.5 -234.667 HUMAN AGAINST HUMAN
4 C W -312.5 -288 COMPUTER AGAINST COMPUTER
29 C W -137.5 -341.333 OPEN A GAME
5 C W -87.5 -394.667 OPTIONS
6 C W -50 -448 QUIT
)");
  // Centring takes an item's own scale into account: the help line has 39 signs at 0.6, so it
  // starts at -39 * 25 * 0.6 / 2 = -292.5.
  EXPECT_EQ(options, R"(0 C W -87.5 0 OPTIONS
0 L W -350 -128 GAME
0 L W 150 -128 SCENE
0 C W -162.5 -304 TIME PER MOVE
63 L R -287.5 -192 19 X 19
63 L R -287.5 -256 KOMI 6.5
25 R G 100 -192 TEMPLE
26 R R 25 -256 UNIVERSE
59 L W -312.5 -352 -
60 L W 125 -352 +
0 C W -292.5 -384 x0.6 Click - / + or type 5 or 2:30 and Enter
28 C W -187.5 -424 OPPONENT: KORVO
27 R R -212.5 -464 CONFIRM
61 L R 75 -464 CANCEL
)");
}

TEST(MenuScreens, RunningGameShowsTheInGameItemsWhateverTheScreen) {
  const char* expected = R"(8 C W -100 -320 DESISTIR
7 C W -175 -384 VOLTAR AO JOGO
6 C W -50 -448 SAIR
)";
  for (const int screen : {kMainScreen, kBlackLevelScreen, kBothLevelsScreen}) {
    ClientState s = onScreen(screen);
    // The phase overrides menuScreen, which keeps its value; shownScreen gives the screen that
    // counts.
    s.phase = {Phase::Playing, Waiting::Human};
    EXPECT_EQ(shownScreen(s), kInGameScreen);
    EXPECT_EQ(screenText(s), expected) << "screen " << screen;
  }
}

TEST(MenuScreens, WhiteLevelScreenMarksTheCurrentLevelGreen) {
  // No level is set here, so the green row is white's default, level 6. White's levels are named
  // 15 to 20, black's 9 to 14.
  EXPECT_EQ(screenText(onScreen(kWhiteLevelScreen)), R"(0 C W -237.5 0 NÍVEL DO COMPUTADOR
0 C W -87.5 -64 BRANCAS
15 C R -87.5 -128 NÍVEL 1
16 C R -87.5 -170 NÍVEL 2
17 C R -87.5 -212 NÍVEL 3
18 C R -87.5 -254 NÍVEL 4
19 C R -87.5 -296 NÍVEL 5
20 C G -87.5 -338 NÍVEL 6
22 C R -75 -416 VOLTAR
21 C R -112.5 -464 CONFIRMAR
)");
}

TEST(MenuScreens, BlackLevelScreenOffersBlacksLevels) {
  ClientState s = onScreen(kBlackLevelScreen);
  s.computerLevel[kBlack] = 1;
  const MenuItems shown = menuItems(s);
  ASSERT_EQ(shown.count, 10u);
  EXPECT_EQ(utf8(*shown.items[1].text), "PRETAS");
  // Items 0 and 1 are the headings and the six levels follow, so item i has the name i + 7: level
  // 1 is item 2 with the name 9.
  for (size_t i = 2; i < 8; ++i) {
    EXPECT_EQ(shown.items[i].name, static_cast<int>(i) + 7);
    EXPECT_EQ(shown.items[i].tint, i == 2 ? Tint::Green : Tint::Red) << shown.items[i].name;
  }
}

TEST(MenuScreens, BothLevelScreenAnchorsBlackLeftAndWhiteRight) {
  ClientState s = onScreen(kBothLevelsScreen);
  s.computerLevel[kBlack] = 3;
  s.computerLevel[kWhite] = 1;
  // A right-anchored item's x is where it starts when hovered at 1.5 times its size. Seven signs
  // from 87.5 then end at 87.5 + 7 * 37.5 = 350, the same right end as the heading BRANCAS, which
  // starts at 175.
  EXPECT_EQ(screenText(s), R"(0 C W -237.5 0 NÍVEL DO COMPUTADOR
0 L W -312.5 -64 PRETAS
0 L W 175 -64 BRANCAS
0 C W -37.5 -256 x1.5 VS
9 L R -337.5 -128 NÍVEL 1
10 L R -337.5 -170 NÍVEL 2
11 L G -337.5 -212 NÍVEL 3
12 L R -337.5 -254 NÍVEL 4
13 L R -337.5 -296 NÍVEL 5
14 L R -337.5 -338 NÍVEL 6
15 R G 87.5 -128 NÍVEL 1
16 R R 87.5 -170 NÍVEL 2
17 R R 87.5 -212 NÍVEL 3
18 R R 87.5 -254 NÍVEL 4
19 R R 87.5 -296 NÍVEL 5
20 R R 87.5 -338 NÍVEL 6
22 C R -75 -416 VOLTAR
21 C R -112.5 -464 CONFIRMAR
)");
}

TEST(MenuScreens, OptionsShowTheCurrentSizeAndSceneGreen) {
  ClientState s = onScreen(kOptionsScreen);
  EXPECT_EQ(screenText(s), R"(0 C W -75 0 OPÇÕES
0 L W -350 -128 PARTIDA
0 L W 150 -128 CENÁRIO
0 C W -200 -304 TEMPO POR JOGADA
63 L R -287.5 -192 19 X 19
63 L R -287.5 -256 KOMI 6.5
25 R G 100 -192 TEMPLO
26 R R 25 -256 UNIVERSO
59 L W -312.5 -352 -
60 L W 125 -352 +
0 C W -307.5 -384 x0.6 Clique - / + ou escreva 5 ou 2:30 e Enter
28 C W -212.5 -424 ADVERSÁRIO: KORVO
27 R R -287.5 -464 CONFIRMAR
61 L R 75 -464 CANCELAR
)");
  s.timeEntry.type('7');
  // Item 10 is the help line after the two steps; it changes as soon as timeEntry holds a sign.
  EXPECT_EQ(utf8(*menuItems(s).items[10].text), "Enter aceita, Esc apaga") << "while a time is typed";
  s.timeEntry.clear();
  s.boardSize = 9;
  s.handicap = 3;
  // The komi is kept in half points so that it stays a whole number: -1 shows as -0.5 and 13 as
  // 6.5.
  s.komiHalfPoints = -1;
  s.scene = kUniverseScene;
  const MenuItems shown = menuItems(s);
  // The game chosen, in short, leads to the game screen.
  EXPECT_EQ(utf8(*shown.items[4].text), "9 X 9 +3");
  EXPECT_EQ(utf8(*shown.items[5].text), "KOMI -0.5");
  EXPECT_EQ(shown.items[6].tint, Tint::Red);
  EXPECT_EQ(shown.items[7].tint, Tint::Green);
}

// The game screen's rows: the board, the stones the board takes, the usual
// komis and the one typed or chosen besides them; its help says what the
// keys do and when a komi typed was refused.
TEST(MenuScreens, GameScreenRowsShowTheBoardHandicapAndKomiChosen) {
  ClientState s = onScreen(kGameScreen);
  s.boardSize = 13;
  s.handicap = 2;
  s.komiHalfPoints = 1;
  EXPECT_EQ(screenText(s), R"(0 C W -87.5 0 PARTIDA
0 L W -350 -112 TABULEIRO
23 L R -75 -112 9
62 L G 0 -112 13
24 L R 100 -112 19
0 L W -350 -176 VANTAGEM
64 L R -100 -176 SEM
65 L G 40 -176 2
66 L R 85 -176 3
67 L R 130 -176 4
68 L R 175 -176 5
69 L R 220 -176 6
70 L R 265 -176 7
71 L R 310 -176 8
72 L R 355 -176 9
0 L W -350 -240 KOMI
73 L G -200 -240 0.5
74 L R -100 -240 5.5
75 L R 0 -240 6.5
76 L R 100 -240 7.5
0 L W -350 -336 RELÓGIO
78 L W -100 -336 POR JOGADA
0 C W -300 -280 x0.6 Outro komi: escreva-o (-50 a 50) e Enter
77 C R -75 -464 VOLTAR
)");
  struct KomiCase {
    const char* what;
    int komi;
    const char* typed;
    bool refused;
    const char* slot;  // the label after the usual komis, "" for none
    const char* help;
  };
  const KomiCase cases[] = {
      {"a usual komi", 13, "", false, "", "Outro komi: escreva-o (-50 a 50) e Enter"},
      {"another komi", -40, "", false, "-20", "Outro komi: escreva-o (-50 a 50) e Enter"},
      {"typing", 13, "3.", false, "3._", "Enter aceita, Esc apaga"},
      {"refused", 13, "60", true, "60_", "Komi recusado: -50 a 50, passos de 0.5"},
  };
  for (const KomiCase& c : cases) {
    s.komiHalfPoints = c.komi;
    s.komiEntry.clear();
    // Goes through the entry key by key, as typing does, so its own rules for accepted signs
    // apply. The clear before it drops what the previous case typed.
    for (const char* k = c.typed; *k; ++k) s.komiEntry.type(static_cast<unsigned char>(*k));
    s.komiRefused = c.refused;
    const MenuItems shown = menuItems(s);
    // The twenty items before it are two headings, three boards, nine handicaps, the komi heading,
    // four usual komis and the screen's title. Without an extra komi, index 20 is already the
    // clock's heading, so slot is read only when hasSlot is true.
    const MenuItem& slot = shown.items[20];
    const bool hasSlot = *c.slot != '\0';
    ASSERT_EQ(shown.count, hasSlot ? 25u : 24u) << c.what;
    if (hasSlot) {
      EXPECT_EQ(utf8(*slot.text), c.slot) << c.what;
      EXPECT_EQ(slot.name, 0) << c.what;
    }
    // The help stands just before the last item, the way back, so counting from the end finds it
    // with or without the slot.
    EXPECT_EQ(utf8(*shown.items[shown.count - 2].text), c.help) << c.what;
    EXPECT_EQ(shown.items[shown.count - 2].tint, c.refused ? Tint::Red : Tint::White) << c.what;
  }
  // A board of even side takes four stones at most.
  s.boardSize = 10;
  // The refused komi of the last case still takes its slot, so the screen had 25 items; without
  // the handicaps 5 to 9 it has 20.
  EXPECT_EQ(menuItems(s).count, 20u);
}

// The clock rows: the kind, then its numbers after the steps, the one
// chosen green, one typed white with its cursor, one refused red with the
// range in the help's place.
TEST(MenuScreens, GameScreenClockRowsShowTheKindItsNumbersAndARefusal) {
  ClientState s = onScreen(kGameScreen);
  s.clock = ClockChoice{ClockKind::ByoYomi, 600, 5, 30};
  // Cuts out the clock rows, from their heading up to the help line, so the other rows of the
  // screen need not be repeated.
  const auto clockText = [](const ClientState& state) {
    const std::string all = screenText(state);
    const size_t from = all.find("0 L W -350 -336");
    return all.substr(from, all.find("\n0 C W -300 -280") - from);
  };
  EXPECT_EQ(clockText(s), R"(0 L W -350 -336 RELÓGIO
78 L W -100 -336 BYO-YOMI
82 L R -350 -392 -
83 L R -300 -392 +
79 L R -225 -392 10:00
0 L W -100 -392  + 
80 L R -25 -392 5
0 L W 0 -392  X 
81 L R 75 -392 0:30)");
  // Fields count from 0 in the order shown, so 2 is the length of a period, the item named 81.
  chooseClockField(s.clockEditing, 2);
  EXPECT_NE(clockText(s).find("81 L G 75 -392 0:30"), std::string::npos) << "the number chosen";
  EXPECT_NE(screenText(s).find("Clique um número: - / +, ou escreva e Enter"), std::string::npos);
  for (const unsigned char key : {'9', '9', '9'}) clockKey(key, s.clock, s.clockEditing);
  EXPECT_NE(clockText(s).find("81 L W 75 -392 999_"), std::string::npos) << "typed";
  // Key 13 is Enter. 999 lies above the 10:00 allowed even when read as seconds (16:39), so it is
  // refused, and the typed signs stay in place to be corrected.
  clockKey(13, s.clock, s.clockEditing);
  EXPECT_NE(clockText(s).find("81 L R 75 -392 999_"), std::string::npos) << "refused, still typed";
  EXPECT_NE(screenText(s).find("0 C R -225 -280 x0.6 RECUSADO, FORA DE 0:05 - 10:00"), std::string::npos)
      << screenText(s);
  s.clock.kind = ClockKind::Canadian;
  // Drops the refused entry, which belongs to the previous kind and would otherwise still stand in
  // the row.
  s.clockEditing = ClockEditing{};
  EXPECT_NE(clockText(s).find("0 L W 25 -392  / "), std::string::npos) << "stones / their time";
  s.clock.kind = ClockKind::None;
  EXPECT_EQ(clockText(s), "0 L W -350 -336 RELÓGIO\n78 L W -100 -336 NENHUM") << "no numbers";
}

// The menu as the flow leaves it when an engine is the opponent.
ClientState withEngine(int screen, const char* name, int levels) {
  ClientState s = onScreen(screen);
  s.opponent = 1;
  // The state keeps only a pointer, so the label has to outlive it and its copies;
  // opponentRowLabel hands out a reference, not a temporary.
  s.opponentRow = &opponentRowLabel(name);
  s.opponentLevels = levels;
  return s;
}

TEST(MenuScreens, AnEngineOffersItsOwnLevelsOrNone) {
  ClientState s = withEngine(kBothLevelsScreen, "GNU GO", 10);
  s.engineLevel[kBlack] = 10;
  s.engineLevel[kWhite] = 2;
  // Ten levels use the same height as six, 210 units in nine steps of 23.333, and therefore a
  // scale of 0.7. A one-digit level gets an extra blank so that its digit stands under the last
  // one of 10. Black's names run from 31 to 40, white's from 41 to 50.
  EXPECT_EQ(screenText(s), R"(0 C W -237.5 0 NÍVEL DO COMPUTADOR
0 L W -312.5 -64 PRETAS
0 L W 175 -64 BRANCAS
0 C W -37.5 -256 x1.5 VS
31 L R -337.5 -128 x0.7 NÍVEL  1
32 L R -337.5 -151.333 x0.7 NÍVEL  2
33 L R -337.5 -174.667 x0.7 NÍVEL  3
34 L R -337.5 -198 x0.7 NÍVEL  4
35 L R -337.5 -221.333 x0.7 NÍVEL  5
36 L R -337.5 -244.667 x0.7 NÍVEL  6
37 L R -337.5 -268 x0.7 NÍVEL  7
38 L R -337.5 -291.333 x0.7 NÍVEL  8
39 L R -337.5 -314.667 x0.7 NÍVEL  9
40 L G -337.5 -338 x0.7 NÍVEL 10
41 R R 87.5 -128 x0.7 NÍVEL  1
42 R G 87.5 -151.333 x0.7 NÍVEL  2
43 R R 87.5 -174.667 x0.7 NÍVEL  3
44 R R 87.5 -198 x0.7 NÍVEL  4
45 R R 87.5 -221.333 x0.7 NÍVEL  5
46 R R 87.5 -244.667 x0.7 NÍVEL  6
47 R R 87.5 -268 x0.7 NÍVEL  7
48 R R 87.5 -291.333 x0.7 NÍVEL  8
49 R R 87.5 -314.667 x0.7 NÍVEL  9
50 R R 87.5 -338 x0.7 NÍVEL 10
22 C R -75 -416 VOLTAR
21 C R -112.5 -464 CONFIRMAR
)");
  // A smaller right-anchored level keeps its right end where a full-size one has it.
  const MenuItems shown = menuItems(s);
  // Four headings and black's ten levels come first, so white's ten are items 14 to 23.
  const MenuItem& white10 = shown.items[23];
  // Eight signs at 0.7 are 140 units wide plain and 210 when hovered, so the hovered item has to
  // start 70 units further left to end at the same place.
  EXPECT_FLOAT_EQ(placeItem(white10, 0, kStartWidth).x + 25 * 8 * 0.7f,
                  placeItem(white10, white10.name, kStartWidth).x + 25 * 8 * 0.7f * kHoverScale);
  // An engine with 0 levels gets no level rows, but the way back and the confirmation stay.
  EXPECT_EQ(screenText(withEngine(kWhiteLevelScreen, "MEU MOTOR", 0)), R"(0 C W -237.5 0 NÍVEL DO COMPUTADOR
0 C W -87.5 -64 BRANCAS
22 C R -75 -416 VOLTAR
21 C R -112.5 -464 CONFIRMAR
)");
}

TEST(MenuScreens, EngineNamesShowInCapitalsWithUnknownSignsAsQuestionMarks) {
  const ClientState s = withEngine(kOptionsScreen, "Leão|2 ñ", 0);
  const MenuItems shown = menuItems(s);
  // ã becomes its capital because the sheet has it, while | and ñ become question marks. The
  // opponent's row is third from the end, before confirm and cancel.
  EXPECT_EQ(utf8(*shown.items[shown.count - 3].text), "ADVERSÁRIO: LEÃO?2 ?");
  // A name that is too long is cut at the capacity of a label rather than refused.
  EXPECT_EQ(runtimeLabel(std::string(200, 'a')).size(), kLabelCapacity);
}

TEST(MenuScreens, UnknownScreenShowsNothing) { EXPECT_EQ(menuItems(onScreen(4)).count, 0u); }

TEST(MenuHover, HoveredItemsGrowFromTheirCentreOrAnchoredEnd) {
  const Label& resign = labels::kResign;  // 8 cells
  const Label& temple = labels::kTemple;  // 6 cells
  const Label& versus = labels::kVersus;
  const Label& size9 = labels::kSize9;
  // Resign is 8 * 25 = 200 units wide and grows to 300, so it starts at -150 instead of -100.
  // Temple is 150 wide plain and 225 hovered: from 175 or from 100 it ends at 325. The last case
  // has the name 0 with 0 picked, and that must not count as hovered, since 0 marks both a plain
  // label and no choice.
  const struct {
    const char* what;
    MenuItem item;
    int picked;
    Placement at;
  } cases[] = {
      {"centred", {8, &resign, -100, -320, Anchor::Centre}, 0, {-100, -320, 1}},
      {"centred, hovered", {8, &resign, -100, -320, Anchor::Centre}, 8, {-150, -320, 1.5f}},
      {"left", {23, &size9, -287.5f, -192, Anchor::Left}, 0, {-287.5f, -192, 1}},
      {"left, hovered", {23, &size9, -287.5f, -192, Anchor::Left}, 23, {-287.5f, -192, 1.5f}},
      {"right", {25, &temple, 100, -192, Anchor::Right}, 24, {175, -192, 1}},
      {"right, hovered", {25, &temple, 100, -192, Anchor::Right}, 25, {100, -192, 1.5f}},
      {"label, nothing picked",
       {0, &versus, -37.5f, -256, Anchor::Centre, Tint::White, 1.5f},
       0,
       {-37.5f, -256, 1.5f}},
  };
  for (const auto& c : cases) {
    const Placement p = placeItem(c.item, c.picked, kStartWidth);
    EXPECT_FLOAT_EQ(p.x, c.at.x) << c.what;
    EXPECT_FLOAT_EQ(p.y, c.at.y) << c.what;
    EXPECT_FLOAT_EQ(p.scale, c.at.scale) << c.what;
  }
}

// Left and right ends of an item as drawn, in menu units.
struct Span {
  float left, right;
};
Span span(const MenuItem& item, int picked) {
  const Placement p = placeItem(item, picked, kStartWidth);
  // The end includes the full advance of the last sign, so it is the same measure by which items
  // are centred.
  return {p.x, p.x + 25.0f * p.scale * static_cast<float>(item.text->size())};
}

void hoverKeepsTheCentreOrTheAnchoredEnd() {
  for (const int screen : {kMainScreen, kWhiteLevelScreen, kBothLevelsScreen, kOptionsScreen}) {
    const MenuItems shown = menuItems(onScreen(screen));
    for (size_t i = 0; i < shown.count; ++i) {
      const MenuItem& item = shown.items[i];
      // Items named 0 are labels that cannot be picked, so they have no hovered form to compare.
      if (item.name == 0) continue;
      const Span plain = span(item, 0), hovered = span(item, item.name);
      switch (item.anchor) {
        case Anchor::Centre:
          // Zero is the middle of the window, so the two ends of a centred item cancel out.
          EXPECT_FLOAT_EQ(plain.left + plain.right, 0) << item.name << " is centred";
          EXPECT_FLOAT_EQ(hovered.left + hovered.right, 0) << item.name << " stays centred";
          break;
        case Anchor::Left: EXPECT_FLOAT_EQ(hovered.left, plain.left) << item.name; break;
        case Anchor::Right: EXPECT_FLOAT_EQ(hovered.right, plain.right) << item.name; break;
      }
    }
  }
}

TEST(MenuHover, HoverKeepsTheCentreOrTheAnchoredEnd) { inEachLanguage(hoverKeepsTheCentreOrTheAnchoredEnd); }

// Each screen as Korvo's levels show it, and with an engine of ten levels
// and the longest name a list may give.
std::vector<ClientState> everyScreen(std::initializer_list<int> screens) {
  std::vector<ClientState> out;
  for (const int screen : screens) {
    out.push_back(onScreen(screen));
    out.push_back(withEngine(screen, "MOTOR MUITO LONGO!", 10));
  }
  return out;
}

void everyItemFitsTheStartWindow() {
  constexpr float kHalfWidth = kStartWidth / 2;
  for (const ClientState& state : everyScreen({kMainScreen, kBlackLevelScreen, kWhiteLevelScreen,
                                               kBothLevelsScreen, kOptionsScreen, kGameScreen})) {
    const int screen = state.menuScreen;
    const MenuItems shown = menuItems(state);
    for (size_t i = 0; i < shown.count; ++i) {
      // Each item is measured plain and hovered; for a label both rounds give the same result.
      for (const int picked : {0, shown.items[i].name}) {
        const Span s = span(shown.items[i], picked);
        EXPECT_GE(s.left, -kHalfWidth) << "screen " << screen << " item " << i << " picked " << picked;
        EXPECT_LE(s.right, kHalfWidth) << "screen " << screen << " item " << i << " picked " << picked;
      }
    }
  }
}

TEST(MenuLayout, EveryItemFitsTheStartWindowAlsoWhenHovered) { inEachLanguage(everyItemFitsTheStartWindow); }

void everyItemAndThePanelStayInside() {
  const GlyphBox glyph;  // 32 x 32 cells, as the orange sheet has them
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{800, 600}, {400, 300}, {320, 240}, {1280, 1024}, {400, 600}, {1000, 300}};
  std::vector<ClientState> states = everyScreen(
      {kMainScreen, kBlackLevelScreen, kWhiteLevelScreen, kBothLevelsScreen, kOptionsScreen, kGameScreen});
  ClientState inGame;
  inGame.phase = {Phase::Playing, Waiting::Human};
  states.push_back(inGame);
  for (const Size& size : sizes) {
    const OverlayPlace place = menuPlace(size.width, size.height);
    const Rect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    // The menu's width in units grows with the window's shape: 1000 pixels at a scale of 0.5 are
    // 2000 units. placeItem and menuPanel need this width, not the pixels, to know how far an item
    // may grow.
    const float unitsWide = static_cast<float>(size.width) / place.scale;
    for (const ClientState& state : states) {
      const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + " screen " +
                                std::to_string(shownScreen(state));
      const MenuItems shown = menuItems(state);
      const MenuPanel panel = menuPanel(state, shown, unitsWide, glyph);
      ASSERT_TRUE(panel.shown) << where;
      // The window is compared in pixels, after the scale and origin are applied; the panel and
      // its texts are compared in menu units, where both are laid out.
      EXPECT_TRUE(window.contains(place.toPixels(panel.units))) << where;
      for (size_t i = 0; i < shown.count; ++i) {
        for (const int picked : {0, shown.items[i].name}) {
          const Rect text =
              textExtent(*shown.items[i].text, placeItem(shown.items[i], picked, unitsWide), glyph);
          EXPECT_TRUE(window.contains(place.toPixels(text)))
              << where << " item " << i << " picked " << picked;
          EXPECT_TRUE(panel.units.contains(text)) << where << " item " << i << " picked " << picked;
        }
      }
    }
  }
}

TEST(MenuLayout, EveryItemAndTheDarkPanelStayInsideWindowsDownTo320x240) {
  inEachLanguage(everyItemAndThePanelStayInside);
}

TEST(MenuHover, LongCentredItemsGrowOnlyAsFarAsTheWindowAllows) {
  const Label& mode4Text = labels::kMode4;
  const MenuItem mode4{4, &mode4Text, -350, -320};  // 28 cells, 700 wide
  // The full growth would make 700 * 1.5 = 1050 units. That fits into 1280 but not into 800, where
  // a margin on either side is left free. In 600 even the plain item is too wide, and the scale is
  // held at 1.
  const struct {
    float width;
    float scale;
  } cases[] = {
      {800, (800 - 2 * kHoverMargin) / 700},
      {1280, kHoverScale},  // room enough for the full growth
      {600, 1},             // never shrinks below its plain size
  };
  for (const auto& c : cases) {
    const Placement p = placeItem(mode4, 4, c.width);
    EXPECT_FLOAT_EQ(p.scale, c.scale) << c.width;
    EXPECT_FLOAT_EQ(p.x, -350 * c.scale) << "still centred in " << c.width;
  }
}

void optionItemsDoNotOverlapTheirNeighbours() {
  // Items side by side on a row of the options and of the both-level
  // screen, either hovered; and the steps beside the options' time.
  const auto apart = [](const Span& a, const Span& b) { return a.right < b.left || b.right < a.left; };
  for (const ClientState& state : everyScreen({kBothLevelsScreen, kOptionsScreen})) {
    const MenuItems shown = menuItems(state);
    for (size_t i = 0; i < shown.count; ++i) {
      const MenuItem& a = shown.items[i];
      if (a.anchor == Anchor::Centre || a.name == 0) continue;
      for (size_t j = i + 1; j < shown.count; ++j) {
        const MenuItem& b = shown.items[j];
        // Items of one row have exactly the same y, so comparing floats for equality is enough to
        // group them.
        if (b.anchor == Anchor::Centre || b.name == 0 || b.y != a.y) continue;
        // Only one item can be picked at a time, so each pair is tried with one hovered and the
        // other plain, then the other way round.
        EXPECT_TRUE(apart(span(a, a.name), span(b, 0))) << a.name << " hovered meets " << b.name;
        EXPECT_TRUE(apart(span(a, 0), span(b, b.name))) << b.name << " hovered meets " << a.name;
      }
      if (a.y == TimeRow::kY) {
        // The time row runs from -250 to 100. The minus at -312.5 is 37.5 wide when hovered and
        // ends at -275; the plus starts at 125.
        EXPECT_TRUE(apart(span(a, a.name), Span{TimeRow::kLabelX, TimeRow::kSecondsEnd}))
            << a.name << " hovered meets the time";
      }
    }
  }
}

TEST(MenuLayout, OptionItemsDoNotOverlapTheirNeighbours) {
  inEachLanguage(optionItemsDoNotOverlapTheirNeighbours);
}

// The current choices show by more than green against red: each has a sign
// on its row that points at it, clear of it hovered or not and inside the
// start window; no other item has one.
void currentChoicesAreMarked() {
  constexpr float kHalfWidth = kStartWidth / 2;
  for (const ClientState& state : everyScreen({kMainScreen, kBlackLevelScreen, kWhiteLevelScreen,
                                               kBothLevelsScreen, kOptionsScreen, kGameScreen})) {
    const int screen = state.menuScreen;
    const MenuItems shown = menuItems(state);
    size_t marked = 0;
    for (size_t i = 0; i < shown.count; ++i) {
      const MenuItem& item = shown.items[i];
      const std::optional<ChosenMarker> marker = chosenMarker(item, kStartWidth);
      // A marker and the green tint must go together in both directions. The check stops here on
      // failure, because the lines below read the marker.
      ASSERT_EQ(marker.has_value(), item.tint == Tint::Green) << "screen " << screen << " item " << i;
      if (!marker) continue;
      ++marked;
      const Span sign{marker->at.x, marker->at.x + 25.0f * marker->at.scale * marker->text->size()};
      EXPECT_EQ(marker->at.y, item.y);
      // A right-anchored item grows to the left, so its marker stands after its fixed end; the
      // other choices have theirs in front.
      const bool after = item.anchor == Anchor::Right;
      EXPECT_EQ(utf8(*marker->text), after ? "«" : "»");
      for (const int picked : {0, item.name}) {
        // The hovered round matters where an item grows towards its sign, as a centred one does;
        // the marker keeps its place in both rounds.
        if (after)
          EXPECT_GT(sign.left, span(item, picked).right) << "screen " << screen << " item " << i;
        else
          EXPECT_LT(sign.right, span(item, picked).left) << "screen " << screen << " item " << i;
      }
      EXPECT_GE(sign.left, -kHalfWidth) << "screen " << screen << " item " << i;
      EXPECT_LE(sign.right, kHalfWidth) << "screen " << screen << " item " << i;
    }
    // Options marks its scene; the game screen its board, handicap and komi.
    const size_t choices = screen == kMainScreen                                        ? 0
                           : screen == kWhiteLevelScreen || screen == kBlackLevelScreen ? 1
                           : screen == kOptionsScreen                                   ? 1
                           : screen == kGameScreen                                      ? 3
                                                                                        : 2;
    EXPECT_EQ(marked, choices) << "screen " << screen;
  }
}

TEST(MenuLayout, CurrentChoicesAreMarkedBesideTheirColour) { inEachLanguage(currentChoicesAreMarked); }

}  // namespace
}  // namespace korvo::app

namespace korvo::app {
namespace {

TEST(MenuScreens, OpenScreenShowsTheFolderAPageOfFilesAndThePageItems) {
  ClientState s = onScreen(kOpenScreen);
  s.files.typed = "/tmp/jogos";
  // Seven files are one more than the six rows of a page, so a second page exists. They are put
  // into the list directly and need not exist on disk.
  for (int i = 0; i < 7; ++i)
    s.files.files.push_back(
        {"/tmp/jogos/j" + std::to_string(i) + ".sgf", "j" + std::to_string(i) + ".sgf", 100 - i});
  // The rows read labels built when the page is set, so a list filled by hand needs this call
  // before the screen is drawn.
  s.files.previousPage();  // already the first page: its labels made
  EXPECT_EQ(screenText(s), R"(0 C W -162.5 0 ABRIR PARTIDA
30 C W -125 -64 /tmp/jogos
0 C W -187.5 -96 x0.6 ESCREVA UMA PASTA E ENTER
51 C W -75 -128 j0.sgf
52 C W -75 -170 j1.sgf
53 C W -75 -212 j2.sgf
54 C W -75 -254 j3.sgf
55 C W -75 -296 j4.sgf
56 C W -75 -338 j5.sgf
58 L R 25 -400 SEGUINTES
22 C R -75 -464 VOLTAR
)");
  // The second page holds only j6.sgf, which takes the first row and its name, 51: names belong to
  // rows, not files. The item leading to the previous page follows it directly.
  s.files.nextPage();
  const std::string second = screenText(s);
  EXPECT_NE(second.find("51 C W -75 -128 j6.sgf\n57 R R"), std::string::npos) << second;
  EXPECT_EQ(second.find("52 "), std::string::npos) << second;
  s.files.typed = "/nowhere/at/all";
  s.files.list("");
  // The way back comes right after the message, so a folder that cannot be read leaves neither old
  // files nor page items behind.
  EXPECT_NE(screenText(s).find("0 C R -175 -128 PASTA ILEGÍVEL\n22 C R"), std::string::npos) << screenText(s);
}

}  // namespace
}  // namespace korvo::app
