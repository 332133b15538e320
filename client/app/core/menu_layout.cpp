/*
 * Works out which texts a menu screen shows and where each one is drawn. menuItems asks
 * shownScreen for the screen and lets Builder append its items in drawing order; placeItem then
 * turns an item into a position and scale that depend on the pick name under the pointer.
 * chosenMarker and menuPanel call placeItem for both the still and the hovered form, so neither
 * the sign beside a choice nor the panel shifts as the pointer moves. Items hold the addresses of
 * their labels, so a label must outlive the list that names it.
 */
#include "client/app/core/menu_layout.h"

#include <algorithm>
#include <string>

#include "client/app/core/game_choice.h"
#include "client/app/core/messages.h"
#include "go/handicap.h"

namespace korvo::app {

namespace {

// Half the advance of one cell at scale 1. A cell is 25 units, so a text of 4 cells centred on 0
// starts at -50 and ends at 50.
constexpr float kHalfAdvance = 12.5f;

constexpr Message kClockRefused{"Recusado, fora de ", "Refused, out of "};

// What the keys do for the clock's number chosen, or its refusal with the
// range; none while no number is chosen.
const Label* clockHelp(const ClientState& state) {
  const ClockEditing& editing = state.clockEditing;
  const ClockFields fields = fieldsOf(state.clock.kind);
  // A negative field means that no number is chosen. The second test also turns away an index past
  // the current kind's fields, such as 2 for a kind with two numbers.
  if (editing.field < 0 || static_cast<size_t>(editing.field) >= fields.count) return nullptr;
  if (editing.refused) {
    const ClockField f = fields.fields[static_cast<size_t>(editing.field)];
    return &keptMenuLabel(std::string(kClockRefused.current()) + rangeText(f, state.clock.kind));
  }
  return &(editing.entry.typing() ? labels::kTimeTyping : labels::kClockHelp).current();
}

// Level rows, one under the other, and the rows of back and confirm.
constexpr std::array<float, 6> kLevelRows = {-128, -170, -212, -254, -296, -338};
constexpr float kBackY = -416;
constexpr float kConfirmY = -464;
constexpr float kLevelLeftX = -337.5f;  // black's levels, both-level screen
constexpr float kLevelRightX = 87.5f;   // white's levels, hovered start
// More levels than Korvo's six share the rows' height, drawn smaller.
constexpr float kLevelTop = -128;
constexpr float kLevelBottom = -338;
constexpr float kManyLevelsScale = 0.7f;
constexpr float kOpponentY = -424;
// The title menu's seven items, evenly from the first row to the last.
constexpr float kMainTop = -128;
constexpr float kMainBottom = -448;
// Takes i from 0 to 6, a step of about 53.3 units: row 0 is at -128, row 3 at -288 and row 6 at
// -448.
constexpr float mainRow(int i) { return kMainTop + (kMainBottom - kMainTop) * static_cast<float>(i) / 6; }
// The Open screen: its folder row and hint under the heading, the files on
// the level rows, the page items beside each other above back.
constexpr float kFolderY = -64;
constexpr float kHintY = -96;
constexpr float kHintScale = 0.6f;
constexpr float kPageItemsY = -400;
constexpr float kPageItemsGap = 25;
// The options screen's time block, and its confirm and cancel side by side.
constexpr float kTimeHeadingY = -304;
constexpr float kTimeDownX = -312.5f;
constexpr float kTimeUpX = 125;
constexpr float kTimeHelpY = -384;
// Confirm still lies over the title menu's exit, where the settling of a
// double-click is tested; cancel beside it, hovered within the window.
constexpr float kConfirmEnd = 50;
constexpr float kCancelX = 75;

// Green does more than colour the item: chosenMarker gives its sign to green items and to no
// others.
Tint choice(bool current) { return current ? Tint::Green : Tint::Red; }

// Appends items to a list the caller owns. Only the address of each label is stored, so a
// temporary Label must not be passed. Name 0 makes a text that cannot be picked.
class Builder {
 public:
  explicit Builder(MenuItems& out) : m_out(out) {}

  void centred(int name, const Label& text, float y, Tint tint = Tint::White, float scale = 1.0f) {
    const float x = -kHalfAdvance * static_cast<float>(text.size()) * scale;
    add(MenuItem{name, &text, x, y, Anchor::Centre, tint, scale});
  }
  void at(int name, const Label& text, float x, float y, Anchor anchor = Anchor::Left,
          Tint tint = Tint::White, float scale = 1.0f) {
    add(MenuItem{name, &text, x, y, anchor, tint, scale});
  }

  // The levels of one colour: centred, or anchored at x. Korvo's six, or
  // as many as the engine chosen has.
  void levels(const ClientState& state, int colour, Anchor anchor, float x) {
    const bool korvo = state.opponent == kKorvoOpponent;
    const int count =
        korvo ? kKorvoLevels : std::min(state.opponentLevels, static_cast<int>(labels::kEngineLevels.size()));
    // Each colour has separate names for Korvo and for an engine, so the pick name alone tells
    // them apart: black's third Korvo level is 11, white's third engine level 43.
    const int firstName = korvo
                              ? (colour == kBlack ? kFirstBlackLevelItem : kFirstWhiteLevelItem)
                              : (colour == kBlack ? kFirstBlackEngineLevelItem : kFirstWhiteEngineLevelItem);
    // Levels count from 1 while i counts from 0, hence i + 1 below. An engine level stored above
    // count marks the highest one shown: 9 with a 5-level engine turns level 5 green.
    const int current = korvo ? state.computerLevel[colour] : std::min(state.engineLevel[colour], count);
    const bool many = count > static_cast<int>(kLevelRows.size());
    const float scale = many ? kManyLevelsScale : 1.0f;
    for (int i = 0; i < count; ++i) {
      const Label& text =
          korvo ? labels::kLevels[static_cast<size_t>(i)] : labels::kEngineLevels[static_cast<size_t>(i)];
      // Here many means at least 7 levels, so the divisor is never 0, and kLevelRows is indexed
      // only when its six rows suffice. Of ten levels, the one with i = 3 lies at -128 - 210 * 3 /
      // 9 = -198.
      const float y = many ? kLevelTop + (kLevelBottom - kLevelTop) * static_cast<float>(i) /
                                             static_cast<float>(count - 1)
                           : kLevelRows[static_cast<size_t>(i)];
      const Tint tint = current == i + 1 ? Tint::Green : Tint::Red;
      if (anchor == Anchor::Centre) {
        centred(firstName + i, text, y, tint, scale);
      } else {
        at(firstName + i, text, x, y, anchor, tint, scale);
      }
    }
  }

  // The Open screen's rows: the folder typed, then the page of files.
  void openScreen(const FileChoice& files) {
    centred(0, labels::kOpen, 0);
    centred(kFolderItem, files.folderRow, kFolderY);
    centred(0, labels::kFolderHint, kHintY, Tint::White, kHintScale);
    if (!files.readable) {
      centred(0, labels::kUnreadableFolder, kLevelRows[0], Tint::Red);
    } else if (files.names.empty()) {
      centred(0, labels::kNoFiles, kLevelRows[0], Tint::Red);
    }
    // Six rows give the names 51 to 56. One more would run into kPreviousFilesItem, which is 57.
    for (size_t row = 0; row < files.names.size() && row < kLevelRows.size(); ++row)
      centred(kFirstFileItem + static_cast<int>(row), files.names[row], kLevelRows[row]);
    if (files.hasPreviousPage())
      at(kPreviousFilesItem, labels::kPreviousFiles,
         -kPageItemsGap - kHalfAdvance * 2 * static_cast<float>(labels::kPreviousFiles.size()), kPageItemsY,
         Anchor::Right, Tint::Red);
    if (files.hasNextPage())
      at(kNextFilesItem, labels::kNextFiles, kPageItemsGap, kPageItemsY, Anchor::Left, Tint::Red);
    centred(kBackItem, labels::kBack, kConfirmY, Tint::Red);
  }

  // A right-anchored item whose right end is at `end`.
  void endingAt(int name, const Label& text, float end, float y, Tint tint) {
    // placeItem keeps the right end of a right-anchored item fixed, so x is found from the hovered
    // width, 37.5 per cell. With end 50 and 4 cells x is -100: hovered the text spans -100 to 50,
    // still it spans -50 to 50.
    at(name, text, end - kHoverScale * 2 * kHalfAdvance * static_cast<float>(text.size()), y, Anchor::Right,
       tint);
  }

  // The board, handicap and komi rows, and back to Options.
  void gameScreen(const ClientState& state) {
    using R = GameRows;
    centred(0, labels::kGameHeading, 0);
    at(0, labels::kBoardHeading, R::kHeadingX, R::kBoardY);
    constexpr float kBoardX[] = {-75, 0, 100};
    // The pick names of the boards are not consecutive (23, 62, 24), so they are listed. This
    // array, kBoardX and boards all follow the order of kBoardSizes, and a size added there needs
    // an entry in each.
    constexpr int kBoardItems[] = {kSize9Item, kSize13Item, kSize19Item};
    const Label* const boards[] = {&labels::kBoard9.current(), &labels::kBoard13.current(),
                                   &labels::kBoard19.current()};
    for (size_t i = 0; i < kBoardSizes.size(); ++i)
      at(kBoardItems[i], *boards[i], kBoardX[i], R::kBoardY, Anchor::Left,
         choice(state.boardSize == kBoardSizes[i]));
    at(0, labels::kHandicapHeading, R::kHeadingX, R::kHandicapY);
    at(kNoHandicapItem, labels::kNoHandicap, -100, R::kHandicapY, Anchor::Left, choice(state.handicap == 0));
    // The row ends at the board's own maximum. Names, labels and places all count from
    // kMinHandicap: 5 stones give i = 3, name 68 and x = 175.
    const int most = go::maxHandicap(state.boardSize);
    for (int stones = go::kMinHandicap; stones <= most; ++stones) {
      const int i = stones - go::kMinHandicap;
      at(kFirstHandicapItem + i, labels::kHandicapStones[static_cast<size_t>(i)],
         40 + 45 * static_cast<float>(i), R::kHandicapY, Anchor::Left, choice(state.handicap == stones));
    }
    at(0, labels::kKomiHeading, R::kHeadingX, R::kKomiY);
    bool usual = false;
    for (size_t i = 0; i < kKomiChoices.size(); ++i) {
      const bool chosen = state.komiHalfPoints == kKomiChoices[i];
      usual = usual || chosen;
      at(kFirstKomiItem + static_cast<int>(i), labels::kKomiValues[i], -200 + 100 * static_cast<float>(i),
         R::kKomiY, Anchor::Left, choice(chosen));
    }
    // A komi typed, or the one chosen when it is none of the usual ones.
    constexpr float kTypedX = 225;
    if (state.komiEntry.typing()) {
      at(0, typedKomiLabel(state.komiEntry.text()), kTypedX, R::kKomiY, Anchor::Left,
         state.komiRefused ? Tint::Red : Tint::White);
    } else if (!usual) {
      at(0, komiLabel(state.komiHalfPoints), kTypedX, R::kKomiY, Anchor::Left, Tint::Green);
    }
    const Label& help = state.komiRefused          ? labels::kKomiRefused.current()
                        : state.komiEntry.typing() ? labels::kKomiTyping.current()
                                                   : labels::kKomiHelp.current();
    clockRows(state);
    // The clock's number chosen says what its keys do in the same place.
    const Label* clock = clockHelp(state);
    // Text and colour must come from the same source: with a clock number chosen, a komi refusal
    // must not redden the clock's help.
    const bool refused = clock ? state.clockEditing.refused : state.komiRefused;
    centred(0, clock ? *clock : help, R::kKomiHelpY, refused ? Tint::Red : Tint::White, kHintScale);
    if (state.advisorRow != nullptr)
      centred(kAdvisorItem, *state.advisorRow, R::kAdvisorY, Tint::White, R::kAdvisorScale);
    centred(kGameBackItem, labels::kBack, R::kBackY, Tint::Red);
  }

  // The clock's kind, then its numbers with the steps before them.
  void clockRows(const ClientState& state) {
    using R = GameRows;
    const ClockChoice& clock = state.clock;
    const ClockEditing& editing = state.clockEditing;
    at(0, labels::kClockHeading, R::kHeadingX, R::kClockY);
    // A kind missing from kClockKinds yields size(), which the remainder below turns into 0, so
    // the label lookup stays in range.
    const size_t kind = static_cast<size_t>(std::find(kClockKinds.begin(), kClockKinds.end(), clock.kind) -
                                            kClockKinds.begin());
    // One item that goes to the next kind: white, as the opponent's row.
    at(kClockKindItem, labels::kClockKinds[kind % kClockKinds.size()].current(), -100, R::kClockY,
       Anchor::Left, Tint::White);
    const ClockFields fields = fieldsOf(clock.kind);
    if (fields.count == 0) return;
    at(kClockDownItem, labels::kStepDown, R::kHeadingX, R::kClockFieldsY, Anchor::Left, Tint::Red);
    at(kClockUpItem, labels::kStepUp, R::kHeadingX + 50, R::kClockFieldsY, Anchor::Left, Tint::Red);
    // "10:00 + 5 x 0:30", "10:00 + 25 / 10:00", "10:00 + 0:10".
    const char* const between[] = {" + ", clock.kind == ClockKind::Canadian ? " / " : " x "};
    // A running pen position, moved on by 25 units per cell. A first value of 5 cells ends at
    // -100, the 3-cell sign takes it to -25, and the second value starts there. The later values
    // therefore shift as a typed one grows.
    float x = -225;
    for (size_t i = 0; i < fields.count; ++i) {
      if (i > 0) {
        const Label& sign = keptMenuLabel(between[i - 1]);
        at(0, sign, x, R::kClockFieldsY, Anchor::Left, Tint::White);
        x += 2 * kHalfAdvance * static_cast<float>(sign.size());
      }
      const bool chosen = editing.field == static_cast<int>(i);
      const Label& value = chosen && editing.entry.typing()
                               ? keptMenuLabel(std::string(editing.entry.text()) + "_")
                               : keptMenuLabel(fieldText(fields.fields[i], valueOf(clock, fields.fields[i])));
      const Tint tint = chosen && editing.refused          ? Tint::Red
                        : chosen && editing.entry.typing() ? Tint::White
                                                           : choice(chosen);
      at(kFirstClockFieldItem + static_cast<int>(i), value, x, R::kClockFieldsY, Anchor::Left, tint);
      x += 2 * kHalfAdvance * static_cast<float>(value.size());
    }
  }

  void backAndConfirm() {
    centred(kBackItem, labels::kBack, kBackY, Tint::Red);
    centred(kConfirmLevelsItem, labels::kConfirm, kConfirmY, Tint::Red);
  }

 private:
  void add(const MenuItem& item) {
    if (m_out.count < m_out.items.size()) m_out.items[m_out.count++] = item;
  }

  MenuItems& m_out;
};

// The game chosen, in short, on two lines of Options: "19 X 19" (with
// "+2" for two handicap stones) and "KOMI 6.5".
const Label& boardSummary(const ClientState& state) {
  const std::string n = std::to_string(state.boardSize);
  std::string summary = n + " X " + n;
  if (state.handicap >= go::kMinHandicap) summary += " +" + std::to_string(state.handicap);
  return keptMenuLabel(summary);
}

const Label& komiSummary(const ClientState& state) {
  return keptMenuLabel("KOMI " + go::komiText(state.komiHalfPoints));
}

}  // namespace

int shownScreen(const ClientState& state) {
  // An opened game is continued through the level screens.
  const bool levels = state.menuScreen == kBlackLevelScreen || state.menuScreen == kWhiteLevelScreen ||
                      state.menuScreen == kBothLevelsScreen;
  // While a game is shown, menuScreen is ignored, so a value left at Options does not replace the
  // game menu. The one exception is an opened game on a level screen.
  if (showsGame(state.phase) && !(reviewing(state.phase) && levels)) return kInGameScreen;
  return state.menuScreen;
}

MenuItems menuItems(const ClientState& state) {
  MenuItems out;
  Builder b(out);
  switch (shownScreen(state)) {
    case kInGameScreen:
      if (reviewing(state.phase)) {
        // An opened game goes on from the position shown, in any mode.
        // The modes on the title menu's rows.
        b.centred(kComputerHumanItem, labels::kMode1, mainRow(0));
        b.centred(kHumanComputerItem, labels::kMode2, mainRow(1));
        b.centred(kHumansItem, labels::kMode3, mainRow(2));
        b.centred(kComputersItem, labels::kMode4, mainRow(3));
        if (state.analysisOffered) b.centred(kAnalyseItem, labels::kAnalyse, mainRow(4));
        b.centred(kBackToGameItem, labels::kBackToGame, -384);
        b.centred(kExitItem, labels::kExit, -448);
        break;
      }
      if (state.analysisOffered) b.centred(kAnalyseItem, labels::kAnalyse, -256);
      b.centred(kResignItem, labels::kResign, -320);
      b.centred(kBackToGameItem, labels::kBackToGame, -384);
      b.centred(kExitItem, labels::kExit, -448);
      break;
    case kMainScreen:
      b.centred(kComputerHumanItem, labels::kMode1, mainRow(0));
      b.centred(kHumanComputerItem, labels::kMode2, mainRow(1));
      b.centred(kHumansItem, labels::kMode3, mainRow(2));
      b.centred(kComputersItem, labels::kMode4, mainRow(3));
      b.centred(kOpenItem, labels::kOpen, mainRow(4));
      b.centred(kOptionsItem, labels::kOptions, mainRow(5));
      b.centred(kExitItem, labels::kExit, mainRow(6));
      break;
    case kOpenScreen: b.openScreen(state.files); break;
    case kBlackLevelScreen:
    case kWhiteLevelScreen: {
      const int colour = state.menuScreen == kBlackLevelScreen ? kBlack : kWhite;
      b.centred(0, labels::kComputerHeading, 0);
      b.centred(0, colour == kBlack ? labels::kBlack : labels::kWhite, -64);
      b.levels(state, colour, Anchor::Centre, 0);
      b.backAndConfirm();
      break;
    }
    case kBothLevelsScreen:
      b.centred(0, labels::kComputerHeading, 0);
      b.at(0, labels::kBlack, -312.5f, -64);
      b.at(0, labels::kWhite, 175, -64);
      b.centred(0, labels::kVersus, -256, Tint::White, kHoverScale);
      b.levels(state, kBlack, Anchor::Left, kLevelLeftX);
      b.levels(state, kWhite, Anchor::Right, kLevelRightX);
      b.backAndConfirm();
      break;
    case kOptionsScreen:
      b.centred(0, labels::kOptions, 0);
      b.at(0, labels::kGameHeading, -350, -128);
      b.at(0, labels::kSceneHeading, 150, -128);
      b.centred(0, labels::kTimeHeading, kTimeHeadingY);
      // The game chosen, in short; either line leads to the game screen.
      b.at(kGameItem, boardSummary(state), -287.5f, -192, Anchor::Left, Tint::Red);
      b.at(kGameItem, komiSummary(state), -287.5f, -256, Anchor::Left, Tint::Red);
      for (size_t i = 0; i < kScenes.size(); ++i) {
        const SceneInfo& scene = kScenes[i];
        b.at(scene.menuItem, scene.label, scene.itemX, scene.itemY, Anchor::Right,
             choice(state.scene == static_cast<int>(i)));
      }
      // The time itself is not an item, so the space between the two steps has no entry here and
      // menuPanel adds the row itself.
      b.at(kTimeDownItem, labels::kStepDown, kTimeDownX, TimeRow::kY);
      b.at(kTimeUpItem, labels::kStepUp, kTimeUpX, TimeRow::kY);
      b.centred(0, state.timeEntry.typing() ? labels::kTimeTyping : labels::kTimeHelp, kTimeHelpY,
                Tint::White, kHintScale);
      // opponentRow must point at a label by the time Options is laid out; unlike advisorRow, it
      // has no null case.
      b.centred(kOpponentItem, *state.opponentRow, kOpponentY);
      b.endingAt(kConfirmOptionsItem, labels::kConfirm, kConfirmEnd, kConfirmY, Tint::Red);
      b.at(kCancelOptionsItem, labels::kCancel, kCancelX, kConfirmY, Anchor::Left, Tint::Red);
      break;
    case kGameScreen: b.gameScreen(state); break;
    default: break;
  }
  return out;
}

ClockCells typedTimeCells(std::string_view typed, float end) {
  ClockCells out;
  // The extra cell is the cursor's, so the cursor and not the last digit ends at `end`: three
  // signs start four advances before it.
  float x = end - kGlyphAdvance * static_cast<float>(typed.size() + 1);
  const auto add = [&](char32_t sign) {
    out.cells[out.count++] = PlacedCell{static_cast<uint8_t>(render::glyphCell(sign)), x};
    x += kGlyphAdvance;
  };
  // One cell is held back for the cursor added after the loop, so the array cannot overflow.
  for (size_t i = 0; i < typed.size() && out.count + 1 < out.cells.size(); ++i)
    add(static_cast<char32_t>(typed[i]));
  add(U'_');
  return out;
}

Placement placeItem(const MenuItem& item, int pickedName, float windowWidth) {
  // Name 0 is ruled out first, since pickedName is also 0 when nothing is hovered and all plain
  // labels would otherwise grow.
  const bool hovered = item.name != 0 && item.name == pickedName;
  const float cells = item.text ? static_cast<float>(item.text->size()) : 0.0f;
  if (!hovered) {
    // The right end has to match the hovered one. Hovering adds kHoverScale - 1 = 0.5 of a 25-unit
    // cell per cell, which equals kHalfAdvance, so a change of kHoverScale needs this term changed
    // too. For x = -50 and 4 cells, the hovered text spans -50 to 100 and the still one 0 to 100.
    const float x = item.anchor == Anchor::Right ? item.x + kHalfAdvance * cells * item.scale : item.x;
    return Placement{x, item.y, item.scale};
  }
  if (item.anchor != Anchor::Centre) return Placement{item.x, item.y, item.scale * kHoverScale};
  float scale = item.scale * kHoverScale;
  // The scale at which the text just fills the window between its margins; an empty text skips the
  // division by 0. In a width of 1000, 30 cells give 984 / 750 = 1.31.
  const float widest = cells > 0 ? (windowWidth - 2 * kHoverMargin) / (2 * kHalfAdvance * cells) : scale;
  // Never below the still scale: 50 cells in a width of 1000 would give 0.79, and an item of scale
  // 1 keeps it instead of shrinking.
  scale = std::max(item.scale, std::min(scale, widest));
  return Placement{-kHalfAdvance * cells * scale, item.y, scale};
}

}  // namespace korvo::app

namespace korvo::app {

namespace {
constexpr int kNothingHovered = 0;
}  // namespace

std::optional<ChosenMarker> chosenMarker(const MenuItem& item, float windowWidth) {
  if (item.tint != Tint::Green || item.text == nullptr) return std::nullopt;
  // Taken at the still scale, so the sign keeps its size and place while the item grows.
  const float cell = 2 * kHalfAdvance * item.scale;
  const Placement still = placeItem(item, kNothingHovered, windowWidth);
  const Placement hovered = placeItem(item, item.name, windowWidth);
  if (item.anchor == Anchor::Right) {
    // The right end stays where it is, hovered or not.
    const float end = still.x + cell * static_cast<float>(item.text->size());
    return ChosenMarker{&labels::kChosenAfter.current(), Placement{end + cell / 2, item.y, item.scale}};
  }
  // A centred item starts further left when hovered, a left-anchored one does not move, so the
  // smaller start clears both. For 10 centred cells with room to grow it is -187.5 and the sign
  // starts at -225, which leaves half a cell after a one-cell sign.
  const float start = std::min(still.x, hovered.x);
  return ChosenMarker{&labels::kChosenBefore.current(), Placement{start - 1.5f * cell, item.y, item.scale}};
}

Rect textExtent(const Label& text, const Placement& at, const GlyphBox& glyph) {
  // The pen's span: the last cell's blank right margin is left out.
  const float width = glyph.advance * static_cast<float>(text.size());
  return Rect{at.x, at.y, at.x + width * at.scale, at.y + glyph.height * at.scale};
}

MenuPanel menuPanel(const ClientState& state, const MenuItems& items, float windowWidthUnits,
                    const GlyphBox& glyph) {
  MenuPanel panel;
  const auto add = [&panel](const Rect& r) {
    // The first rectangle replaces units instead of joining it, so the default Rect cannot stretch
    // the panel.
    panel.units = panel.shown ? panel.units.joined(r) : r;
    panel.shown = true;
  };
  for (size_t i = 0; i < items.count; ++i) {
    const MenuItem& item = items.items[i];
    if (item.text == nullptr) continue;
    add(textExtent(*item.text, placeItem(item, kNothingHovered, windowWidthUnits), glyph));
    // The hovered form is included for each pickable item, whatever is hovered now, so the panel's
    // size does not change with the pointer.
    if (item.name != 0) add(textExtent(*item.text, placeItem(item, item.name, windowWidthUnits), glyph));
    if (const auto marker = chosenMarker(item, windowWidthUnits))
      add(textExtent(*marker->text, marker->at, glyph));
  }
  if (shownScreen(state) == kOptionsScreen) {
    add(Rect{TimeRow::kLabelX, TimeRow::kY, TimeRow::kSecondsEnd, TimeRow::kY + glyph.height});
  }
  if (!panel.shown) return panel;
  panel.units = panel.units.grown(kPanelMargin);
  const float half = windowWidthUnits / 2;
  // Clipped after the margin is added, so the margin cannot pass the window's sides: a width of
  // 800 limits it to -400 and 400. The height is not limited.
  panel.units.left = std::max(panel.units.left, -half);
  panel.units.right = std::min(panel.units.right, half);
  return panel;
}

}  // namespace korvo::app
