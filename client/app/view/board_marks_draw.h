#pragma once
// The marks over the board: a dot on the top of the last move's stone and
// a square on the ko point, flat and unlit, part of the still picture.

namespace korvo::app {

struct Client;
struct BoardMarks;

void drawBoardMarks(Client& c, const BoardMarks& marks, int n);

}  // namespace korvo::app
