// Walking and aiming: the facing bands and the rest pose of the stick schemes, walking forwards and
// backwards, aiming at a touch in the touch scheme, and the HUD that stays the right way round
// while the soldier is mirrored.
#include <cmath>
#include <limits>

#include "game/player/AimingRotation.h"
#include "soldier_fixture.h"

namespace soldiertest {
namespace {

class Movement : public SoldierScene {
 protected:
  float pivotAngle() { return movement->rotateObject->transform().angle(); }
  bool facesRight() { return soldier->transform().localScale().x > 0; }
  void faceLeft() {
    aim(-1, 0.2f);
    frames(1);
    ASSERT_FALSE(movement->direction);
  }
};

constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

struct AimRow {
  const char* what;
  bool startRight;
  float h, v;
  bool endRight;
  float pivot;  // the pivot's world angle about z once settled (kAny: not checked)
};

const AimRow kAimTable[] = {
    {"released, facing right: rest pose", true, 0, 0, true, 78},
    {"released, facing left: rest pose", false, 0, 0, false, -78},
    {"exactly to the right counts as released", true, 1, 0, true, 78},
    {"straight up turns him right", false, 0, 1, true, 90 + 82},
    {"up and back past 100 degrees turns him left", true, std::cos(110 * eng::kDeg2Rad), std::sin(110 * eng::kDeg2Rad),
     false, 110 + 100 - 360},
    {"straight down, facing right: no turn", true, 0, -1, true, -90 + 82},
    {"straight down, facing left: no turn", false, 0, -1, false, -90 + 100},
    {"just below straight ahead keeps him right", true, 1, -0.3f, true, kAny},
    {"exactly to the left turns no one", true, -1, 0, true, kAny},
    {"ahead and down to the left turns him left", true, -1, -0.5f, false, kAny},
};

TEST_F(Movement, StickAimingFacesAndRestsByTheBands) {
  start(0);
  for (const AimRow& row : kAimTable) {
    SCOPED_TRACE(row.what);
    if (row.startRight) {
      aim(1, 0.2f);
      frames(1);
    } else {
      faceLeft();
    }
    aim(row.h, row.v);
    frames(2);
    EXPECT_EQ(movement->direction, row.endRight);
    EXPECT_EQ(facesRight(), row.endRight) << "the mirror follows the facing";
    if (!std::isnan(row.pivot)) EXPECT_NEAR(eng::deltaAngleDeg(pivotAngle(), row.pivot), 0, 0.01f);
  }
}

TEST_F(Movement, ThePadAndTheMouseAimThroughTheSameStick) {
  start(0);
  // The pad's right stick, pointing up and back.
  input.padAxis(SDL_CONTROLLER_AXIS_RIGHTX, -0.4f);
  input.padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -0.9f);
  frames(2);
  EXPECT_FALSE(movement->direction);
  input.padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  input.padAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
  // The mouse: aims from the soldier's shoulder on the screen.
  const eng::Vec2 shoulder = camera->worldToScreen(movement->rotateObject->transform().position());
  input.pointerMove(eng::kMouseFinger, shoulder + eng::Vec2(300, -300), true);
  frames(2);
  EXPECT_TRUE(movement->direction);
  EXPECT_NEAR(movement->rotZ, 45, 1);
  EXPECT_NEAR(pin->Stick_dist, 0.5f * content::soldier::kStickRadius, 1) << "the aim rests at half the reach";
}

struct WalkRow {
  const char* what;
  bool facingRight;
  float move;
  float speedParam;
  bool backwards;
};

const WalkRow kWalkTable[] = {
    {"forwards, facing right", true, 0.5f, 0.5f, false},
    {"backwards, facing right", true, -0.5f, -0.5f, true},
    {"forwards, facing left", false, -0.5f, 0.5f, false},
    {"backwards, facing left", false, 0.5f, -0.5f, true},
    {"standing", true, 0, 0, false},
};

TEST_F(Movement, WalkingAgainstTheFacingIsSlowerAndPlaysBackwards) {
  start(0);
  eng::Animator* anim = soldier->getComponent<eng::Animator>();
  auto* body = soldier->getComponent<eng::Rigidbody2D>();
  for (const WalkRow& row : kWalkTable) {
    SCOPED_TRACE(row.what);
    if (row.facingRight) {
      aim(1, 0.2f);
      frames(1);
    } else {
      faceLeft();
    }
    walk(row.move);
    frames(1);
    const float speed = row.backwards ? movement->m_ReverseMaxSpeed : movement->m_MaxSpeed;
    EXPECT_NEAR(body->velocity().x, speed * row.move, 1e-4f);
    EXPECT_NEAR(anim->getFloat("Speed"), row.speedParam, 1e-6f);
  }
  walk(0);
}

TEST_F(Movement, TheTouchSchemeAimsAtTheLastTouchAfterTheFingerLifts) {
  start(1);
  // The stick does not aim in this scheme: a touch to his left turns him left.
  const eng::Vec3 shoulder = movement->rotateObject->transform().position();
  const eng::Vec2 left = camera->worldToScreen(shoulder + eng::Vec3(-3, 0.5f, 0));
  input.pointerDown(2, left);
  frames(2);
  input.pointerUp(2, left);
  frames(1);
  ASSERT_FALSE(movement->direction);

  const eng::Vec2 right = camera->worldToScreen(shoulder + eng::Vec3(3, 1.5f, 0));
  input.pointerDown(2, right);
  frames(2);
  EXPECT_TRUE(movement->Touchfield->Pressed);
  EXPECT_TRUE(movement->direction) << "a touch to his right turns him right";
  input.pointerUp(2, right);
  frames(3);
  EXPECT_FALSE(movement->Touchfield->Pressed);
  EXPECT_TRUE(movement->direction);
  // Still aiming at the lifted touch: the vector from the touch to the pivot, turned by -12.
  const eng::Vec3 p = movement->rotateObject->transform().position();
  const eng::Vec3 t = camera->screenToWorld(right);
  const float look = std::atan2(p.y - t.y, p.x - t.x) * eng::kRad2Deg - 90 - 12;
  EXPECT_NEAR(eng::deltaAngleDeg(pivotAngle(), look), 0, 0.5f);
}

TEST_F(Movement, BeforeTheFirstTouchTheTouchSchemeAimsAhead) {
  start(1);
  frames(3);
  EXPECT_TRUE(movement->direction);
  EXPECT_NEAR(eng::deltaAngleDeg(pivotAngle(), 78), 0, 3) << "level, not at a corner of the screen";
}

// Kept across a scene load, he aims through the next scene's camera.
TEST_F(Movement, AfterTheCameraIsReplacedTheTouchSchemeAimsThroughTheNewOne) {
  start(1);
  eng::destroy(camera->object());
  frames(1);
  eng::Object* cam = eng::Object::create("Next Main Camera");
  cam->setTag(game::Tags::MainCamera);
  camera = cam->addComponent<eng::Camera>();
  camera->orthographicSize = 4.5f;
  cam->transform().setPosition(eng::Vec3(0, 2, -10));
  const eng::Vec2 left = camera->worldToScreen(movement->rotateObject->transform().position() + eng::Vec3(-3, 0.5f, 0));
  input.pointerDown(2, left);
  frames(2);
  input.pointerUp(2, left);
  EXPECT_EQ(movement->mainCam.get(), camera);
  EXPECT_FALSE(movement->direction);
}

TEST_F(Movement, TheHudStaysTheRightWayRoundWhileHeIsMirrored) {
  start(0);
  eng::Object* reload = control("Reload_Button");
  eng::Vec2 before, after;
  ASSERT_TRUE(ui.screenCenter(reload, before));
  faceLeft();
  frames(1);
  ASSERT_TRUE(ui.screenCenter(reload, after));
  EXPECT_LT(glm::distance(before, after), 0.5f);
  EXPECT_GT(hudChild("Controls_Canvas")->transform().lossyScale().x, 0);
  EXPECT_FALSE(hudChild("Controls_Canvas")->transform().mirrored());
  EXPECT_FALSE(soldier->findChild("Health_Bar/Health_Canvas")->transform().mirrored());
  // And a touch on it still presses the button under the finger.
  press(reload);
  frames(1);
  EXPECT_TRUE(controls->Reloading);
  release(reload);
  frames(1);
  EXPECT_FALSE(controls->Reloading);
}

// The mouse form of the rule, on an object of its own: 60 degrees of offset facing right, 120 facing
// left, and its own mirror when the pointer crosses over.
TEST_F(Movement, AimingRotationTurnsItsObjectToThePointerAndMirrorsIt) {
  eng::Object* turret = eng::Object::create("Turret");
  turret->transform().setPosition(eng::Vec3(0, 2, 0));
  eng::Object* barrel = eng::Object::create("Barrel", turret);
  auto* aiming = turret->addComponent<game::AimingRotation>();
  aiming->rotateObject = barrel;
  struct Row {
    eng::Vec3 pointer;
    bool right;
    float barrelAngle;
  };
  const Row rows[] = {{{3, 5, 0}, true, 45 + 60}, {{-3, 2 - 3 * std::sqrt(3.0f), 0}, false, -120 + 120},
                      {{0, -1, 0}, false, -90 + 120}, {{3, 2.5f, 0}, true, kAny}};
  for (const Row& row : rows) {
    input.pointerMove(eng::kMouseFinger, camera->worldToScreen(row.pointer), true);
    frames(2);
    EXPECT_EQ(aiming->direction, row.right);
    EXPECT_EQ(turret->transform().localScale().x > 0, row.right);
    if (!std::isnan(row.barrelAngle))
      EXPECT_NEAR(eng::deltaAngleDeg(barrel->transform().angle(), row.barrelAngle), 0, 0.5f);
  }
}

}  // namespace
}  // namespace soldiertest
