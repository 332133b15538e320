#include "client/app/core/platform_memory.h"

#include <malloc.h>

namespace korvo::app {

namespace {

// Far above a frame's buffers, and a fixed limit, so the library no longer
// moves it as blocks come and go.
constexpr int kTrimThreshold = 64 * 1024 * 1024;
constexpr int kMapThreshold = 16 * 1024 * 1024;

}  // namespace

void keepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
}

}  // namespace korvo::app
