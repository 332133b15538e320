#pragma once
// The GL-free half of the menu: which texts each screen shows, where, in
// which colour and under which pick name, and where a hovered item goes.
// Positions are from the menu origin (width / 2, height - 64).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "client/app/core/game_state.h"
#include "client/app/core/hud_layout.h"
#include "client/app/core/labels.h"
#include "client/app/core/overlay_place.h"

namespace korvo::app {

// Menu pick names.
constexpr int kComputerHumanItem = 1;
constexpr int kHumanComputerItem = 2;
constexpr int kHumansItem = 3;
constexpr int kComputersItem = 4;
constexpr int kOptionsItem = 5;
constexpr int kExitItem = 6;
constexpr int kBackToGameItem = 7;
constexpr int kResignItem = 8;
constexpr int kFirstBlackLevelItem = 9;
constexpr int kFirstWhiteLevelItem = 15;
constexpr int kConfirmLevelsItem = 21;
constexpr int kBackItem = 22;
constexpr int kSize9Item = 23;
constexpr int kSize19Item = 24;
// 25 and 26: the scenes (scenes.h).
constexpr int kConfirmOptionsItem = 27;
constexpr int kOpponentItem = 28;
constexpr int kOpenItem = 29;
constexpr int kFolderItem = 30;  // the Open screen's typed folder: lists it
// An engine's levels 1 to 10, black's and white's.
constexpr int kFirstBlackEngineLevelItem = 31;
constexpr int kFirstWhiteEngineLevelItem = 41;
// The Open screen's files, a page at a time, and its page items.
constexpr int kFirstFileItem = 51;
constexpr int kPreviousFilesItem = 57;
constexpr int kNextFilesItem = 58;
// The options screen's steps of the time per move, and its cancel.
constexpr int kTimeDownItem = 59;
constexpr int kTimeUpItem = 60;
constexpr int kCancelOptionsItem = 61;
// The game screen after Options (kGameScreen), and the items of Options
// that lead to it. kSize9Item and kSize19Item choose its boards too.
constexpr int kSize13Item = 62;
constexpr int kGameItem = 63;
constexpr int kNoHandicapItem = 64;
constexpr int kFirstHandicapItem = 65;  // 2 stones; up to 9 at 72
constexpr int kFirstKomiItem = 73;      // labels::kKomiValues, 73 to 76
constexpr int kGameBackItem = 77;       // back to Options
// The game screen's clock rows: the kind (cycled), its numbers (one to
// three, chosen one at a time) and the steps of the number chosen.
constexpr int kClockKindItem = 78;
constexpr int kFirstClockFieldItem = 79;  // to 81
constexpr int kClockDownItem = 82;
constexpr int kClockUpItem = 83;
// 84 to 98 are left for the game screen's rows.
constexpr int kAdvisorItem = 99;  // the advisor row of the game screen
// The game menu's analysis of a finished or opened game.
constexpr int kAnalyseItem = 110;

constexpr float kHoverScale = 1.5f;
constexpr float kHoverMargin = 8;  // pixels kept clear at the window's sides

// The screen whose items are drawn.
int shownScreen(const ClientState& state);

// Centred items grow about their centre when hovered; left-anchored ones
// from their left end, right-anchored ones from their right end.
enum class Anchor : uint8_t { Centre, Left, Right };
enum class Tint : uint8_t { White, Red, Green };

// One text of a menu screen. x is the start of a centred or left-anchored
// item as drawn unhovered, and the start of a hovered right-anchored item.
struct MenuItem {
  int name = 0;  // 0 for labels that cannot be chosen
  const Label* text = nullptr;
  float x = 0;
  float y = 0;
  Anchor anchor = Anchor::Centre;
  Tint tint = Tint::White;
  float scale = 1.0f;
};

struct MenuItems {
  static constexpr size_t kCapacity = 32;
  std::array<MenuItem, kCapacity> items{};
  size_t count = 0;
};

// The items of the shown screen, in drawing order. Centred texts start at
// -12.5 per cell (times their scale); choices are green when current.
MenuItems menuItems(const ClientState& state);

// Where an item is drawn: translate to (x, y), then scale.
struct Placement {
  float x = 0;
  float y = 0;
  float scale = 1.0f;
};
// A hovered centred item grows by kHoverScale, or less when that would take
// it past the window's sides (the long game-mode items in a narrow window).
Placement placeItem(const MenuItem& item, int pickedName, float windowWidth);

// The current choice (a green item) is marked by more than its colour: a
// sign beside it, clear of the item hovered or not, that points at it
// (before it, or after a right-anchored item). None for other items.
struct ChosenMarker {
  const Label* text = nullptr;
  Placement at;
};
std::optional<ChosenMarker> chosenMarker(const MenuItem& item, float windowWidth);

// The room a text takes where it is placed, in menu units: the span its
// pen moves by, one cell high.
Rect textExtent(const Label& text, const Placement& at, const GlyphBox& glyph);

// The dark panel behind the shown screen's texts: every item as drawn and
// as hovered, and the options screen's time row, kPanelMargin around, kept
// within the window's width (in menu units). None for a screen of no items.
struct MenuPanel {
  bool shown = false;
  Rect units;
};
MenuPanel menuPanel(const ClientState& state, const MenuItems& items, float windowWidthUnits,
                    const GlyphBox& glyph);

// The rows of the game screen, one under the other: a heading at
// kHeadingX, then its choices. More rows go between kLastRowY and kBackY.
struct GameRows {
  static constexpr float kHeadingX = -350;
  static constexpr float kBoardY = -112;
  static constexpr float kHandicapY = -176;
  static constexpr float kKomiY = -240;
  static constexpr float kKomiHelpY = -280;
  static constexpr float kClockY = -336;
  static constexpr float kClockFieldsY = -392;
  static constexpr float kLastRowY = kClockFieldsY;
  // The advisor row, a little smaller, between the clock's and back.
  static constexpr float kAdvisorY = -428;
  static constexpr float kAdvisorScale = 0.75f;
  static constexpr float kBackY = -464;
};

// The time-limit row of the options screen: the minutes label with its
// "S ", then the time as the clock draws it, its colon 75 units after the
// label, so that 600 seconds read 10:00; the − and + items on either side.
// A time being typed shows in the time's place, ending where it ends.
struct TimeRow {
  static constexpr float kY = -352;
  static constexpr float kLabelX = -250;
  static constexpr float kSecondsEnd = 100;  // drawNumber at -25
};
// The signs typed so far and a cursor after them, ending at `end`.
ClockCells typedTimeCells(std::string_view typed, float end);
constexpr bool minutesLeadToTheColon(const Label& minutes) {
  return TimeRow::kLabelX + 25.0f * static_cast<float>(minutes.size()) + 75 == TimeRow::kSecondsEnd - 75;
}
static_assert(minutesLeadToTheColon(labels::kMinutes.portuguese) &&
                  minutesLeadToTheColon(labels::kMinutes.english),
              "the minutes label leads to the colon");

}  // namespace korvo::app
