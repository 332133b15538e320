#pragma once
// How the C library hands memory back to the system.

namespace korvo::app {

// Keeps freed memory in the process instead of returning it at once. The
// software renderer allocates and frees megabytes of vertex buffers in
// every frame; returning them each time costs a page fault per page on
// the next frame, a third of the frame on a full board.
void keepFreedMemory();

}  // namespace korvo::app
