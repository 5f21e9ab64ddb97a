// The title menu: the street at night behind the logo, start and settings; the settings hold the
// control scheme and how many zombies may come at once.
#include "content/scenes/flow_clips.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/interface.h"
#include "content/scenes/scenery.h"
#include "content/soldier/soldier_content.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_build.h"
#include "game/core/Roster.h"
#include "game/player/Game_Settings.h"
#include "game/scenery/ParallaxCamera.h"
#include "game/ui/Application_Version.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UI_Manager.h"
#include "game/ui/UI_Transitions.h"

namespace content::scenes {

namespace {

using eng::Anchor;
using eng::Object;
using eng::Vec3;
namespace ui = eng::ui;

// Both street lamps come from the same builder. The true flag picks the broken sprite and a weaker
// light, with intensity 0.35 and radius 2 against 0.9 and 4.2 for the working lamp.
void street(const Span& span) {
  buildGlobalLight(eng::Color(0.82f, 0.86f, 1.0f), 0.9f);
  buildBackdrop(span, SkyKind::Night, false);
  buildGround(span);
  streetLamp(-7.5f, false);
  streetLamp(5.5f, true);
  prop("Burnt_Car", "scenery/burnt_car", 2.2f, Order::Backdrop);
  prop("Rubble", "scenery/rubble", 7.4f, Order::Props);
  prop("Barrier", "props/concrete_barrier", -4.2f, Order::Props);
  prop("Sandbags", "props/sandbags", -8.6f, Order::Front);
  prop("Wire", "props/barbed_wire", -6.9f, Order::Front);
  prop("Cone", "props/traffic_cone", 4.3f, Order::Props);
}

// Opens the soldier's control-scheme chooser (it sets its shared instance on its first frame).
void openSchemeChooser() {
  // The instance is looked up at the click, not when the button is wired, because the chooser is
  // built after the button. With no instance the click does nothing.
  if (game::Game_Settings* s = game::Game_Settings::SharedInstance.get()) s->enableCanvas();
}

}  // namespace

void buildMenuScene() {
  registerSceneTemplates();
  // Keep this at least 19.2 units wide, the width of one sky layer. buildBackdrop clamps its
  // centre between left + 9.6 and right - 9.6, here -0.4 to 0.4, and a narrower span would turn
  // those limits round, which std::clamp does not allow.
  const Span span{-10, 10, 0};

  Object* cam = Object::create("Main Camera");
  cam->setTag(game::Tags::MainCamera);
  cam->transform().setPosition(Vec3(0, kViewCentreY, -10));
  cam->addComponent<eng::Camera>()->orthographicSize = kViewHalfHeight;
  // The settings and back buttons call this component by method name through the camera object, so
  // it has to stay on that object.
  cam->addComponent<game::UI_Manager>();
  cam->addComponent<game::ParallaxCamera>();
  street(span);

  // Canvas 0: the title.
  eng::Canvas* title = taggedCanvas("Canvas_MainMenu", game::Tags::Canvas_MainMenu, Sort::Menu, nullptr);
  Object* root = title->object();
  auto* menu = root->addComponent<game::MainMenu>();
  dimmer(root, 0.25f)->raycastTarget = false;
  ui::makeImage("Logo", root, Anchor::Top, {0, -90}, {1100, 286}, "ui/title_logo")->preserveAspect = true;
  eng::Button* start = menuButton("Start_Button", root, Anchor::Bottom, {0, 250}, "START", true, {520, 140});
  eng::Button* settings = menuButton("Settings_Button", root, Anchor::Bottom, {0, 110}, "SETTINGS", false, {520, 110});
  // Sits beside the start button: the button ends 260 right of centre and the ring begins at 360 -
  // 52 = 308. Their middles share a height, as 250 + 70 and 268 + 52 both give 320.
  eng::Image* ring = ui::makeImage("Loading_Ring", root, Anchor::Bottom, {360, 268}, {104, 104}, "ui/loading_ring");
  ring->fillMethod = eng::FillMethod::Radial360;
  // Starts empty, so no part of the ring shows until something raises the fill.
  ring->setFillAmount(0);
  ring->raycastTarget = false;
  menu->Radial_Indicator = ring;
  eng::Text* version = ui::makeText("Version", root, Anchor::BottomRight, {-40, 30}, {400, 40}, "", 26,
                                    eng::TextAlign::Right);
  version->color = eng::Color(1, 1, 1, 0.55f);
  root->addComponent<game::Application_Version>()->Text = version;

  // Canvas 1: the settings.
  SettingsScreen s = buildSettingsScreen(nullptr, true);
  eng::Button* controls = menuButton("Controls_Button", s.schemes, Anchor::Top, {0, -40}, "CHOOSE CONTROLS", false,
                                     {560, 110});
  controls->onClick.set(openSchemeChooser);
  eng::Text* hint = ui::makeText("Controls_Hint", s.schemes, Anchor::Top, {0, -180}, {1000, 120},
                                 "Aim with a stick, by touch, or with a stick and a fire button.", 32);
  hint->color = eng::Color(0.78f, 0.82f, 0.9f, 1);
  // The slider and its number live on the settings canvas while the menu component sits on the
  // title canvas, so both canvases must exist before this link is made.
  menu->NumberOfEnemies_Slidebar = s.enemies;
  menu->NumberOfEnemies_Text = s.enemiesValue;
  s.back->onClick.setMethod(cam, "Activate_Settings_Canvas");
  settings->onClick.setMethod(cam, "Activate_Canvas", game::UI_Manager::Settings);

  // The scheme chooser itself; it opens by itself on the first start, before any scheme is stored.
  content::soldier::buildSettingsCanvas(nullptr, nullptr);

  Object* fade = buildFadeOverlay(nullptr);
  start->onClick.setMethod(root, "Load");
  // Added as a second action beside Load, so one press both starts the load and plays the fade.
  // The overlay must be built first, as it is the target here.
  start->onClick.addMethod(fade, "PlayFadeIN");
}

}  // namespace content::scenes
