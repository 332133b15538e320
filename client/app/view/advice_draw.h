#pragma once
// The advisor on the board: each point's owner as a small tinted square,
// the stones it reckons dead as ghosts, and the hint's stones, pulsing.

namespace korvo::app {

struct BoardMarks;
struct Client;
struct StoneFrame;

// The territory of the analysis shown, into the marks of the still part.
void setTerritoryMarks(const Client& c, BoardMarks& marks);
// `frame` as drawn: while the territory shows, its stones at rest that
// the advisor reckons dead become ghosts. The result lives until the next
// call.
const StoneFrame& stonesAsShown(const Client& c, const StoneFrame& frame);
// The squares of `marks.owners`, over the board, blended; part of the
// still picture, after the board.
void drawTerritory(const BoardMarks& marks, int n);
// The hint's stones in the colour to move, if they show; they pulse.
void drawHintStones(Client& c);

}  // namespace korvo::app
