#include "game/player/PlayerMovement.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/Roster.h"
#include "game/player/FixedTouchField.h"
#include "game/player/Game_Settings.h"
#include "game/player/PlayerInput.h"

namespace game {

namespace {

constexpr eng::AnimParam kSpeed{"Speed"};

bool inOpen(float v, float lo, float hi) { return v > lo && v < hi; }

// Aims up to 100 degrees, or slightly below straight ahead: the soldier faces right.
bool rightBand(float rotZ) { return inOpen(rotZ, 0, 100) || inOpen(rotZ, -90, 0); }
bool leftBand(float rotZ) { return inOpen(rotZ, 100, 180) || inOpen(rotZ, -180, -90); }

eng::Vec3 normalized(eng::Vec3 v) {
  const float len = glm::length(v);
  return len > 0.00001f ? v / len : eng::Vec3(0);
}

}  // namespace

void PlayerMovement::onCreate() {
  m_Anim = getComponent<eng::Animator>();
  m_Rigidbody2D = getComponent<eng::Rigidbody2D>();
  direction = true;
  m_Grounded = true;
  PI = getComponent<PlayerInput>();
  // The pointer stays visible: on a desktop it is the aim and it presses the interface.
}

void PlayerMovement::onStart() {
  if (eng::Object* cam = FindWithTag(Tags::MainCamera)) mainCam = cam->getComponent<eng::Camera>();
  Touchfield = FindWithTag<FixedTouchField>(Tags::Touch_Field);
  // Until the first touch the touch scheme aims straight ahead, not at a corner of the screen.
  FixedTouchField* field = Touchfield.get();
  eng::Camera* cam = mainCam.get();
  eng::Object* pivot = rotateObject.get();
  if (field && cam && pivot && field->PointerOld == eng::Vec2(0))
    field->PointerOld = cam->worldToScreen(pivot->transform().position() + eng::Vec3(3, 0, 0));
  // The field's own canvas is hidden; the field goes on taking touches.
  if (field)
    if (eng::Canvas* c = field->object()->getComponentInParent<eng::Canvas>()) c->setEnabled(false);
}

void PlayerMovement::update() {
  // Kept across scene loads, the soldier outlives the camera he found: take the new scene's.
  if (!mainCam)
    if (eng::Object* cam = FindWithTag(Tags::MainCamera)) mainCam = cam->getComponent<eng::Camera>();
  tellInputWhereTheShooterIs();
  const int scheme = Game_Settings::Scheme();
  if (scheme == 0 || scheme == 2)
    aimWithStick();
  else if (scheme == 1)
    aimWithTouch();
}

// The mouse aims from the soldier's shoulder on the screen.
void PlayerMovement::tellInputWhereTheShooterIs() {
  eng::Camera* cam = mainCam.get();
  eng::Object* pivot = rotateObject.get();
  if (!cam || !pivot) return;
  object()->engine().subsystem<eng::Input>().setAimOrigin(cam->worldToScreen(pivot->transform().position()));
}

void PlayerMovement::aimWithStick() {
  rotationOffset_Left = 82;
  rotationOffset_Right = 100;
  const eng::Input& in = object()->engine().subsystem<eng::Input>();
  difference = normalized(eng::Vec3(in.getAxis("Horizontal_Aim"), in.getAxis("Vertical_Aim"), 0));
  difference_x = difference.x;
  difference_y = difference.y;
  rotZ = std::atan2(difference.y, difference.x) * eng::kRad2Deg;
  rotationOffset = direction ? rotationOffset_Left : rotationOffset_Right;
  eng::Object* pivot = rotateObject.get();
  if (pivot) pivot->transform().setEulerAngles(eng::Vec3(difference.y, difference.x, rotZ + rotationOffset));
  if (rightBand(rotZ) && !direction) {
    Flip();
    direction = true;
  }
  if (leftBand(rotZ) && direction) {
    Flip();
    direction = false;
  }
  if (rotZ == 0) {
    rotZ = direction ? kRestAngle : -kRestAngle;
    if (pivot) pivot->transform().setEulerAngles(eng::Vec3(difference.y, difference.x, rotZ));
  }
}

void PlayerMovement::aimWithTouch() {
  rotationOffset_Left = -12;
  rotationOffset_Right = 12;
  eng::Camera* cam = mainCam.get();
  FixedTouchField* field = Touchfield.get();
  eng::Object* pivot = rotateObject.get();
  if (!cam || !field || !pivot) return;
  mousePos = cam->screenToWorld(field->PointerOld);
  mousePos.z = 0;
  const eng::Vec3 p = pivot->transform().position();
  difference_x = p.x - mousePos.x;
  difference_y = p.y - mousePos.y;
  // The pivot's up axis points from the touch to the soldier, turned by last frame's offset.
  const eng::Vec2 up(difference_x, difference_y);
  const float look = glm::length(up) > 0.00001f ? std::atan2(up.y, up.x) * eng::kRad2Deg - 90 : 0;
  pivot->transform().setAngle(look + static_cast<float>(rotationOffset));
  rotZ = std::atan2(difference_y, difference_x) * eng::kRad2Deg;
  rotationOffset = direction ? rotationOffset_Left : rotationOffset_Right;
  if (rightBand(rotZ) && direction) {
    Flip();
    direction = false;
  }
  if (leftBand(rotZ) && !direction) {
    Flip();
    direction = true;
  }
}

void PlayerMovement::Move(float _move, bool /*_jump*/) {
  if (!m_Grounded && !m_AirControl) return;
  eng::Animator* anim = m_Anim.get();
  eng::Rigidbody2D* body = m_Rigidbody2D.get();
  const float vy = body ? body->velocity().y : 0;
  if (anim) anim->setFloat(kSpeed, std::fabs(_move));
  if (body) body->setVelocity(eng::Vec2(m_MaxSpeed * _move, vy));
  const bool backwards = (_move > 0 && !direction) || (_move < 0 && direction);
  if (backwards) {
    if (anim) anim->setFloat(kSpeed, -std::fabs(_move));
    if (body) body->setVelocity(eng::Vec2(m_ReverseMaxSpeed * _move, vy));
  }
}

void PlayerMovement::Flip() {
  eng::Vec3 s = transform().localScale();
  s.x = -s.x;
  transform().setLocalScale(s);
}

}  // namespace game
