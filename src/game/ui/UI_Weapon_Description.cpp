/*
 * Puts a weapon's rarity and stats into the widgets of one list entry. Rarity styling starts from
 * Initialize_Stats, which passes this object on as a panel; names, bars and texts arrive
 * separately through setStats. Each widget is checked before use, so an entry lacking some of them
 * still shows the rest.
 */
#include "game/ui/UI_Weapon_Description.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

UI_Weapon_Description::UI_Weapon_Description() { expose("Initialize_Stats", [this] { Initialize_Stats(); }); }

// The qualifier is needed: inside the class the bare name finds this member, which takes no
// arguments and hides the free function.
void UI_Weapon_Description::Initialize_Stats() { game::Initialize_Stats(*this, rarity); }

void UI_Weapon_Description::setIcon(const std::string& sprite) {
  if (eng::Image* i = Weapon_Icon.get()) i->setSprite(sprite);
}

void UI_Weapon_Description::setRarityClass(const std::string& label, const eng::Color& colour) {
  if (eng::Text* t = Rarity_class.get()) {
    t->text = label;
    t->color = colour;
  }
  if (eng::Image* bg = Background_Rarity_Color.get()) bg->color = colour;
}

void UI_Weapon_Description::setStatFills(const eng::Color& colour) {
  for (eng::Image* fill : {Pen_stats_Fill.get(), rate_stats_Fill.get(), Pow_stats_Fill.get()})
    if (fill) fill->color = colour;
}

void UI_Weapon_Description::setStats(const std::string& name, const WeaponPanelStats& stats,
                                     const std::string& capacity) {
  if (eng::Text* t = Item_Name.get()) t->text = name;
  if (eng::Slider* s = Penetration_Slider_Stats.get()) s->setValue(stats.penetrating_Power);
  if (eng::Slider* s = Fire_Rate_Slider_Stats.get()) s->setValue(stats.fireRate);
  if (eng::Slider* s = Power_Slider_Stats.get()) s->setValue(stats.damage);
  if (eng::Text* t = Class.get()) t->text = stats.WeaponClass;
  if (eng::Text* t = Capacity.get()) t->text = capacity;
}

}  // namespace game
