// Feeds arbitrary bytes to the TGA decoder: it must fail or fill exactly
// width x height RGBA pixels, never read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "client/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvo::render::Image image;
  const bool ok = image.decodeTga(data, size).ok;
  if (ok != !image.empty() || image.pixels().size() != std::size_t{image.width()} * image.height() * 4) {
    std::abort();
  }
  return 0;
}
