/*
 * Checks when a bounding sphere counts as outside the volume of a matrix, along with the matrix
 * product and the sphere helpers. The two builders supply the inputs: a projection used alone, or
 * multiplied on the right by a translation that acts as the modelview. Doubtful inputs, such as a
 * NaN entry or an empty sphere, have to come out as not outside.
 */
#include "client/render/view_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace korvo::render {
namespace {

// The perspective of a 90 degree field, square, near 0.1 and far 40,
// column-major as OpenGL builds it.
Matrix4 perspective90() {
  const float n = 0.1f, f = 40.0f;
  Matrix4 m{};
  // m[15] stays 0 and m[11] is -1, so w is -z. With both scales 1 the side planes are then |x| =
  // -z and |y| = -z: at z = -5 the field reaches 5 units each way.
  m[0] = 1;
  m[5] = 1;
  m[10] = (f + n) / (n - f);
  m[11] = -1;
  m[14] = 2 * f * n / (n - f);
  return m;
}

Matrix4 translation(float x, float y, float z) {
  Matrix4 m{};
  m[0] = m[5] = m[10] = m[15] = 1;
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

TEST(ViewVolume, SpheresAgainstThePlanesOfAPerspective) {
  struct Case {
    const char* what;
    BoundingSphere sphere;
    bool outside;
  };
  // At z = -5 a centre at x = -8 is 3 / sqrt(2), about 2.1, beyond the left plane, which is more
  // than the radius 1. At x = -5.5 it is only about 0.35 beyond, so part of the sphere is still in
  // view.
  const Case cases[] = {
      {"ahead", {{0, 0, -5}, 1}, false},
      {"behind the eye", {{0, 0, 5}, 1}, true},
      {"beyond the far plane", {{0, 0, -50}, 1}, true},
      {"wholly left of the field", {{-8, 0, -5}, 1}, true},
      {"across the left edge", {{-5.5f, 0, -5}, 1}, false},
      {"above the field", {{0, 9, -5}, 1}, true},
      {"around the eye", {{0, 0, 0}, 1}, false},
      {"nothing to bound", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(outsideViewVolume(perspective90(), c.sphere), c.outside);
  }
}

TEST(ViewVolume, TheModelviewPlacesTheSphere) {
  const BoundingSphere sphere{{0, 0, 5}, 1};
  // The shift by -10 takes z from 5, behind the eye, to -5, in front of it.
  EXPECT_FALSE(outsideViewVolume(multiply(perspective90(), translation(0, 0, -10)), sphere));
  EXPECT_TRUE(outsideViewVolume(multiply(perspective90(), translation(20, 0, -10)), sphere));
}

TEST(ViewVolume, AnUnusableMatrixHidesNothing) {
  Matrix4 broken = perspective90();
  broken[0] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(outsideViewVolume(broken, {{0, 0, -5}, 1}));
  // With a sound matrix this sphere would be outside on the right, so the NaN alone turns the
  // answer to false.
  EXPECT_FALSE(outsideViewVolume(broken, {{9, 0, -5}, 1}));
  EXPECT_FALSE(outsideViewVolume(Matrix4{}, {{0, 0, 5}, 1}));
}

TEST(BoundingSphere, HoldsTheBoxOfThePoints) {
  // The box runs from (0, 0, 0) to (2, 4, 0); the radius is half its diagonal, sqrt(1 + 4).
  const std::vector<float> points{0, 0, 0, 2, 0, 0, 0, 4, 0};
  const BoundingSphere s = boundingSphere(points);
  EXPECT_FLOAT_EQ(s.centre[0], 1);
  EXPECT_FLOAT_EQ(s.centre[1], 2);
  EXPECT_FLOAT_EQ(s.centre[2], 0);
  EXPECT_FLOAT_EQ(s.radius, std::sqrt(5.0f));
  EXPECT_TRUE(boundingSphere({}).empty());
}

TEST(BoundingSphere, EnclosingTwo) {
  const BoundingSphere a{{0, 0, 0}, 1};
  // On the x axis the two cover -1 to 5, hence centre 2 and radius 3.
  const BoundingSphere joined = enclose(a, {{4, 0, 0}, 1});
  EXPECT_FLOAT_EQ(joined.centre[0], 2);
  EXPECT_FLOAT_EQ(joined.radius, 3);
  const BoundingSphere big{{0, 0, 0}, 5};
  // A sphere already inside the other must not enlarge it, whichever argument it is.
  EXPECT_FLOAT_EQ(enclose(big, {{1, 0, 0}, 1}).radius, 5);
  EXPECT_FLOAT_EQ(enclose({{1, 0, 0}, 1}, big).radius, 5);
  EXPECT_FLOAT_EQ(enclose({}, a).radius, 1);
  EXPECT_FLOAT_EQ(enclose(a, {}).radius, 1);
}

TEST(Matrix4, ProductAppliesTheRightFactorFirst) {
  // Translate then scale by 2: the translation is scaled too.
  Matrix4 scale{};
  scale[0] = scale[5] = scale[10] = 2;
  scale[15] = 1;
  // With the factors swapped the offset would stay 1, 2, 3, so these entries tell the two orders
  // apart.
  const Matrix4 m = multiply(scale, translation(1, 2, 3));
  EXPECT_FLOAT_EQ(m[12], 2);
  EXPECT_FLOAT_EQ(m[13], 4);
  EXPECT_FLOAT_EQ(m[14], 6);
  EXPECT_FLOAT_EQ(m[0], 2);
  EXPECT_FLOAT_EQ(m[15], 1);
}

}  // namespace
}  // namespace korvo::render
