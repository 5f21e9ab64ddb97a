// The house cards the local advertising service shows: tips about this game, never a brand.
#include <memory>

#include "content/game_content.h"
#include "engine/ads/local_provider.h"
#include "engine/core/engine.h"

namespace content {

// Builds the whole deck here and gives it to the engine's Ads subsystem through a new
// LocalProvider. Each card is a title, a body text and a picture path written without a file
// extension.
void installLocalAdverts(eng::Engine& engine) {
  // The texts state rules of the game, such as boosts that last five minutes, so a change to those
  // rules needs a change here.
  std::vector<eng::ads::Card> cards = {
      {"Rarity is written on the frame",
       "Common, Uncommon, Rare, Epic, Iconic/Legendary: the colour around a weapon tells its rarity. Rarer guns cost "
       "more in the shop and hit harder.",
       "weapons/scar_l"},
      {"Samples buy surprises",
       "Zombies drop Samples. Feed them to the dispenser in the base and it hands out a random weapon when the bar "
       "is full.",
       "pickups/sample_primary"},
      {"Take their legs",
       "A zombie that loses its legs has to crawl. Aim low to slow a crowd down, aim high to end it.",
       "ui/icon_zombie"},
      {"Double up for five minutes",
       "Boosts double operator XP, weapon XP, cash or damage for five minutes. They carry from the base into the "
       "wave, so claim them before you head out.",
       "ui/icon_star"},
      {"Armour keeps you standing",
       "Helmets and vests take part of every bite. Upgrade them at the outfit counter as your operator levels up.",
       "ui/icon_health"},
  };
  // The cards are moved into the provider; the local vector is not used afterwards.
  engine.subsystem<eng::ads::Ads>().setProvider(std::make_unique<eng::ads::LocalProvider>(std::move(cards)));
}

}  // namespace content
