#pragma once
// Giving freed memory back to the system. The allocator keeps the pages of
// freed blocks for reuse; after a request that needed many of them the
// server hands them back, so one large request does not keep the process
// large for the rest of its life.

namespace korvo {

// Returns the free pages of the allocator's heap to the system.
void devolve_memoria_livre();

}  // namespace korvo
