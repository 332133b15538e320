/*
 * Hands free heap pages back under glibc and does nothing elsewhere.
 */
#include "server/net/platform_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace korvo {

void devolve_memoria_livre() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace korvo
