#pragma once
// The base's REWARDS panel: the daily weapon and the four double boosts earned by watching an advert.
#include <array>

namespace eng {
class Button;
class Canvas;
class Object;
}  // namespace eng

namespace content::scenes {

struct RewardsPanel {
  eng::Canvas* canvas;
  eng::Button* claim;                 // "Daily_Reward_Button"
  std::array<eng::Button*, 4> boost;  // options 1 to 4: operator XP, weapon XP, cash, damage
  eng::Button* back;
};

// The panel, hidden, and the daily reward's handler with its list of weapons.
RewardsPanel buildRewardsPanel(eng::Object* parent);

}  // namespace content::scenes
