// The information panel of a weapon lying in the world: name, rarity, three stat bars, class and
// capacity, floating upright over the weapon whichever way it fell.
#include <algorithm>
#include <string>

#include "content/soldier/soldier_content.h"
#include "engine/core/core.h"
#include "engine/ui/ui_build.h"
#include "game/core/Roster.h"
#include "game/core/WeaponCatalogue.h"
#include "game/ui/Show_UI.h"
#include "game/weapons/PlayerShoot.h"

namespace content::soldier {

using eng::Anchor;
using eng::Color;
using eng::Object;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

// How high over the weapon the panel floats, in world units.
constexpr float kPanelLift = 2.5f;
// Canvas units per world unit: the panel is about as wide as the soldier is tall.
constexpr float kPanelUnitsPerWorld = 160;

// Keeps the panel over its weapon, upright and the right way round.
struct UprightPanel : eng::Component {
  void lateUpdate() override {
    Object* weapon = object()->parent();
    if (!weapon) return;
    const Vec3 at = weapon->transform().position() + Vec3(0, kPanelLift, 0);
    transform().setPositionAndRotation(at, eng::Quat(1, 0, 0, 0));
    if (transform().mirrored()) {
      Vec3 s = transform().localScale();
      transform().setLocalScale(Vec3(-s.x, s.y, s.z));
    }
  }
};

}  // namespace

const WeaponStatRanges& weaponStatRanges() {
  static const WeaponStatRanges r = [] {
    WeaponStatRanges out;
    for (const game::WeaponRecord& w : game::WeaponCatalogue::Shared().records()) {
      out.penetration = std::max(out.penetration, static_cast<float>(w.PlayerShoot.penetrating_Power));
      out.fireRate = std::max(out.fireRate, w.PlayerShoot.fireRate);
      out.damage = std::max(out.damage, w.PlayerShoot.damage);
    }
    return out;
  }();
  return r;
}

eng::Slider* weaponStatRow(Object* parent, const std::string& name, Vec2 at, const StatRowLayout& layout, float max,
                           eng::Image*& fill) {
  eng::Text* label = ui::makeText(name + "_Label", parent, Anchor::TopLeft, at, {layout.labelWidth, layout.height}, name,
                                  layout.fontSize, eng::TextAlign::Left);
  label->color = Color(1, 1, 1, 0.8f);
  label->wrap = false;
  eng::Slider* s = ui::makeSlider(name + "_Slider", parent, Anchor::TopLeft, at + Vec2(layout.labelWidth + 6, 2),
                                  {layout.barWidth, layout.height}, 0, max, false);
  s->interactable = false;
  if (Object* handle = s->object()->findChild("Handle Area/Handle")) handle->setActive(false);
  Object* f = s->object()->findChild("Fill Area/Fill");
  fill = f ? f->getComponent<eng::Image>() : nullptr;
  return s;
}

void attachWeaponPanel(Object* weapon, const game::WeaponRecord& record) {
  eng::BuildScope batch;
  auto* info = weapon->addComponent<game::Show_UI>();
  info->Level = record.Level;
  info->rarity = record.rarity;
  info->icon = record.sprite;
  info->Player_Shoot = weapon->getComponent<game::PlayerShoot>();

  Object* holder = Object::create("Info_Panel", weapon);
  holder->transform().setLocalPosition(Vec3(0, kPanelLift, 0));
  holder->addComponent<UprightPanel>();
  info->UI = holder;
  eng::Canvas* canvas = ui::makeWorldCanvas("Info_Canvas", {400, 252}, holder, kPanelUnitsPerWorld);
  canvas->sortOrder = 5;
  // On a small screen the card grows so its smallest line (24 units) stays at the text floor; it
  // grows upwards from its bottom edge, off the weapon and the soldier standing on it.
  canvas->minPixelsPerUnit = static_cast<float>(eng::Text::kMinPixels) / 24.0f;
  canvas->getComponent<eng::RectTransform>()->pivot = {0.5f, 0};
  canvas->transform().setLocalPosition(Vec3(0, -126.0f / kPanelUnitsPerWorld, 0));
  // A card of the play field: the menus that hide the soldier's controls hide it too.
  canvas->object()->addComponent<eng::ShownWithTag>()->tag = game::Tags::Android_Controls;
  Object* c = canvas->object();
  eng::Image* panel = ui::makePanel("Panel", c, Anchor::Stretch, {0, 0}, {0, 0});
  panel->raycastTarget = false;
  eng::Image* band = ui::makeImage("Rarity_Band", c, Anchor::StretchTop, {0, 0}, {-36, 8}, "");
  band->cornerRadius = 4;
  info->Background_Rarity_Color = band;
  eng::Text* name = ui::makeText("Item_Name", c, Anchor::TopLeft, {24, -18}, {250, 40}, record.name, 34,
                                 eng::TextAlign::Left);
  name->wrap = false;
  info->Item_Name = name;
  eng::Text* rarity = ui::makeText("Rarity_class", c, Anchor::TopRight, {-24, -22}, {170, 34}, "", 26,
                                   eng::TextAlign::Right);
  rarity->wrap = false;
  info->Rarity_class = rarity;

  const WeaponStatRanges& ranges = weaponStatRanges();
  const StatRowLayout rows;
  eng::Image* fill = nullptr;
  info->Penetration_Slider_Stats = weaponStatRow(c, "Penetration", {24, -70}, rows, ranges.penetration, fill);
  info->Pen_stats_Fill = fill;
  info->Fire_Rate_Slider_Stats = weaponStatRow(c, "Fire rate", {24, -106}, rows, ranges.fireRate, fill);
  info->rate_stats_Fill = fill;
  info->Power_Slider_Stats = weaponStatRow(c, "Damage", {24, -142}, rows, ranges.damage, fill);
  info->Pow_stats_Fill = fill;

  eng::Text* kind = ui::makeText("Class", c, Anchor::BottomLeft, {24, 44}, {250, 30}, "", 24, eng::TextAlign::Left);
  kind->color = Color(1, 1, 1, 0.8f);
  info->Class = kind;
  ui::makeText("Capacity_Label", c, Anchor::BottomRight, {-74, 44}, {120, 30}, "Rounds", 24, eng::TextAlign::Right)
      ->color = Color(1, 1, 1, 0.8f);
  eng::Text* capacity =
      ui::makeText("Capacity", c, Anchor::BottomRight, {-24, 44}, {50, 30}, "", 26, eng::TextAlign::Right);
  capacity->font = eng::Text::kMono;
  info->Capacity = capacity;
  eng::Text* prompt = ui::makeText("Prompt", c, Anchor::Bottom, {0, 10}, {360, 30}, "Hold Pick up to take it", 24);
  prompt->color = Color::hex(0xffd68a);
}

}  // namespace content::soldier
