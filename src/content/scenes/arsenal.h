#pragma once
// The base's arsenal as the player sees it: the gun-locker and weapon-shop canvases (canvases 3 and
// 2 of the game flow) with their scrolling lists of weapon cards, the card templates the counters
// spawn, and the prompts that float over the ammunition crate and the samples dispenser while the
// soldier stands there.
#include <string>

#include "engine/core/math.h"

namespace eng {
class Button;
class Canvas;
class Image;
class Object;
class Text;
}  // namespace eng

namespace content::scenes {

// Card templates: a button with the weapon's name, rarity label and colour, picture, three stat
// bars, class and capacity; the shop's adds the price and the lock overlay.
inline constexpr const char* kLockerCard = "Locker_Card";
inline constexpr const char* kShopCard = "Shop_Card";
void registerArsenalTemplates();

struct LockerScreen {
  eng::Canvas* canvas;
  eng::Object* content;  // tag "Gunlocker_Content"
  eng::Button* deposit;  // "Deposit_Button"
  eng::Button* back;
};
LockerScreen buildLockerScreen(eng::Object* parent);

struct ShopScreen {
  eng::Canvas* canvas;
  eng::Object* content;   // tag "Shop_Content"
  eng::Button* sell;      // "Sell_Button"
  eng::Button* exchange;  // "Exchange_Button", with its ring
  eng::Image* exchangeRing;
  eng::Button* ammo;      // "Ammo_Refill_Button"
  eng::Button* health;    // "Health_Button"
  eng::Button* back;
};
// Prices are what the buttons are wired to charge, shown on them.
struct ShopPrices {
  int samplePays;
  int ammo;
  int health;
};
ShopScreen buildShopScreen(eng::Object* parent, const ShopPrices& prices);

// A service's prompt: a world canvas over the counter at `top` (hidden), with the hold ring and,
// for the dispenser, the progress bar toward the next weapon.
struct ServicePrompt {
  eng::Canvas* canvas;
  eng::Image* ring;
  eng::Image* bar;  // null without one
  eng::Text* hold;  // "Hold PICK UP", or why nothing would come of it
};
ServicePrompt buildServicePrompt(const std::string& name, eng::Vec3 top, const std::string& title, const std::string& line, bool withBar);

// The counters' trigger areas, where their behaviours go.
struct ArsenalCounters {
  eng::Object* shop;       // tag "Shop"
  eng::Object* locker;     // tag "Gun_Locker"
  eng::Object* crate;      // "Ammo_Crate_Area"
  eng::Object* dispenser;  // "Samples_Dispenser_Area"
};
struct Arsenal {
  LockerScreen locker;
  ShopScreen shop;
  ServicePrompt cratePrompt;
  ServicePrompt dispenserPrompt;
};
// The base's arsenal on those areas: the locker and shop canvases under `interfaceRoot` wired to
// the counters and to the soldier (found at each tap: he is kept across loads), their back buttons
// to the canvas manager on `camera`; the shop's stock (every catalogue weapon once, by the level it
// asks for), the dispenser's five prizes, the prompts over the crate and the dispenser.
Arsenal buildArsenal(eng::Object* interfaceRoot, eng::Object* camera, const ArsenalCounters& counters);

}  // namespace content::scenes
