#pragma once
// What a move is, numbered as requests, replies and the server's store
// carry it.

namespace korvo::go {

enum MoveKind : int { kStoneMove = 1, kPassMove = 2, kResignMove = 3 };

}  // namespace korvo::go
