/*
 * Checks a camera's pose, held as a position and the vectors direction, up and right, against
 * values worked out by hand. Turns act on the vectors and moves shift the position along them, so
 * the tests for moves turn the camera first. Three flags decide which turns act and which vectors
 * follow, while saving and restoring concern the pose alone. Each test builds its own cameras, so
 * no order between tests matters.
 */
#include "client/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvo::render {
namespace {

using Vec3 = Camera::Vec3;

// A tolerance of 0 demands equal components, which suits vectors that a call must leave untouched.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-6f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST(CameraTurns, FromTheResetPose) {
  struct Case {
    const char* what;
    void (Camera::*turn)(float);
    float degrees;
    Vec3 direction;
    Vec3 up;
    Vec3 right;
  };
  // The sine and cosine of 45 degrees, about 0.7071.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      // Positive yaw turns left; right follows as direction x up.
      {"yaw 90", &Camera::yaw, 90, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {"yaw -45", &Camera::yaw, -45, {h, 0, -h}, {0, 1, 0}, {h, 0, h}},
      // Positive pitch turns up; up follows as right x direction.
      {"pitch 90", &Camera::pitch, 90, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"pitch -45", &Camera::pitch, -45, {0, -h, -h}, {0, h, -h}, {1, 0, 0}},
      // Roll turns right towards up.
      {"roll 90", &Camera::roll, 90, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera camera;
    camera.setPosition(1, 2, 3);
    (camera.*c.turn)(c.degrees);
    expectNear(camera.direction(), c.direction);
    expectNear(camera.up(), c.up);
    expectNear(camera.right(), c.right);
    expectNear(camera.position(), {1, 2, 3}, 0);
  }
}

TEST(CameraTurns, FlagsSwitchTurnsAndFollowing) {
  Camera noTurns;
  // The arguments are, in order, up follows, turns enabled and right follows.
  noTurns.setFlags(true, false, true);
  noTurns.yaw(30);
  noTurns.pitch(30);
  expectNear(noTurns.direction(), {0, 0, -1}, 0);
  expectNear(noTurns.right(), {1, 0, 0}, 0);

  Camera noRoll;
  noRoll.setFlags(true, true, false);
  // Clearing the right-follows flag also switches roll off.
  noRoll.roll(30);
  expectNear(noRoll.right(), {1, 0, 0}, 0);
  expectNear(noRoll.up(), {0, 1, 0}, 0);
  // Without rightFollows a yaw leaves right as it was.
  noRoll.yaw(90);
  expectNear(noRoll.direction(), {-1, 0, 0});
  expectNear(noRoll.right(), {1, 0, 0}, 0);

  Camera fixedUp;
  fixedUp.setFlags(false, true, true);
  fixedUp.pitch(45);
  expectNear(fixedUp.up(), {0, 1, 0}, 0);
}

TEST(CameraTurns, DegenerateDirectionBecomesZero) {
  // Nothing saved yet: restoring gives all-zero vectors, the degenerate case.
  for (void (Camera::*turn)(float) : {&Camera::yaw, &Camera::pitch}) {
    Camera camera;
    camera.restore();
    (camera.*turn)(30);
    // A NaN equals nothing, so this comparison also fails if a turn divides by the zero length.
    EXPECT_EQ(camera.direction(), (Vec3{0, 0, 0}));
  }
  Camera rolled;
  rolled.restore();
  rolled.roll(30);
  EXPECT_EQ(rolled.right(), (Vec3{0, 0, 0}));
}

TEST(CameraMoves, AlongEachAxis) {
  Camera camera;
  camera.yaw(90);  // direction -x, right -z, up +y
  camera.moveForward(2);
  expectNear(camera.position(), {-2, 0, 0});
  // From (-2, 0, 0), one back gives x = -1, three up and one down give y = 2, and a net three
  // along right, which is -z, gives z = -3.
  camera.moveBackward(1);
  camera.moveUp(3);
  camera.moveDown(1);
  camera.moveRight(4);
  camera.moveLeft(1);
  expectNear(camera.position(), {-1, 2, -3});
}

TEST(CameraSave, RestoreBringsBackThePoseButNotTheFlags) {
  Camera camera;
  camera.setPosition(1, 2, 3);
  camera.yaw(20);
  camera.roll(10);
  camera.save();
  // The copy holds the exact floats to come back, so the comparisons below need no tolerance.
  const Camera saved = camera;
  camera.pitch(40);
  camera.moveForward(5);
  camera.setFlags(false, false, false);
  camera.restore();
  EXPECT_EQ(camera.position(), saved.position());
  EXPECT_EQ(camera.direction(), saved.direction());
  EXPECT_EQ(camera.up(), saved.up());
  EXPECT_EQ(camera.right(), saved.right());
  EXPECT_FALSE(camera.upFollows());
  EXPECT_FALSE(camera.turnEnabled());
  EXPECT_FALSE(camera.rightFollows());
}

TEST(CameraBoardView, LooksStraightDownWithWorldXAsUp) {
  Camera camera;
  camera.moveForward(7);
  resetToBoardView(camera);
  expectNear(camera.position(), {0, 2.5f, 0}, 0);
  expectNear(camera.direction(), {0, -1, 0}, 1e-6f);
  expectNear(camera.right(), {0, 0, -1}, 1e-6f);
  expectNear(camera.up(), {0, 1, 0}, 0);
  // Up is parallel to the direction here and could not orient a view, so world x stands in for it.
  EXPECT_EQ(camera.lookAtUp(), (Vec3{1, 0, 0}));

  // An up vector clearly apart from the direction is handed on unchanged.
  Camera tilted;
  tilted.pitch(-60);
  EXPECT_EQ(tilted.lookAtUp(), tilted.up());
}

}  // namespace
}  // namespace korvo::render
