// Compares two binary PPM pictures of the same size, as the frame benchmark
// saves them. Prints how many pixels differ, by how much at most, and how
// many by more than `level` in some channel; exits 0 when at most
// `fraction` of the pixels differ by more than `level` (both 0 by default:
// the pictures must be equal), 1 when they do not, 2 on a bad file.
//
// Usage: korvo_picture_compare before.ppm after.ppm [level fraction]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// "P6", width, height, 255, one whitespace byte, then the pixels.
bool readPpm(const char* path, Picture& p) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int largest = 0;
  if (!(in >> magic >> p.width >> p.height >> largest) || magic != "P6" || largest != 255 || p.width <= 0 ||
      p.height <= 0)
    return false;
  in.get();
  p.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return p.rgb.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: korvo_picture_compare before.ppm after.ppm [level fraction]\n");
    return 2;
  }
  Picture a, b;
  if (!readPpm(argv[1], a) || !readPpm(argv[2], b) || a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "korvo_picture_compare: %s and %s are not two PPM pictures of one size\n", argv[1],
                 argv[2]);
    return 2;
  }
  const int level = argc == 5 ? std::atoi(argv[3]) : 0;
  const double fraction = argc == 5 ? std::atof(argv[4]) : 0.0;
  size_t differing = 0, beyond = 0;
  int largest = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    int pixel = 0;
    for (size_t k = 0; k < 3; ++k) pixel = std::max(pixel, std::abs(int{a.rgb[i + k]} - int{b.rgb[i + k]}));
    differing += pixel > 0 ? 1 : 0;
    beyond += pixel > level ? 1 : 0;
    largest = std::max(largest, pixel);
  }
  const double pixels = static_cast<double>(a.width) * a.height;
  std::printf("%zu pixels differ (%.3f%%), by %d at most; %zu (%.3f%%) by more than %d\n", differing,
              100.0 * static_cast<double>(differing) / pixels, largest, beyond,
              100.0 * static_cast<double>(beyond) / pixels, level);
  return static_cast<double>(beyond) <= fraction * pixels ? 0 : 1;
}
