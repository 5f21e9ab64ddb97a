// The on-screen controls and the control-scheme canvas, laid out for thumbs on a phone held
// sideways: walking under the left thumb, aiming and the actions under the right, the slots and the
// magazine read-out along the top where a glance finds them.
#include <string>
#include <tuple>

#include "content/soldier/soldier_content.h"
#include "content/soldier/soldier_internal.h"
#include "engine/core/core.h"
#include "engine/ui/ui_build.h"
#include "game/core/Roster.h"
#include "game/arsenal/NVG_Indicator.h"
#include "game/economy/CashMultiplier_Cooldown.h"
#include "game/economy/DamageMultiplier_Cooldown.h"
#include "game/economy/OperatorXP_Cooldown.h"
#include "game/economy/WeaponXP_Cooldown.h"
#include "game/player/Android_Controls.h"
#include "game/player/FixedTouchField.h"
#include "game/player/Game_Settings.h"
#include "game/player/Kick_Timer.h"
#include "game/weapons/Grenade_Timer.h"

namespace content::soldier {

using eng::Anchor;
using eng::Color;
using eng::Object;
using eng::Vec2;
namespace ui = eng::ui;

namespace {

// Where the thumbs rest: the sticks' centres from the bottom corners, low in the band of ground
// under the street (the view keeps the street a third of the height up), so the play field above
// the street stays clear.
const Vec2 kWalkHome{250, 215};
const Vec2 kAimHome{-250, 215};
// The action buttons: 144 of the 1080 units of the screen's height, 9 mm or more on a phone (whose
// short side is 68 to 71 mm), and they scale with that side. All of each sits in the ground band
// under the street's 360 units.
constexpr float kActionSize = 144;
// Around the aim stick's lower left, two by two, the nearest under the thumb: reloading and
// kicking are pressed most, then the grenade and picking up.
const Vec2 kReloadAt = kAimHome + Vec2(-250, -97);
const Vec2 kKickAt = kAimHome + Vec2(-250, 63);
const Vec2 kGrenadeAt = kAimHome + Vec2(-420, 63);
const Vec2 kInteractAt = kAimHome + Vec2(-420, -97);
// Unpressed, the buttons let the ground show through; a finger on one makes it solid.
const Color kActionIdle{1, 1, 1, 0.62f};
const Color kAccent = Color::hex(0xffd68a);
const Color kSafeGrey = Color::hex(0x9aa3b5);
const Color kLive = Color::hex(0xff7a3a);

// Shows the safety's state on its button: "SAFE" while touches only aim, "FIRE" while they shoot.
struct SafetyLamp : eng::Component {
  eng::Ref<game::Android_Controls> controls;
  eng::Ref<eng::Text> label;
  eng::Ref<eng::Image> face;
  int shown = -1;
  void update() override {
    const game::Android_Controls* c = controls.get();
    const int on = c && c->Safety ? 1 : 0;
    if (on == shown) return;
    shown = on;
    if (eng::Text* t = label.get()) {
      t->setText(on ? "FIRE" : "SAFE");
      t->color = on ? kLive : kSafeGrey;
    }
    if (eng::Image* f = face.get()) f->color = on ? Color(1, 0.85f, 0.8f, 1) : Color(0.8f, 0.82f, 0.88f, 0.9f);
  }
};

// The scheme button in force wears the accent outline.
struct SchemeMarks : eng::Component {
  eng::Ref<game::Game_Settings> settings;
  eng::Ref<eng::Image> marks[3];
  int shown = -2;
  void update() override {
    const game::Game_Settings* s = settings.get();
    const int scheme = s ? s->control_scheme : 0;
    if (scheme == shown) return;
    shown = scheme;
    for (int i = 0; i < 3; ++i)
      if (eng::Image* m = marks[i].get()) {
        m->outlineColor = i == scheme ? kAccent : Color::hex(0x3a4256);
        m->outlineWidth = i == scheme ? 6 : eng::ui::kOutline;
      }
  }
};

// Shows a row's plate only while the row holds something: an empty plate reads as a missing item.
struct PlateWhileFilled : eng::Component {
  eng::Ref<eng::Image> plate;
  void update() override {
    eng::Image* p = plate.get();
    if (!p) return;
    bool filled = false;
    for (const eng::Transform* c : transform().children()) filled = filled || c->object()->activeSelf();
    if (p->enabled() != filled) p->setEnabled(filled);
  }
};

// Places an element by its centre (the bottom corners' elements are laid out around the thumbs).
template <class C>
C* centreOn(C* c, Vec2 centre) {
  auto* rt = c->object()->template getComponent<eng::RectTransform>();
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = centre;
  return c;
}

// Hides an element of another scheme with everything drawn with it, as the settings do.
void hide(Object* o) {
  for (auto* i : o->getComponentsInChildren<eng::Image>(true)) i->setEnabled(false);
  for (auto* t : o->getComponentsInChildren<eng::Text>(true)) t->setEnabled(false);
  for (auto* b : o->getComponentsInChildren<eng::Button>(true)) b->setEnabled(false);
}

// A round action button with its icon, wired to a pair of handlers and to a virtual button.
eng::Button* actionButton(const std::string& name, Object* parent, Anchor anchor, Vec2 at, float size,
                          const std::string& sprite, Object* controls, const std::string& down,
                          const std::string& up, const std::string& virtualButton, const std::string& caption) {
  eng::Image* img = centreOn(ui::makeImage(name, parent, anchor, at, {size, size}, sprite), at);
  img->cornerRadius = size / 2;
  img->preserveAspect = true;
  auto* b = img->object()->addComponent<eng::Button>();
  b->onPointerDown.setMethod(controls, down);
  b->onPointerUp.setMethod(controls, up);
  b->virtualButton = virtualButton;
  b->normalTint = kActionIdle;
  b->pressedTint = Color(0.85f, 0.85f, 0.85f, 1);
  if (!caption.empty()) {
    // On a plate over the button's lower rim: the buttons sit two by two, with no room between.
    eng::Image* plate = ui::makeImage("Caption_Plate", img->object(), Anchor::Bottom, {0, 4}, {size + 16, 38}, "",
                                      Color(0.06f, 0.07f, 0.1f, 0.78f));
    plate->cornerRadius = 19;
    plate->raycastTarget = false;
    eng::Text* t = ui::makeText("Caption", plate->object(), Anchor::Stretch, {0, 0}, {0, 0}, caption, 28);
    t->wrap = false;
  }
  return b;
}

// The read-outs that ride on the kick and grenade buttons (children, so they follow the buttons
// wherever a layout puts them): the kick's weight over the kick button, the grenades left as a
// badge on the grenade button and the throw cooldown over it.
void buttonReadouts(Object* kick, Object* grenade) {
  auto readout = [](const char* name, Object* button, Anchor anchor, Vec2 at, Vec2 size, int font) {
    eng::Text* t = ui::makeText(name, button, anchor, at, size, "", font);
    t->shadow = true;
    t->wrap = false;
    return t;
  };
  readout("Kick_Timer", kick, Anchor::Top, {0, 24}, {160, 36}, 30)->object()->addComponent<game::Kick_Timer>();
  // Above the count badge, which sits on the button's corner; wide enough for the cooldown's
  // full decimals ("6.999994") at the text floor of a small phone.
  readout("Grenade_Cooldown", grenade, Anchor::Top, {0, 50}, {180, 36}, 28)
      ->object()->addComponent<game::Grenade_Timer>();
  eng::Image* badge = ui::makeImage("Grenade_Badge", grenade, Anchor::TopRight, {6, 6}, {46, 46}, "",
                                    Color::hex(0x10141c, 0.85f));
  badge->cornerRadius = 23;
  badge->raycastTarget = false;
  eng::Text* count = readout("Grenade_Count", badge->object(), Anchor::Center, {0, 0}, {46, 40}, 30);
  count->object()->addComponent<game::Grenade_Timer>()->count = true;
}

// A weapon slot: its frame (rarity-coloured), the weapon's icon, the key that selects it and the
// marker under it while it is the slot in hand.
void slotButton(Object* parent, int slot, Vec2 at, Object* controls) {
  const bool first = slot == 1;
  eng::Image* frame = ui::makeImage(first ? "Weapon_Button" : "Weapon2_Button", parent, Anchor::TopLeft, at, {250, 125},
                                    "ui/slot_frame");
  frame->object()->setTag(first ? game::Tags::Weapon_Button : game::Tags::Weapon2_Button);
  auto* b = frame->object()->addComponent<eng::Button>();
  b->onPointerDown.setMethod(controls, first ? "Select_Primary_buttonDown" : "Select_Secondary_buttonDown");
  b->onPointerUp.setMethod(controls, first ? "Select_Primary_buttonUp" : "Select_Secondary_buttonUp");
  b->virtualButton = first ? "Primary" : "Secondary";
  eng::Image* icon =
      ui::makeImage(first ? "Weapon_UI_1" : "Weapon_UI_2", frame->object(), Anchor::Stretch, {6, 0}, {-48, -30}, "");
  icon->object()->setTag(first ? game::Tags::Weapon_UI_1 : game::Tags::Weapon_UI_2);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  eng::Text* key = ui::makeText("Key", frame->object(), Anchor::TopLeft, {8, -4}, {40, 40}, first ? "1" : "2", 28,
                                eng::TextAlign::TopLeft);
  key->color = Color(1, 1, 1, 0.7f);
  eng::Image* marker = ui::makeImage(first ? "Weapon_Status_UI_1" : "Weapon_Status_UI_2", frame->object(),
                                     Anchor::Bottom, {0, -16}, {170, 12}, "");
  marker->cornerRadius = 6;
  marker->raycastTarget = false;
  marker->object()->setTag(first ? game::Tags::Weapon_Status_UI_1 : game::Tags::Weapon_Status_UI_2);
}

// The magazine in hand: a ring that empties with the rounds and the round count inside, the spare
// magazines and the kind of ammunition beside it, and the row of spare magazines below.
void magazineReadout(Object* parent) {
  eng::Image* panel = ui::makePanel("Ammo_Panel", parent, Anchor::TopRight, {-164, -30}, {300, 150});
  panel->raycastTarget = false;
  eng::Image* ring = ui::makeImage("Mag_UI", panel->object(), Anchor::Right, {-20, 14}, {106, 106}, "ui/loading_ring",
                                   kAccent);
  ring->object()->setTag(game::Tags::Mag_UI);
  ring->fillMethod = eng::FillMethod::Radial360;
  ring->raycastTarget = false;
  // The first label under the read-out is the round count the weapon writes.
  eng::Text* rounds = ui::makeText("AmmoCounter", ring->object(), Anchor::Stretch, {0, 0}, {0, 0}, "-", 44);
  rounds->font = eng::Text::kMono;
  rounds->wrap = false;
  eng::Text* mags = ui::makeText("MagsCounter", ring->object(), Anchor::Left, {-150, 0}, {90, 56}, "", 44,
                                 eng::TextAlign::Right);
  mags->font = eng::Text::kMono;
  mags->wrap = false;
  ui::makeImage("Mags_Icon", ring->object(), Anchor::Left, {-54, 0}, {30, 48}, "ui/icon_magazine")->raycastTarget =
      false;
  // The weapon in hand writes its kind of ammunition here when it is taken up: a line of its own
  // along the panel's foot, as wide as the panel, so "Assault Rifle" at the text floor of a small
  // phone neither runs under the ring nor out of the panel. It hangs under the ring, where the
  // weapon looks for its labels, placed on the panel's centre line.
  eng::Text* kind = ui::makeText("AmmoType", ring->object(), Anchor::Bottom, {-77, -32}, {280, 30}, "", 22);
  kind->wrap = false;

  // On a plate of its own (it would sit on the bright sky), wide enough apart that three-digit
  // counts under the icons keep clear of each other at the text floor of a small phone, and from
  // the right edge so a full holder of ten stops short of the wave read-out.
  eng::LayoutGroup* row =
      ui::makeGroup("Mags_UI_Holder", parent, Anchor::TopRight, {-24, -192}, {0, 124}, eng::LayoutDirection::Row, 26);
  row->fitContent = true;
  row->padding = {16, 16, 10, 50};
  row->object()->setTag(game::Tags::Mags_UI_Holder);
  eng::Image* plate = row->object()->addComponent<eng::Image>();
  plate->color = eng::ui::kPanel;
  plate->cornerRadius = eng::ui::kPanelRadius;
  plate->raycastTarget = false;
  row->object()->addComponent<PlateWhileFilled>()->plate = plate;
}

// Under the second slot, right of the base's menu button: a chip for each double boost that runs,
// with the time it has left, side by side (idle ones take no room). The read-outs sit on the row,
// outside the chips they hide.
template <class Readout>
void boostChip(Object* row, const char* name, const char* caption) {
  eng::Image* chip = ui::makePanel(name, row, Anchor::TopLeft, {0, 0}, {250, 52});
  chip->raycastTarget = false;
  chip->outlineColor = kAccent;
  chip->outlineWidth = 2;
  eng::Text* what = ui::makeText("Boost", chip->object(), Anchor::Left, {12, 0}, {130, 40}, caption, 22,
                                 eng::TextAlign::Left);
  what->color = kAccent;
  what->wrap = false;
  eng::Text* time = ui::makeText("Time_Left", chip->object(), Anchor::Right, {-12, 0}, {90, 40}, "", 26,
                                 eng::TextAlign::Right);
  time->font = eng::Text::kMono;
  time->wrap = false;
  auto* readout = row->addComponent<Readout>();
  readout->text = time;
  readout->chip = chip->object();
  chip->object()->setActive(false);
}

void boostChips(Object* parent) {
  eng::LayoutGroup* row =
      ui::makeGroup("Boost_Chips", parent, Anchor::TopLeft, {360, -176}, {0, 52}, eng::LayoutDirection::Row, 10);
  row->fitContent = true;
  Object* r = row->object();
  boostChip<game::OperatorXP_Cooldown>(r, "Boost_XP_Operator", "x2 XP");
  boostChip<game::WeaponXP_Cooldown>(r, "Boost_XP_Weapon", "x2 GUN XP");
  boostChip<game::CashMultiplier_Cooldown>(r, "Boost_Cash", "x2 CASH");
  boostChip<game::DamageMultiplier_Cooldown>(r, "Boost_Damage", "x2 DMG");
}

}  // namespace

Object* buildControlsCanvas(Object* parent) {
  eng::BuildScope batch;
  // Under everything, on its own canvas: the surface that aims and fires in the touch scheme. The
  // soldier hides that canvas at the start; the field goes on taking touches.
  eng::Canvas* fieldCanvas = ui::makeCanvas("Touch_Field_Canvas", 0, parent);
  eng::Canvas* canvas = ui::makeCanvas("Controls_Canvas", 10, parent);
  Object* root = canvas->object();
  root->setTag(game::Tags::Android_Controls);
  root->addComponent<game::Android_Controls>();

  eng::RectTransform* fieldRect = ui::makeRect("Touch_Field", fieldCanvas->object(), Anchor::Stretch, {0, 0}, {0, 0});
  fieldRect->object()->addComponent<game::FixedTouchField>();
  fieldRect->object()->setTag(game::Tags::Touch_Field);

  // The homes of the two sticks; the touch scheme swaps the walk stick and the safety between them.
  centreOn(ui::makeRect("Walk_Home", root, Anchor::BottomLeft, kWalkHome, {10, 10}), kWalkHome);
  centreOn(ui::makeRect("Safety_Home", root, Anchor::BottomRight, kAimHome, {10, 10}), kAimHome);

  // Bottom left: walking; above it the fire button of the button scheme.
  centreOn(ui::makeStick("Walk_Stick", root, Anchor::BottomLeft, kWalkHome, kStickRadius, "Horizontal", "Vertical"),
           kWalkHome);
  eng::Button* fire = actionButton("Fire_Button", root, Anchor::BottomLeft, kWalkHome + Vec2(20, 340), 190,
                                   "ui/button_fire", root, "Shoot_buttonDown", "Shoot_buttonUp", "Fire", "");

  // Bottom right: the aim stick with its trigger ring, and the actions around it.
  eng::OnScreenStick* aim = centreOn(ui::makeStick("Aim_Stick_Base", root, Anchor::BottomRight, kAimHome,
                                                   kStickRadius, "Horizontal_Aim", "Vertical_Aim"),
                                     kAimHome);
  const float ring = kStickShootThreshold * 2 * 180.0f / 172.0f;
  eng::Image* marker = ui::makeImage("Aim_Marker", aim->object(), Anchor::Center, {0, 0}, {ring, ring}, "ui/trigger_marker");
  marker->raycastTarget = false;
  marker->object()->setTag(game::Tags::Aim_treshold);
  // The knob draws over the ring: last among the stick's children.
  Object* knob = aim->knob->object();
  knob->setTag(game::Tags::Aim_Stick);
  knob->setParent(nullptr, false);
  knob->setParent(aim->object(), false);

  actionButton("Reload_Button", root, Anchor::BottomRight, kReloadAt, kActionSize, "ui/button_reload", root,
               "Reload_buttonDown", "Reload_buttonUp", "Reload", "Reload");
  eng::Button* kick = actionButton("Kick_Button", root, Anchor::BottomRight, kKickAt, kActionSize, "ui/button_kick",
                                   root, "kick_buttonDown", "kick_buttonUp", "Kick", "Kick");
  eng::Button* grenade = actionButton("Grenade_Button", root, Anchor::BottomRight, kGrenadeAt, kActionSize,
                                      "ui/button_grenade", root, "Grenade_buttonDown", "Grenade_buttonUp", "Grenade",
                                      "Grenade");
  buttonReadouts(kick->object(), grenade->object());
  actionButton("Interact_Button", root, Anchor::BottomRight, kInteractAt, kActionSize, "ui/button_interact", root,
               "Interact_buttonDown", "Interact_buttonUp", "Interact", "Pick up");

  // The touch scheme's safety: a tap switches between aiming only and firing.
  eng::Image* safetyFace =
      centreOn(ui::makeImage("Safety", root, Anchor::BottomRight, kAimHome, {200, 200}, "ui/button_safety"), kAimHome);
  safetyFace->cornerRadius = 100;
  safetyFace->preserveAspect = true;
  auto* safety = safetyFace->object()->addComponent<eng::Button>();
  safety->virtualButton = "Safety";
  eng::Ref<game::Android_Controls> controls = root->getComponent<game::Android_Controls>();
  safety->onClick.set([controls] {
    if (game::Android_Controls* c = controls.get()) c->Safety ? c->Safety_Off() : c->Safety_On();
  });
  eng::Text* safetyLabel = ui::makeText("Safety_Label", safetyFace->object(), Anchor::Bottom, {0, -22}, {240, 40},
                                        "SAFE", 32);
  safetyLabel->shadow = true;
  safetyLabel->wrap = false;
  auto* lamp = safetyFace->object()->addComponent<SafetyLamp>();
  lamp->controls = controls;
  lamp->label = safetyLabel;
  lamp->face = safetyFace;
  // In the ground band between the safety and the buttons (the touch scheme puts the safety on
  // the left and the walk stick on the right).
  eng::Text* hint = ui::makeText("Touch_Hint", root, Anchor::BottomLeft, {kWalkHome.x + 180, 120}, {560, 120},
                                 "Touch to aim - turn the safety off to shoot", 30, eng::TextAlign::Left);
  hint->shadow = true;
  hint->color = Color(1, 1, 1, 0.75f);

  // Along the top: the two slots on the left, the magazine and the settings on the right.
  slotButton(root, 1, {40, -30}, root);
  slotButton(root, 2, {310, -30}, root);
  magazineReadout(root);
  boostChips(root);
  eng::Image* gear = ui::makeImage("Settings_Button", root, Anchor::TopRight, {-24, -24}, {120, 120}, "ui/button_settings");
  gear->preserveAspect = true;
  auto* gearButton = gear->object()->addComponent<eng::Button>();
  gearButton->virtualButton = "Pause";

  // Night vision and the flashlight: the left edge under the slots, clear of the lane ahead of him
  // (the street up to 2 m above it) and of the action buttons, with night vision's read-out beside.
  for (const auto& [name, sprite, virtualButton, handler, y] :
       {std::tuple{"NVG_Button", "ui/button_nvg", "NightVision", "NVG_Toggle", -290.0f},
        std::tuple{"Flashlight_Button", "ui/button_flashlight", "Flashlight", "Flashlight_Toggle", -420.0f}}) {
    eng::Image* img = ui::makeImage(name, root, Anchor::TopLeft, {40, y}, {110, 110}, sprite);
    img->cornerRadius = 55;
    img->preserveAspect = true;
    auto* b = img->object()->addComponent<eng::Button>();
    b->onPointerDown.setMethod(root, handler);
    b->virtualButton = virtualButton;
  }
  eng::Text* nvgState = ui::makeText("NVG_Indicator", root, Anchor::TopLeft, {160, -325}, {110, 40}, "Off", 28,
                                     eng::TextAlign::Left);
  nvgState->shadow = true;
  nvgState->wrap = false;
  nvgState->object()->addComponent<game::NVG_Indicator>()->txt = nvgState;

  // Until a scheme is chosen the stick scheme's layout holds.
  hide(fire->object());
  hide(safetyFace->object());
  hint->setEnabled(false);
  return root;
}

Object* buildSettingsCanvas(Object* controls, Object* parent) {
  eng::BuildScope batch;
  eng::Canvas* canvas = ui::makeCanvas("Settings_Canvas", 50, parent);
  Object* root = canvas->object();
  root->setTag(game::Tags::Settings);
  auto* settings = root->addComponent<game::Game_Settings>();
  canvas->setEnabled(false);
  // It waits for a choice: the wave level holds its time meanwhile.
  canvas->modal = true;

  // The game behind stays visible, dimmed, but takes no touches.
  ui::makeDimmer(root);
  eng::Image* panel = ui::makeSheet("Panel", root, Anchor::Center, {0, 0}, {1320, 820});
  ui::makeText("Title", panel->object(), Anchor::Top, {0, -40}, {1000, 70}, "Controls", eng::ui::kTitleSize);
  ui::makeText("Subtitle", panel->object(), Anchor::Top, {0, -112}, {1100, 44}, "How do you want to aim and shoot?", 32)
      ->color = kSafeGrey;

  struct Choice {
    const char* name;
    const char* title;
    const char* text;
  };
  const Choice choices[3] = {
      {"Scheme_0_Button", "Aim stick", "Drag the right stick to aim.\nPush it past the ring to shoot."},
      {"Scheme_1_Button", "Touch", "Touch where to aim and hold to shoot.\nA safety switch stops stray shots."},
      {"Scheme_2_Button", "Stick + button", "Drag the right stick to aim.\nHold the fire button to shoot."},
  };
  auto* marks = root->addComponent<SchemeMarks>();
  marks->settings = settings;
  eng::Button* buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    eng::Button* b = ui::makeButton(choices[i].name, panel->object(), Anchor::Center, {-410.0f + 410.0f * i, 10},
                                    {380, 440}, "", 30);
    b->onClick.setMethod(root, "Set_Control_Scheme", i);
    // The scheme in force cannot be chosen again, but must not look switched off.
    b->disabledTint = Color(1, 1, 1, 1);
    Object* label = b->object()->findChild("Label");
    if (label) label->getComponent<eng::Text>()->setText(choices[i].title);
    if (label) label->getComponent<eng::RectTransform>()->place(Anchor::StretchTop, {0, -40}, {-20, 60});
    if (label) label->getComponent<eng::Text>()->fontSize = 40;
    eng::Text* text = ui::makeText("Text", b->object(), Anchor::Stretch, {0, -40}, {-50, -180}, choices[i].text, 30);
    text->color = Color(1, 1, 1, 0.85f);
    buttons[i] = b;
    marks->marks[i] = b->object()->getComponent<eng::Image>();
  }
  settings->btn1 = buttons[0];
  settings->btn2 = buttons[1];
  settings->btn3 = buttons[2];
  eng::Button* done = ui::makeButton("Done_Button", panel->object(), Anchor::Bottom, {0, 40}, {360, 100}, "Done", 36);
  done->onClick.setMethod(root, "disableCanvas");

  if (controls) {
    auto image = [controls](const char* path) -> eng::Image* {
      Object* o = controls->findChild(path);
      return o ? o->getComponent<eng::Image>() : nullptr;
    };
    auto text = [controls](const char* path) -> eng::Text* {
      Object* o = controls->findChild(path);
      return o ? o->getComponent<eng::Text>() : nullptr;
    };
    auto place = [controls](const char* path) -> eng::Transform* {
      Object* o = controls->findChild(path);
      return o ? &o->transform() : nullptr;
    };
    eng::Image* aimStick = image("Aim_Stick_Base");
    settings->Scheme_0_Images = {aimStick};
    settings->Scheme_1_Images = {image("Safety")};
    settings->Scheme_2_Images = {aimStick, image("Fire_Button")};
    settings->TMP = {text("Touch_Hint"), text("Safety/Safety_Label")};
    settings->Walk_Stick = place("Walk_Stick");
    settings->Safety = place("Safety");
    settings->Default_Walk_Position = place("Walk_Home");
    settings->Default_Safety_Position = place("Safety_Home");
    if (Object* walk = controls->findChild("Walk_Stick")) settings->js = walk->getComponent<eng::OnScreenStick>();
    if (Object* gear = controls->findChild("Settings_Button"))
      gear->getComponent<eng::Button>()->onClick.setMethod(root, "enableCanvas");
  }
  return root;
}

}  // namespace content::soldier
