#pragma once

#include <array>

namespace korvo::render {

// A free camera: an eye point with view direction, up and right vectors,
// turned by yaw, pitch and roll in degrees. Only apply() touches OpenGL.
class Camera {
 public:
  using Vec3 = std::array<float, 3>;

  // Starts reset at the origin.
  Camera();

  // Direction (0, 0, -1), up (0, 1, 0), right (1, 0, 0), all flags on; the
  // position stays.
  void reset();
  void setPosition(float x, float y, float z);
  // upFollows: pitch and roll recompute up as right x direction.
  // turnEnabled: yaw and pitch act at all. rightFollows: roll acts at all,
  // and yaw recomputes right as direction x up.
  void setFlags(bool upFollows, bool turnEnabled, bool rightFollows);

  void moveForward(float d);
  void moveBackward(float d);
  void moveUp(float d);
  void moveDown(float d);
  void moveRight(float d);
  void moveLeft(float d);

  // A positive yaw turns the view to the left, a positive pitch upward.
  void yaw(float degrees);
  void pitch(float degrees);
  void roll(float degrees);

  // Copies position, direction, up and right aside and back; not the flags.
  void save();
  void restore();

  // Multiplies the current matrix by the look-at of the pose.
  void apply() const;

  // The up vector handed to the look-at: up itself, or world +x when up is
  // parallel to the view direction (looking straight down then shows +x at
  // the top of the screen).
  Vec3 lookAtUp() const;

  const Vec3& position() const { return m_position; }
  const Vec3& direction() const { return m_direction; }
  const Vec3& up() const { return m_up; }
  const Vec3& right() const { return m_right; }
  bool upFollows() const { return m_upFollows; }
  bool turnEnabled() const { return m_turnEnabled; }
  bool rightFollows() const { return m_rightFollows; }

 private:
  Vec3 m_position{0, 0, 0};
  Vec3 m_direction{0, 0, -1};
  Vec3 m_up{0, 1, 0};
  Vec3 m_right{1, 0, 0};
  std::array<float, 12> m_saved{};
  bool m_upFollows = true;
  bool m_turnEnabled = true;
  bool m_rightFollows = true;
};

// The client's start pose: straight down at the board from `height` (2.5
// unless the board asks for another), with up left alone by the turns.
constexpr float kBoardViewHeight = 2.5f;
void resetToBoardView(Camera& camera, float height = kBoardViewHeight);

}  // namespace korvo::render
