// The camera rig, the three parallax schemes, the particle attachments and the HUD helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/core.h"
#include "engine/physics/composite_collider2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_system.h"
#include "game/core/Roster.h"
#include "game/scenery/AttachGameObjectsToParticles.h"
#include "game/scenery/CameraController.h"
#include "game/scenery/Camera_Confiner_Assignment.h"
#include "game/scenery/Camera_Reset.h"
#include "game/scenery/FPSDisplay.h"
#include "game/scenery/Parallax.h"
#include "game/scenery/ParallaxBackground.h"
#include "game/scenery/ParallaxBackground_Default.h"
#include "game/scenery/ParallaxCamera.h"
#include "game/scenery/ParallaxLayer.h"
#include "game/ui/Application_Version.h"
#include "game/ui/Hyperlinks.h"
#include "game/ui/Objective_Pointer.h"
#include "game/ui/UIFollow.h"

namespace {

using eng::Object;
using eng::Vec3;

// Gives each test a running engine and a tagged main camera with an orthographic size of 5, which
// is half the height of the view. Objects are created without naming an engine, so the engine
// member has to exist before SetUp makes the camera. Tests add the rig or layer they need and then
// run frames, because components do their work inside the frame.
class Scenery : public ::testing::Test {
 protected:
  eng::Engine engine;
  Object* cam = nullptr;
  void SetUp() override {
    cam = Object::create("Main Camera");
    cam->setTag(game::Tags::MainCamera);
    cam->addComponent<eng::Camera>()->orthographicSize = 5;
  }
  void frames(int n) { engine.runFrames(n); }
  // Only x varies between calls, so a layer's shift can be worked out from the camera's x alone.
  void moveCamera(float x) { cam->transform().setPosition(Vec3(x, 0, -10)); }
};

// ---- camera controller ----

TEST_F(Scenery, TheCameraLooksAheadOfAMovingTargetAndEasesBackWhenItStops) {
  Object* target = Object::create("Target");
  auto* cc = cam->addComponent<game::CameraController>();
  cc->target = &target->transform();
  Object* box = Object::create("Box");
  // The box is far larger than any movement here, so its limits never affect the look-ahead.
  cc->boundBox = box->addComponent<eng::BoxCollider2D>(eng::Vec2(1000, 1000));
  // The target spends one frame at the origin, so that the step to 0.2 counts as movement.
  frames(1);
  target->transform().setPosition(Vec3(0.2f, 0, 0));
  frames(1);
  // The look-ahead jumps to its full 3 units in one frame, however short the target's step was.
  EXPECT_FLOAT_EQ(cc->m_LookAheadPos.x, 3);
  target->transform().setPosition(Vec3(-0.2f, 0, 0));
  frames(1);
  EXPECT_FLOAT_EQ(cc->m_LookAheadPos.x, -3) << "the other way";
  // The target now stands still: -3 plus 2 seconds at 0.5 a second gives -2. The tolerance covers
  // the odd frame at the end of the run.
  engine.runUntil(engine.time().time + 2);
  EXPECT_NEAR(cc->m_LookAheadPos.x, -2, 0.05f) << "0.5 units a second back towards zero";
}

TEST_F(Scenery, TheCameraKeepsTheViewInsideItsBox) {
  // A view 10 units wide (half width 5) in a box 20 wide: x stays in min + 5 .. max - 5.
  auto* camera = cam->getComponent<eng::Camera>();
  // Half the width is the orthographic size times the aspect ratio, so dividing 5 by the aspect
  // gives a half width of 5 on any screen shape.
  camera->orthographicSize = 5 / camera->aspect();
  Object* target = Object::create("Target");
  auto* cc = cam->addComponent<game::CameraController>();
  cc->target = &target->transform();
  // With so little damping the camera has settled well within the second that each case runs.
  cc->damping = 0.01f;
  Object* box = Object::create("Box");
  box->transform().setPosition(Vec3(10, 0, 0));
  // Centred on x = 10 and 20 wide, the box spans 0 to 20, which leaves the camera 5 to 15.
  cc->boundBox = box->addComponent<eng::BoxCollider2D>(eng::Vec2(20, 100));
  frames(1);
  EXPECT_NEAR(cc->halfWidth, 5, 1e-4f);
  // Box2D's bounds carry its polygon skin (0.01) on every side.
  struct Case {
    float target, x;
  } cases[] = {{-30, 5}, {45, 15}, {0, 5}};  // (in between, the look-ahead would still count)
  // A target at 0 is on the edge of the box, yet the camera stops at 5, because it is the view and
  // not the target that has to stay inside.
  for (const Case& c : cases) {
    target->transform().setPosition(Vec3(c.target, 0, 0));
    engine.runUntil(engine.time().time + 1);
    // The tolerance of 0.02 leaves room for the 0.01 skin on the bounds.
    EXPECT_NEAR(cam->transform().position().x, c.x, 0.02f) << "target at " << c.target;
  }
}

TEST_F(Scenery, TheFollowCameraGetsTheSceneAreaAndATargetOnlyWhenItHasNone) {
  Object* follow = Object::create("Follow Camera");
  follow->setTag(game::Tags::Follow_Camera);
  auto* fc = follow->addComponent<eng::FollowCamera>();
  Object* mine = Object::create("Mine");
  // The camera already has a target before the rig starts, so Camera_Reset has to leave it alone.
  // The tagged Camera Target is there as the candidate it must not pick.
  fc->follow = &mine->transform();
  Object* target = Object::create("Camera Target");
  target->setTag(game::Tags::Camera_Follow);
  Object* bound = Object::create("Bound");
  bound->setTag(game::Tags::Camera_Bound);
  auto* area = bound->addComponent<eng::CompositeCollider2D>();
  area->addBox({0, 0}, {40, 10});
  Object* rig = Object::create("Rig");
  rig->addComponent<game::Camera_Confiner_Assignment>();
  rig->addComponent<game::Camera_Reset>();
  frames(1);
  EXPECT_EQ(fc->confiner.boundingShape.get(), area);
  EXPECT_EQ(fc->follow.get(), &mine->transform()) << "a target it had is kept";
  // lookAt was empty from the start and stays so: when follow is already set, neither of the two
  // is filled in.
  EXPECT_EQ(fc->lookAt.get(), nullptr);

  fc->follow = nullptr;
  // A second Camera_Reset is made after follow was cleared, so that its first frame finds the
  // camera without a target. This time both follow and lookAt are set.
  Object::create("Rig 2")->addComponent<game::Camera_Reset>();
  frames(1);
  EXPECT_EQ(fc->follow.get(), &target->transform());
  EXPECT_EQ(fc->lookAt.get(), &target->transform());
}

// ---- parallax ----

TEST_F(Scenery, AnEndlessLayerStepsItsTileWhenTheCameraHasPassedIt) {
  Object* layer = Object::create("Layer");
  layer->addComponent<eng::SpriteRenderer>()->sprite = "scenery/city_far";  // 19.2 wide
  auto* p = layer->addComponent<game::Parallax>();
  p->parallexEffect = 0.5f;
  frames(1);
  ASSERT_NEAR(p->length, 19.2f, 1e-3f);
  // The measured width has been checked above; a round 20 makes the steps below easy to follow.
  p->length = 20;
  struct Step {
    float camera, startpos, x;
  } steps[] = {{10, 0, 5}, {39, 0, 19.5f}, {41, 20, 40.5f}, {-41, 0, -20.5f}, {-42, -20, -41}};
  // At a factor of 0.5 the camera gains half of its own travel on the layer. At 39 the gain is
  // 19.5, short of the length 20, so the origin stays at 0; at 41 it is 20.5 and the origin moves
  // to 20. At -41 the gain is -20.5, but one frame moves the origin by one length only, to 0, and
  // the next frame takes it to -20. The cases therefore depend on their order.
  for (const Step& s : steps) {
    moveCamera(s.camera);
    frames(1);
    EXPECT_FLOAT_EQ(p->startpos, s.startpos) << "camera at " << s.camera;
    // The layer is placed from the origin as it stood before this frame's step.
  }
}

TEST_F(Scenery, EventDrivenLayersMoveByTheirFactorOfTheCamerasStep) {
  cam->addComponent<game::ParallaxCamera>();
  Object* bg = Object::create("Background");
  Object* far = Object::create("Far", bg);
  far->addComponent<game::ParallaxLayer>()->parallaxFactor = 0.5f;
  // This child has no ParallaxLayer. It is left out of the list of layers but still takes up a
  // child index, which is why the layer after it is named Layer-2 and not Layer-1.
  Object::create("Plain", bg);
  Object* near = Object::create("Near", bg);
  near->addComponent<game::ParallaxLayer>()->parallaxFactor = 0.25f;
  auto* def = bg->addComponent<game::ParallaxBackground_Default>();
  // The background collects and renames its layers during this frame, while the camera is still at
  // x = 0. The later move to 1 is then a step of exactly one unit.
  frames(1);
  ASSERT_EQ(def->parallaxLayers.size(), 2u);
  EXPECT_EQ(far->name, "Layer-0");
  EXPECT_EQ(near->name, "Layer-2");
  moveCamera(1);
  frames(1);
  EXPECT_FLOAT_EQ(far->transform().localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(near->transform().localPosition().x, 0.25f);
  // A background that is gone no longer listens to the camera, which outlives it.
  eng::destroy(bg);
  // Destruction is carried out by the frame, so the camera's list of listeners is checked only
  // after it.
  frames(1);
  EXPECT_TRUE(cam->getComponent<game::ParallaxCamera>()->onCameraTranslate.empty());
  // Moving the camera once more would call into the destroyed background if a listener had been
  // left behind.
  moveCamera(2);
  frames(1);
}

TEST_F(Scenery, ACameraDeltaLayerSnapsByTheRemainderOfItsTexture) {
  Object* layer = Object::create("Layer");
  layer->addComponent<eng::SpriteRenderer>()->sprite = "scenery/clouds";
  auto* bg = layer->addComponent<game::ParallaxBackground>();
  // A multiplier of 0 keeps the layer still while the camera moves, so that only the snap can
  // change its position.
  bg->parallaxEffectMultiplier = {0, 0};
  bg->infiniteHorizontal = true;
  frames(1);
  // Set after the first frame, so that the size measured from the sprite at the start does not
  // replace it.
  bg->textureUnitSizeX = 10;
  moveCamera(12);
  frames(1);
  // The camera is 12 units from the layer, at least one texture of 10. The remainder of 12 by 10
  // is 2, so the layer lands at 12 + 2 = 14 and the pattern appears unbroken.
  EXPECT_FLOAT_EQ(layer->transform().position().x, 14) << "2 units right of the camera";
  bg->parallaxEffectMultiplier = {0.5f, 0};
  moveCamera(13);
  frames(1);
  // The camera moved by 1 and the layer by half of that, from 14 to 14.5. The distance is now 1.5,
  // less than one texture, so there is no snap.
  EXPECT_FLOAT_EQ(layer->transform().position().x, 14.5f);
}

TEST_F(Scenery, ParticlesCarryOneCopyEachAndSpareCopiesHide) {
  // The component refers to its prefab by name, so the template is registered under the same name
  // that m_Prefab is given below.
  eng::Templates::add("Spark_Light", [] { return Object::create("Spark_Light"); });
  Object* o = Object::create("Sparks");
  auto* ps = o->addComponent<eng::ParticleSystem>();
  ps->main.simulationSpace = eng::SimulationSpace::World;
  ps->main.maxParticles = 8;
  // With emission off, the particles are exactly those that the test sets.
  ps->emission.enabled = false;
  auto* attach = o->addComponent<game::AttachGameObjectsToParticles>();
  attach->m_Prefab = "Spark_Light";
  frames(1);
  std::vector<eng::Particle> five(5);
  // The long lifetime keeps particles from expiring between frames, and x equals the index, so
  // each copy can be matched to its particle.
  for (int i = 0; i < 5; ++i) five[i].position = Vec3(float(i), 1, 0), five[i].remainingLifetime = 100;
  ps->setParticles(five.data(), 5);
  frames(1);
  ASSERT_EQ(attach->m_Instances.size(), 5u);
  std::vector<eng::Particle> three(five.begin(), five.begin() + 3);
  ps->setParticles(three.data(), 3);
  frames(1);
  int shown = 0;
  // Counts the active copies: of the five made earlier, two have no particle now and are switched
  // off.
  for (auto& r : attach->m_Instances) shown += r->activeSelf();
  EXPECT_EQ(shown, 3);
  EXPECT_NEAR(attach->m_Instances[2]->transform().position().x, 2, 0.1f);
}

// ---- HUD helpers ----

TEST(HudHelpers, ThePointerTurnsTowardsItsTargetFromTheCamera) {
  // Angles run counterclockwise from the right, within 0 to 360, so straight down is 270 and not
  // -90. The depth of the camera plays no part.
  struct Case {
    Vec3 target, camera;
    float angle;
  } cases[] = {{{10, 0, 0}, {0, 0, -10}, 0},
               {{0, 10, 0}, {0, 0, -10}, 90},
               {{-10, 0, 0}, {0, 0, -10}, 180},
               {{0, -10, 0}, {0, 0, -10}, 270},
               {{5, 5, 0}, {5, 5, -10}, 0}};  // on the camera: no direction
  for (const Case& c : cases)
    EXPECT_NEAR(game::Objective_Pointer::AngleTo(c.target, c.camera), c.angle, 1e-3f)
        << c.target.x << "," << c.target.y;
}

TEST(HudHelpers, ThePointerMarksATargetOnScreenAndPointsFromTheEdgeToOneOffIt) {
  eng::Engine engine;
  auto& input = engine.subsystem<eng::Input>();
  input.setScreenSize(1920, 1080);
  auto& ui = engine.subsystem<eng::UiSystem>();
  Object* cam = Object::create("Main Camera");
  cam->setTag(game::Tags::MainCamera);
  cam->transform().setPosition(Vec3(0, 0, -10));
  cam->addComponent<eng::Camera>()->orthographicSize = 5;  // 108 pixels a unit at 1080 high
  eng::Canvas* canvas = eng::ui::makeCanvas("HUD");
  eng::RectTransform* holder = eng::ui::makeRect("Objective", canvas->object(), eng::Anchor::Stretch, {0, 0}, {0, 0});
  eng::Image* arrow = eng::ui::makeImage("Pointer", holder->object(), eng::Anchor::Center, {0, 0}, {80, 80}, "");
  // The component sits on the same object that it hides, so Show is called from outside to bring
  // the holder back.
  auto* pointer = holder->object()->addComponent<game::Objective_Pointer>();
  pointer->Text_Holder = eng::ui::makeText("Label", holder->object(), eng::Anchor::Top, {0, -60}, {400, 50}, "");
  engine.runFrames(1);
  EXPECT_FALSE(holder->object()->activeSelf()) << "hidden until shown";

  // Screen y grows downwards, so one unit up is 108 pixels less. Targets off the screen are held
  // 100 pixels from its edges, each axis on its own: (-30, 30) would lie far beyond both the left
  // and the top edge and ends at (100, 100), while the arrow keeps the true direction of 135
  // degrees. A target on the screen gets the cross, unrotated.
  struct Case {
    Vec3 target;
    const char* sprite;
    eng::Vec2 screen;  // where the pointer ends up
    float angle;
  } cases[] = {{{2, 1, 0}, "ui/pointer_cross", {960 + 216, 540 - 108}, 0},
               {{30, 0, 0}, "ui/pointer_arrow", {1820, 540}, 0},
               {{0, -20, 0}, "ui/pointer_arrow", {960, 980}, 270},
               {{-30, 30, 0}, "ui/pointer_arrow", {100, 100}, 135}};
  for (const Case& c : cases) {
    pointer->Show(c.target, "Supplies");
    engine.runFrames(2);
    SCOPED_TRACE(c.sprite);
    EXPECT_EQ(arrow->sprite, c.sprite);
    EXPECT_EQ(pointer->Text_Holder->text, "Supplies");
    const eng::Vec2 at = ui.screenRect(*arrow->getComponent<eng::RectTransform>()).center();
    EXPECT_NEAR(at.x, c.screen.x, 2.0f);
    EXPECT_NEAR(at.y, c.screen.y, 2.0f);
    // Adding 360 before taking the remainder turns an angle such as -90 into 270, the form used in
    // the table.
    EXPECT_NEAR(std::fmod(arrow->transform().localEulerAngles().z + 360.0f, 360.0f), c.angle, 0.5f);
  }
  pointer->Hide();
  EXPECT_FALSE(holder->object()->activeSelf());
}

TEST(HudHelpers, TheFollowerStaysInsideItsArea) {
  eng::Engine engine;
  Object* target = Object::create("Target");
  Object* label = Object::create("Label");
  auto* follow = label->addComponent<game::UIFollow>();
  follow->target = &target->transform();
  follow->damping = 0.01f;
  follow->minBounds = Vec3(-10, -2, 0);
  follow->maxBounds = Vec3(10, 2, 0);
  // The label's own half size is taken off the bounds: x stays within -9 to 9 and y within -1.5 to
  // 1.5.
  follow->halfWidth = 1;
  follow->halfHeight = 0.5f;
  engine.runFrames(1);
  struct Case {
    Vec3 target;
    float x, y;
  } cases[] = {{{50, 0, 0}, 9, 0},             // ahead of a target that ran right, held at the edge
               {{0, 40, 0}, -3 + 0.25f, 1.5f},  // it ran left: 3 ahead, 0.25 eased back in half a second
               {{-50, -40, 0}, -9, -1.5f}};
  // Each case starts from where the last one left the target, and the look-ahead depends on that
  // direction, so the order of the cases matters.
  for (const Case& c : cases) {
    target->transform().setPosition(c.target);
    engine.runUntil(engine.time().time + 0.5);
    EXPECT_NEAR(label->transform().position().x, c.x, 0.05f) << c.target.x;
    EXPECT_NEAR(label->transform().position().y, c.y, 1e-3f) << c.target.y;
  }
}

TEST(HudHelpers, TheVersionLabelAndTheLinksUseTheApplication) {
  eng::Engine engine;
  Object* o = Object::create("Version");
  auto* label = o->addComponent<eng::Text>();
  o->addComponent<game::Application_Version>()->Text = label;
  std::string opened;
  // The opener is shared by the whole process. It is put back at the end because the replacement
  // refers to a local string that is gone after the test.
  auto saved = eng::Application::urlOpener();
  eng::Application::urlOpener() = [&](const std::string& url) {
    opened = url;
    return true;
  };
  o->addComponent<game::Hyperlinks>();
  engine.runFrames(1);
  EXPECT_EQ(label->text, eng::Application::version());
  // The link is sent as a message by method name, so the test needs no pointer to the Hyperlinks
  // component.
  o->sendMessage("OpenLink", std::string("https://example.org/nightfall"));
  EXPECT_EQ(opened, "https://example.org/nightfall");
  eng::Application::urlOpener() = saved;
}

TEST(HudHelpers, TheFrameTimeReadOut) {
  // One sixtieth of a second is 16.67 ms, shown with one decimal; the rate is its inverse as a
  // whole number.
  EXPECT_EQ(game::FPSDisplay::Format(1.0f / 60), "16.7 ms (60 fps)");
  EXPECT_EQ(game::FPSDisplay::Format(0.05f), "50.0 ms (20 fps)");
}

}  // namespace
