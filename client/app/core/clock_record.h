#pragma once
// A game's clock in its file: TM (main time in seconds) and OT ("5x30
// byo-yomi", "25/600 Canadian", "Fischer 10") in the root, and after each
// move the mover's time left, BL or WL, with OB or OW (periods or stones
// left) in overtime. Only clocks that lose on time are written. GL-free.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "client/app/core/game_clock.h"
#include "sgf/game_record.h"

namespace korvo::app {

// OT's text for `control`: empty without overtime or increment.
std::string overtimeText(const TimeControl& control);

// The root's TM and OT for `control`, in place of any there.
void putClock(const TimeControl& control, std::vector<sgf::Property>& rootExtra);
// The time `left` of the colour that moved, in its move's properties.
void putTimeLeft(const TimeControl& control, sgf::Colour mover, const ClockReading& left,
                 std::vector<sgf::Property>& moveExtra);

// The clock a record gives: from TM with OT, absolute with TM alone; none
// without TM or with what cannot be read.
std::optional<TimeControl> clockOfRecord(const sgf::GameRecord& record);
// What `colour` has left after the first `moves` moves, from the last BL or
// WL (with OB or OW) among them; its starting time when none says.
ClockReading timeLeftInRecord(const sgf::GameRecord& record, size_t moves, sgf::Colour colour,
                              const TimeControl& control);

}  // namespace korvo::app
