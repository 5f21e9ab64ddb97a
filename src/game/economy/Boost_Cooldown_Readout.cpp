/*
 * Shows a boost's remaining seconds as a label and an optional chip. Each update reads the seconds
 * through the subclass's value, or 0 without a handler, and touches label and chip only when they
 * change.
 */
#include "game/economy/Boost_Cooldown_Readout.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"

namespace game {

void Boost_Cooldown_Readout::onCreate() {
  if (!text) text = object()->getComponent<eng::Text>();
}

std::string Boost_Cooldown_Readout::Format(float t) {
  if (!(t > 0)) return "Inactive";
  // The added second makes the floor act as a round up: 59.5 shows 01:00 and 0.5 shows 00:01.
  const float u = t + 1;
  const int minutes = int(std::floor(u / 60));
  const int secs = int(std::floor(std::fmod(u, 60.0f)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
  return buf;
}

void Boost_Cooldown_Readout::updateTimer(float currentTime) {
  eng::Text* t = text.get();
  if (!t) return;
  std::string s = Format(currentTime);
  if (t->text != s) t->setText(std::move(s));
  if (eng::Object* c = chip.get()) {
    const bool on = currentTime > 0;
    if (c->activeSelf() != on) c->setActive(on);
  }
}

void Boost_Cooldown_Readout::update() {
  const Player_Buffs_Rewards_Handler* h = Player_Buffs_Rewards_Handler::SharedInstance.get();
  updateTimer(h ? value(*h) : 0.0f);
}

}  // namespace game
