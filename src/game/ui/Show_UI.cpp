/*
 * Fills a weapon's panel from its firing component and shows or hides it by the enable_UI flag.
 * Initialize_Stats gathers the name, rarity and stats and hands them, with this panel, to the free
 * function of the same name; the setters override the WeaponPanel interface and write the widgets.
 * A separate pair of calls locks interaction and lifts the lock after kLockSeconds.
 */
#include "game/ui/Show_UI.h"

#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

namespace {

void fill(const eng::Ref<eng::Image>& img, const eng::Color& c) {
  if (eng::Image* i = img.get()) i->color = c;
}

void label(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (eng::Text* text = t.get()) text->setText(s);
}

// Sets the value silently, so filling in the panel does not count as the player moving a slider.
void slide(const eng::Ref<eng::Slider>& s, float v) {
  if (eng::Slider* slider = s.get()) slider->setValueWithoutNotify(v);
}

}  // namespace

WeaponPanelStats PanelStatsOf(const PlayerShoot* ps) {
  WeaponPanelStats stats;
  if (ps) {
    stats.penetrating_Power = static_cast<float>(ps->penetrating_Power);
    stats.fireRate = ps->fireRate;
    stats.damage = ps->damage;
    stats.WeaponClass = ps->WeaponClass;
    stats.MaxAmmo = ps->MaxAmmo;
  }
  return stats;
}

Show_UI::Show_UI() {
  expose("isInteractable_enabled", [this] { isInteractable_enabled(); });
  expose("InteractionDisabling", [this] { InteractionDisabling(); });
  expose("Initialize_Stats", [this] { Initialize_Stats(); });
}

void Show_UI::onCreate() {
  // A reference set beforehand is kept; otherwise the weapon component is sought on the same
  // object.
  if (!Player_Shoot) Player_Shoot = getComponent<PlayerShoot>();
}

void Show_UI::onStart() {
  if (eng::Object* ui = UI.get()) ui->setActive(false);
  Initialize_Stats();
}

void Show_UI::update() {
  eng::Object* ui = UI.get();
  // The flag is what lasts: a panel switched directly through UI is put back to enable_UI here on
  // the next update.
  if (ui && ui->activeSelf() != enable_UI) ui->setActive(enable_UI);
}

// The game:: qualifier is needed: inside the class the bare name finds this method, which takes no
// arguments, and the call would not compile.
void Show_UI::Initialize_Stats() { game::Initialize_Stats(*this, rarity, object()->name, PanelStatsOf(Player_Shoot.get())); }

void Show_UI::isInteractable_enabled() {
  eng::log::info("Setting Object Un-Interactable");
  isInteractable = false;
  invoke("InteractionDisabling", kLockSeconds, [this] { InteractionDisabling(); });
}

void Show_UI::InteractionDisabling() {
  eng::log::info("Setting Object Interactable");
  isInteractable = true;
}

void Show_UI::setRarityClass(const std::string& text, const eng::Color& colour) {
  if (eng::Text* t = Rarity_class.get()) {
    t->setText(text);
    t->color = colour;
  }
  // Outside the check above, so a panel without a rarity label still gets its background colour.
  fill(Background_Rarity_Color, colour);
}

void Show_UI::setStatFills(const eng::Color& colour) {
  fill(Pen_stats_Fill, colour);
  fill(rate_stats_Fill, colour);
  fill(Pow_stats_Fill, colour);
}

// The capacity label takes the ready-made text; stats.MaxAmmo is not read here.
void Show_UI::setStats(const std::string& name, const WeaponPanelStats& stats, const std::string& capacity) {
  label(Item_Name, name);
  slide(Penetration_Slider_Stats, stats.penetrating_Power);
  slide(Fire_Rate_Slider_Stats, stats.fireRate);
  slide(Power_Slider_Stats, stats.damage);
  label(Class, stats.WeaponClass);
  label(Capacity, capacity);
}

}  // namespace game
