#include "content/scenes/scene_parts.h"

#include "content/scenes/flow_clips.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface.h"
#include "content/scenes/offline_banner.h"
#include "content/scenes/scenery.h"
#include "content/soldier/soldier_content.h"
#include "content/weapons/weapon_content.h"
#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/ui/ui_build.h"
#include "game/arsenal/ItemDatabase.h"
#include "game/economy/Attachment_Database.h"
#include "game/core/Roster.h"
#include "game/scenery/Camera_Confiner_Assignment.h"
#include "game/scenery/Camera_LookAhead.h"
#include "game/scenery/Camera_Reset.h"
#include "game/scenery/ParallaxCamera.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/economy/Rewarded_Ads.h"
#include "game/economy/InternetCheck.h"
#include "game/ui/Conditional_POP_UP.h"
#include "game/ui/Service_Unavailable.h"
#include "game/ui/Load_Level.h"
#include "game/ui/NoDestroy.h"
#include "game/ui/Pop_UP.h"
#include "game/ui/UI_Manager.h"

namespace content::scenes {

namespace {

using eng::Object;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

// Where the follow camera's target sits on the soldier: high enough that the ground runs along the
// view's bottom third; the rig's look-ahead puts it ahead of him.
const Vec3 kCameraTarget{0, kViewCentreY - 0.96f, 0};

}  // namespace

void registerSceneTemplates() {
  registerInterfaceTargets();
  content::soldier::registerTemplates();
  content::zombies::registerTemplates();
}

Object* buildKeptSoldier(const Vec3& feet) {
  content::soldier::SoldierOptions options;
  options.onRoot = [](Object* root) {
    // First on the root: a copy met in a later scene switches itself off before the rest of it runs.
    root->addComponent<game::NoDestroy>()->ID = kSoldierID;
    // The boosts go with him, so one earned in the base lasts into the wave level.
    root->addComponent<game::Player_Buffs_Rewards_Handler>();
    // So does the rewarded advert: one for the run, serving the reward buttons of whatever scene
    // runs (not under the HUD, which the death screen hides).
    Object::create("Rewarded_Ads", root)->addComponent<game::Rewarded_Ads>();
    Object* target = Object::create("Camera_Follow", root);
    target->setTag(game::Tags::Camera_Follow);
    target->transform().setLocalPosition(kCameraTarget);
  };
  Object* soldier = content::soldier::buildSoldier(feet, options);
  if (Object* hud = soldier->findChild("HUD")) {
    // His controls are the in-game interface that gives way to the death screen.
    hud->setTag(game::Tags::UI);
    // The hurt flash goes with him: his health looks it up once.
    buildStatusVignette(hud);
    // So does the connectivity probe: one loop a run, its banner over whatever scene runs.
    eng::Image* banner = buildOfflineBanner(hud);
    banner->object()->addComponent<game::Service_Unavailable>();
    banner->object()->parent()->addComponent<game::InternetCheck>();
  }
  return soldier;
}

Object* buildCameraRig(const Span& span, int dangerSide) {
  Object* cam = Object::create("Main Camera");
  cam->setTag(game::Tags::MainCamera);
  cam->transform().setPosition(Vec3(span.start, kViewCentreY, -10));
  auto* camera = cam->addComponent<eng::Camera>();
  camera->orthographicSize = kViewHalfHeight;
  cam->addComponent<game::UI_Manager>();
  cam->addComponent<game::ParallaxCamera>();

  Object* follow = Object::create("Follow Camera");
  follow->setTag(game::Tags::Follow_Camera);
  follow->transform().setPosition(Vec3(span.start, kViewCentreY, -10));
  auto* fc = follow->addComponent<eng::FollowCamera>();
  fc->camera = camera;
  fc->damping = {0.45f, 0.3f};
  fc->orthographicSize = kViewHalfHeight;

  buildCameraBound(span);
  Object* rig = Object::create("Camera_Rig");
  rig->addComponent<game::Camera_Confiner_Assignment>();
  rig->addComponent<game::Camera_Reset>();
  auto* ahead = rig->addComponent<game::Camera_LookAhead>();
  ahead->dangerSide = dangerSide;
  // In the base he walks both ways between the counters and nothing comes at him: a little less
  // ahead, so a weapon's card over him stays clear of the slots and the menu button.
  if (dangerSide == 0) ahead->aheadShare = 0.15f;
  return cam;
}

Object* buildInterfaceRoot(bool withBaseMenuButton, Object* camera) {
  Object* root = Object::create("Interface");
  StatusBar status = buildStatusBar(root, withBaseMenuButton);
  if (status.menu) status.menu->onClick.setMethod(camera, "Activate_Canvas", game::UI_Manager::MainMenu);

  MessagePopUp message = buildMessagePopUp(root);
  auto* pop = message.canvas->object()->addComponent<game::Pop_UP>();
  pop->Title = message.title;
  pop->Message = message.message;
  pop->canvas = message.canvas;
  message.ok->onClick.setMethod(message.canvas->object(), "OK");
  message.canvas->setEnabled(false);

  QuestionPopUp question = buildQuestionPopUp(root);
  auto* ask = question.canvas->object()->addComponent<game::Conditional_POP_UP>();
  ask->Title = question.title;
  ask->Message = question.message;
  ask->canvas = question.canvas;
  ask->btn_1 = question.yes;
  ask->btn_2 = question.no;
  question.no->onClick.setMethod(question.canvas->object(), "NO");
  question.canvas->setEnabled(false);
  return root;
}

Object* buildSpawnPoint(const Vec3& feet) {
  Object* spawn = Object::create("Player_Spawnpoint");
  spawn->setTag(game::Tags::Player_Spawnpoint);
  spawn->transform().setPosition(feet + Vec3(0, content::zombies::spawnHeight(), 0));
  return spawn;
}

Object* buildLevelExit(float x, const std::string& scene, const std::string& hint, bool hintOnLeft) {
  Object* exit = Object::create("Level_Exit");
  exit->setLayer(game::Layers::Interactive);
  exit->transform().setPosition(Vec3(x, 2.5f, 0));
  exit->addComponent<eng::BoxCollider2D>(Vec2(1, 5))->setTrigger(true);
  auto* level = exit->addComponent<game::Load_Level>();
  level->What_Level_to_Load = scene;

  // Along the top, on the exit's side, below the soldier's slots or magazine row, on a plate (the
  // sky behind it is bright by the moon and the lamps). It belongs with the soldier's controls:
  // a menu that hides them hides it too.
  eng::Canvas* canvas = ui::makeCanvas("Exit_Hint", Sort::Hud - 2);
  const eng::Anchor corner = hintOnLeft ? eng::Anchor::TopLeft : eng::Anchor::TopRight;
  eng::Image* plate = ui::makePanel("Hint_Plate", canvas->object(), corner,
                                    {hintOnLeft ? 40.0f : -40.0f, hintOnLeft ? -170.0f : -330.0f}, {400, 64});
  plate->raycastTarget = false;
  eng::Text* t = ui::makeText("Hint", plate->object(), eng::Anchor::Stretch, {0, 0}, {-32, 0}, hint, 32,
                              hintOnLeft ? eng::TextAlign::Left : eng::TextAlign::Right);
  t->color = eng::Color(1, 1, 1, 0.85f);
  t->wrap = false;
  canvas->setEnabled(false);
  canvas->object()->addComponent<eng::ShownWithTag>()->tag = game::Tags::Android_Controls;
  level->canvas = canvas;
  return exit;
}

Object* buildItemDatabase() {
  Object* o = Object::create("Item_Database");
  o->addComponent<game::ItemDatabase>();
  o->addComponent<game::Attachment_Database>();
  return o;
}

}  // namespace content::scenes
