#pragma once
// Puts the follow camera's target ("Camera_Follow", a child of the soldier) ahead of the soldier,
// so he stands in the view's left or right part and the view shows what he walks towards: in the
// wave level always towards the side the zombies come from, in the base towards where he faces.
// The offset is a share of the view's width, so every screen shape shows him at the same place;
// it eases over about half a second when he turns, and the target stays where the view can follow
// it inside the camera's bounds. One per scene, on its camera rig.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace game {

class PlayerMovement;

class Camera_LookAhead : public eng::Component {
 public:
  // How far ahead of the soldier the view's centre sits, as a share of the view's width (0.2: he
  // stands at 30 % of the width from the edge behind him).
  float aheadShare = 0.2f;
  // The side the view looks to: +1 right, -1 left, 0 the way the soldier faces.
  int dangerSide = 0;
  // Smoothing time of a turn: about half a second from one side to the other, without a jerk.
  float turnSmoothing = 0.18f;

  // The offset now (world units along x, from the soldier).
  float offset() const { return offset_; }
  // Where the target wants to be for a soldier at x facing `facingRight` with a view of half width
  // `halfWidth` (before easing and bounds).
  float wantedOffset(bool facingRight, float halfWidth) const;

  void update() override;

 private:
  bool find();
  eng::Ref<eng::Transform> target_;
  eng::Ref<PlayerMovement> movement_;
  std::vector<eng::Bounds2D> areas_;
  float offset_ = 0;
  eng::Vec3 velocity_{0, 0, 0};
  bool placed_ = false;
};

}  // namespace game
