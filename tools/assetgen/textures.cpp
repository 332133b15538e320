/*
 * Paints the generated surface textures pixel by pixel and hands each back as a Picture by value.
 * A painter first sets its base pixels from noise mixed between two or more colours, then lays
 * bars, discs or mist over them; the order matters, because the base pass overwrites pixels while
 * the later shapes cover what is there. The board top and the ceiling start from the shared wood
 * painter. Nothing is kept between calls and the seeds are passed in or fixed, so equal arguments
 * give equal pixels. Where noise is given a period, it equals the span sampled across the picture,
 * which lets opposite edges meet.
 */
#include "tools/assetgen/textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assetgen/noise.h"

namespace korvo::assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Rounds down rather than towards zero, so negative input wraps as well: -0.25 gives 0.75.
float fract(float v) { return v - std::floor(v); }

Rgba rgb(float r, float g, float b) { return {r, g, b, 1}; }

// Star-point positions (0-based line indices) of an N-line board.
std::vector<int> starLines(int lines) {
  if (lines == 9) return {2, 4, 6};
  if (lines == 13) return {3, 6, 9};
  // Sizes other than 9 and 13 all take the 19-line points.
  return {3, 9, 15};
}

}  // namespace

// The grain runs along x. A whole number for `rings` keeps the ring phase continuous from the
// bottom edge to the top; a fractional one would leave a seam when the texture repeats.
Picture woodTexture(int size, Rgba light, Rgba dark, uint32_t seed, float rings, float lines) {
  Picture p(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
      // Long, gently bending growth rings across v; the bend changes slowly
      // along the grain (u) so the lines stay straight-looking.
      const float bend = fractalNoise(u * 2, v * 3, seed, 3, 2, 3) * 0.9f;
      const float ring = fract(v * rings + bend);
      // Late wood darkens towards each ring line, which is thin and sharp.
      const float late = ring * ring * ring;
      // A narrow bell curve: 1 at ring = 0.97, about 0.02 at 0.90, and cut off abruptly where the
      // ring wraps to 0.
      const float line = std::exp(-std::pow((ring - 0.97f) / 0.035f, 2.0f));
      // 192 noise cells across the grain against 4 along it stretch the noise into thin streaks.
      const float fibre = fractalNoise(u * 4, v * 192, seed + 7, 2, 4, 192);
      const float cloud = fractalNoise(u * 3, v * 3, seed + 3, 3, 3, 3);
      // Without `lines` the terms add up to at most 0.74, so the clamp only matters once `lines`
      // exceeds 0.26.
      const float t =
          std::clamp(0.08f + 0.30f * late + lines * line + 0.14f * fibre + 0.22f * cloud, 0.0f, 1.0f);
      p.at(x, y) = mix(light, dark, t);
    }
  }
  return p;
}

// Centres a square grid covering `gridFraction` of the side. With size 1024, fraction 0.9 and 19
// lines, span is 921.6 and both start and step are 51.2. `lines` must be at least 2, since the
// step divides by lines - 1.
Picture boardTopTexture(int size, int lines, float gridFraction) {
  // Faint ring lines, so the grain never reads as an extra grid line.
  Picture p = woodTexture(size, rgb(0.95f, 0.79f, 0.50f), rgb(0.76f, 0.55f, 0.28f), 11, 22.0f, 0.12f);
  const Rgba ink = {0.09f, 0.06f, 0.03f, 0.9f};
  const float span = gridFraction * size;
  const float start = (size - span) / 2;
  const float step = span / static_cast<float>(lines - 1);
  // Half the line width in pixels. The lines also run this far past the outer crossings, so the
  // grid's corners come out square.
  const float half = 0.6f;
  for (int i = 0; i < lines; ++i) {
    const float at = start + step * i;
    p.fillRect(at - half, start - half, at + half, start + span + half, ink);
    p.fillRect(start - half, at - half, start + span + half, at + half, ink);
  }
  for (int sx : starLines(lines)) {
    for (int sy : starLines(lines)) {
      // Below 19 x 19 the corners' points and the centre only.
      const int centre = (lines - 1) / 2;
      // Drops points where just one coordinate is central. On 9 lines, (2, 4) goes while (2, 2)
      // and (4, 4) stay, leaving five of the nine.
      if (lines < 19 && (sx == centre) != (sy == centre)) continue;
      p.fillDisc(start + step * sx, start + step * sy, std::max(2.0f, step * 0.1f), ink);
    }
  }
  return p;
}

Picture tatamiTexture(int size) {
  Picture p(size, size);
  const Rgba straw = rgb(0.78f, 0.72f, 0.46f), strawDark = rgb(0.62f, 0.56f, 0.32f);
  const Rgba border = rgb(0.16f, 0.20f, 0.14f);
  // The borders lie at low and high x, so the mat's long sides run along y.
  const float edge = size * 0.03f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Woven rushes: fine stripes across the mat, with a slow colour drift.
      const float weave = 0.5f + 0.5f * std::sin(static_cast<float>(y) * kPi * 2 / 3.0f);
      const float drift =
          fractalNoise(static_cast<float>(x) / size * 8, static_cast<float>(y) / size * 8, 21, 4, 8, 8);
      // Halving x makes each fibre two pixels long and one high, lying along the stripes.
      const float fibre = hashUnit(x / 2, y, 5);
      Rgba c =
          mix(straw, strawDark, std::clamp(0.2f + 0.35f * weave + 0.3f * drift + 0.15f * fibre, 0.0f, 1.0f));
      // Cloth borders along the two long sides.
      if (x < edge || x >= size - edge) {
        // Replaces the straw colour outright; only the brightness varies, between 0.85 and 1.
        const float thread = 0.85f + 0.15f * hashUnit(x, y / 2, 9);
        c = {border.r * thread, border.g * thread, border.b * thread, 1};
      }
      p.at(x, y) = c;
    }
  }
  return p;
}

Picture shojiTexture(int size) {
  Picture p(size, size);
  const Rgba paper = rgb(0.96f, 0.92f, 0.82f), shade = rgb(0.88f, 0.82f, 0.70f);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float fibres =
          fractalNoise(static_cast<float>(x) / size * 32, static_cast<float>(y) / size * 32, 31, 3, 32, 32);
      p.at(x, y) = mix(paper, shade, fibres * 0.6f);
    }
  }
  const Rgba frame = rgb(0.30f, 0.19f, 0.10f);
  const float bar = size / 64.0f;
  // The first and last bars are centred on the picture's edges, so half of each falls outside;
  // adjoining copies complete them to full width. The same holds for the horizontal bars below.
  for (int i = 0; i <= 4; ++i) {
    const float at = size * i / 4.0f;
    p.fillRect(at - bar, 0, at + bar, static_cast<float>(size), frame);
  }
  for (int i = 0; i <= 6; ++i) {
    const float at = size * i / 6.0f;
    p.fillRect(0, at - bar, static_cast<float>(size), at + bar, frame);
  }
  return p;
}

Picture ceilingTexture(int size) {
  // Five whole rings keep the wood tileable, and the joints drawn next run along its grain,
  // marking off four boards.
  Picture p = woodTexture(size, rgb(0.62f, 0.42f, 0.24f), rgb(0.40f, 0.25f, 0.13f), 41, 5.0f);
  const Rgba joint = rgb(0.18f, 0.10f, 0.05f);
  for (int i = 0; i <= 4; ++i) {
    const float at = size * i / 4.0f;
    p.fillRect(0, at - 1.5f, static_cast<float>(size), at + 1.5f, joint);
  }
  return p;
}

Picture lanternPaperTexture(int size) {
  Picture p(size, size);
  const Rgba paper = rgb(1.0f, 0.93f, 0.78f), shade = rgb(0.90f, 0.80f, 0.60f);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float fibres =
          fractalNoise(static_cast<float>(x) / size * 16, static_cast<float>(y) / size * 16, 51, 4, 16, 16);
      Rgba c = mix(paper, shade, fibres);
      // Thin paper: the flame behind it shows through, thicker fibres less.
      c.a = 0.55f + 0.2f * fibres;
      p.at(x, y) = c;
    }
  }
  const Rgba rib = rgb(0.45f, 0.30f, 0.16f);
  // Starts at 1 and stops at 3, so no rib lies on the top or bottom edge.
  for (int i = 1; i < 4; ++i) {
    const float at = size * i / 4.0f;
    p.fillRect(0, at - 1, static_cast<float>(size), at + 1, rib);
  }
  return p;
}

// Variant 0 paints the mountains and any other value the pine and cranes. Leaf and grain scale
// both axes by the height, so the sheets stay square on a wide picture.
Picture screenPainting(int width, int height, int variant) {
  Picture p(width, height);
  const Rgba gold = rgb(0.86f, 0.70f, 0.36f), goldDark = rgb(0.72f, 0.55f, 0.25f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Gold leaf laid in square sheets.
      const int sheet = static_cast<int>(static_cast<float>(x) / height * 6) * 31 +
                        static_cast<int>(static_cast<float>(y) / height * 6);
      // The row part of `sheet` stays between 0 and 5, below the column factor 31, so no two
      // sheets share a hash input.
      const float leaf = hashUnit(sheet, 3, 61);
      const float grain =
          fractalNoise(static_cast<float>(x) / height * 20, static_cast<float>(y) / height * 20, 63, 3);
      p.at(x, y) = mix(gold, goldDark, 0.25f * leaf + 0.35f * grain);
    }
  }
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (variant == 0) {
    // Layered mountains under a red sun.
    p.fillDisc(w * 0.72f, h * 0.28f, h * 0.11f, rgb(0.75f, 0.16f, 0.10f));
    const Rgba ranges[3] = {rgb(0.42f, 0.48f, 0.46f), rgb(0.26f, 0.34f, 0.32f), rgb(0.14f, 0.20f, 0.18f)};
    // Painted from back to front: bases sit at 0.50, 0.63 and 0.76 of the height, and each darker
    // range covers the foot of the one before.
    for (int layer = 0; layer < 3; ++layer) {
      const float base = h * (0.50f + 0.13f * layer);
      for (int x = 0; x < width; ++x) {
        const float fx = static_cast<float>(x) / w;
        const float ridge = base -
                            h * (0.10f + 0.05f * layer) *
                                (0.6f * std::sin(fx * kPi * (3 + layer) + layer) +
                                 0.4f * std::sin(fx * kPi * 7.3f + 2 * layer) + 0.8f) -
                            h * 0.08f * fractalNoise(fx * 12, static_cast<float>(layer), 65, 3);
        p.fillRect(static_cast<float>(x), ridge, static_cast<float>(x + 1), h, ranges[layer]);
      }
    }
    // Mist band.
    for (int y = 0; y < height; ++y) {
      // Strongest at 0.70 of the height and down to about 0.37 of that at 0.75. It is blended
      // after the ranges so that it veils them.
      const float t = std::exp(-std::pow((static_cast<float>(y) / h - 0.70f) / 0.05f, 2.0f));
      for (int x = 0; x < width; ++x) p.blend(x, y, rgb(0.95f, 0.90f, 0.78f), 0.55f * t);
    }
  } else {
    // Pine branches and flying cranes.
    const Rgba bark = rgb(0.22f, 0.14f, 0.08f), needles = rgb(0.12f, 0.30f, 0.16f);
    // Overlapping discs form one branch that climbs to the right while its radius shrinks from
    // 0.035 to about 0.015 of the height.
    for (int i = 0; i < 400; ++i) {
      const float t = static_cast<float>(i) / 400;
      const float x = w * (0.05f + 0.55f * t), y = h * (0.95f - 0.55f * t + 0.08f * std::sin(t * 9));
      p.fillDisc(x, y, h * (0.035f - 0.02f * t), bark);
    }
    for (int c = 0; c < 9; ++c) {
      const float cx = w * (0.12f + 0.06f * c + 0.04f * hashUnit(c, 1, 67)), cy = h * (0.80f - 0.06f * c);
      for (int k = 0; k < 14; ++k) {
        // Sweeps from 18 to 162 degrees, so each tuft is an arch with its open side down.
        const float a = kPi * (0.1f + 0.8f * k / 13.0f);
        p.fillDisc(cx + std::cos(a) * h * 0.08f, cy - std::sin(a) * h * 0.05f, h * 0.025f, needles);
      }
    }
    for (int bird = 0; bird < 3; ++bird) {
      const float bx = w * (0.62f + 0.12f * bird), by = h * (0.25f + 0.08f * bird);
      const float s = h * 0.05f;
      // The wings are a chain of discs. Since y grows downwards, subtracting |t| lifts the tips,
      // and the radius falls from 0.216 s in the middle to 0.036 s there.
      for (int k = -10; k <= 10; ++k) {
        const float t = static_cast<float>(k) / 10;
        p.fillDisc(bx + t * s * 2.2f, by - std::abs(t) * s * 0.8f, s * 0.18f * (1.2f - std::abs(t)),
                   rgb(0.97f, 0.96f, 0.92f));
      }
      p.fillDisc(bx + s * 0.4f, by + s * 0.1f, s * 0.25f, rgb(0.97f, 0.96f, 0.92f));
      p.fillDisc(bx + s * 0.75f, by, s * 0.12f, rgb(0.75f, 0.12f, 0.10f));
    }
  }
  return p;
}

Picture robeTexture(int size) {
  Picture p(size, size);
  const Rgba indigo = rgb(0.16f, 0.18f, 0.34f), deep = rgb(0.08f, 0.09f, 0.20f);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Repeats every four pixels along x + y, giving diagonal threads.
      const float weave = 0.5f + 0.5f * std::sin(static_cast<float>(x + y) * kPi / 2);
      const float folds =
          fractalNoise(static_cast<float>(x) / size * 6, static_cast<float>(y) / size * 2, 71, 3, 6, 2);
      p.at(x, y) = mix(indigo, deep, 0.15f * weave + 0.7f * folds);
    }
  }
  return p;
}

// A longitude-latitude map: the noise wraps in u, where the left and right edges meet on the
// sphere, but has no period in v, because the poles never join.
Picture earthTexture(int width, int height) {
  Picture p(width, height);
  for (int y = 0; y < height; ++y) {
    const float v = static_cast<float>(y) / height;
    const float lat = std::abs((v - 0.5f) * 180.0f);
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / width;
      // Continents: stretched noise, cut at a sea level that leaves about
      // a third of the surface dry.
      const float relief = (fractalNoise(u * 5, v * 2.5f, 81, 6, 5, 0) - 0.5f) * 2.4f + 0.5f;
      // The ice edge wanders between 72 and 82 degrees.
      const float ice = 72.0f + 10.0f * fractalNoise(u * 16, v * 4, 89, 3, 16, 0);
      Rgba c;
      // Tested before relief, so the caps cover land and sea alike.
      if (lat > ice) {
        c = rgb(0.92f, 0.95f, 0.98f);
      } else if (relief > 0.56f) {
        // Desert peaks at 24 degrees of latitude and fades out at 10 and 38, broken up by noise.
        const float dry = std::clamp(1.0f - std::abs(lat - 24.0f) / 14.0f, 0.0f, 1.0f) *
                          fractalNoise(u * 12, v * 6, 83, 3, 12, 0) * 1.6f;
        const Rgba forest = rgb(0.16f, 0.36f, 0.12f), plain = rgb(0.42f, 0.50f, 0.24f),
                   desert = rgb(0.76f, 0.64f, 0.42f);
        c = mix(mix(forest, plain, std::clamp((relief - 0.56f) * 4, 0.0f, 1.0f)), desert,
                std::clamp(dry, 0.0f, 1.0f));
        // Fades land to grey over the last 10 degrees before the ice; 4 degrees short of it the
        // mix is 0.6.
        if (lat > ice - 10) c = mix(c, rgb(0.55f, 0.55f, 0.50f), (lat - ice + 10) / 10);
      } else {
        c = mix(rgb(0.02f, 0.08f, 0.30f), rgb(0.07f, 0.30f, 0.55f),
                std::clamp((relief - 0.30f) * 3.5f, 0.0f, 1.0f));
      }
      // The sine shifts whole rows sideways, which bends the clouds without breaking the wrap in
      // u.
      const float cloud = fractalNoise(u * 8 + 0.3f * std::sin(v * 20), v * 6, 87, 5, 8, 0);
      // Cover starts at noise 0.55 and is capped at 0.75, so the ground still shows through.
      p.at(x, y) = mix(c, rgb(1, 1, 1), std::clamp((cloud - 0.55f) * 3.0f, 0.0f, 0.75f));
    }
  }
  return p;
}

Picture moonTexture(int width, int height) {
  Picture p(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / width, v = static_cast<float>(y) / height;
      const float maria = fractalNoise(u * 4, v * 2, 91, 5, 4, 0);
      const float grit = hashUnit(x, y, 93);
      const float g = 0.62f - 0.25f * std::clamp((maria - 0.5f) * 4, 0.0f, 1.0f) + 0.06f * grit;
      p.at(x, y) = rgb(g, g, g * 0.98f);
    }
  }
  // Craters: a dark floor with a bright rim on one side.
  for (int c = 0; c < 90; ++c) {
    // Keeps centres between 0.22 and 0.78 of the height, away from the poles, where the map's rows
    // shrink and would squeeze the discs.
    const float cx = hashUnit(c, 0, 95) * width, cy = (0.22f + 0.56f * hashUnit(c, 1, 95)) * height;
    // Cubing favours small craters: on a 512-wide map radii run from 2 to 12, yet a hash of 0.5
    // gives only 3.25.
    const float r = (2 + 10 * std::pow(hashUnit(c, 2, 95), 3.0f)) * width / 512;
    // The bright disc must come first: the dark floor then hides all but a crescent at the lower
    // right.
    p.fillDisc(cx + r * 0.15f, cy + r * 0.15f, r * 1.1f, {0.85f, 0.85f, 0.83f, 0.5f});
    p.fillDisc(cx, cy, r, {0.35f, 0.35f, 0.34f, 0.6f});
  }
  return p;
}

}  // namespace korvo::assetgen
