#include "game/economy/Reward_Advert_Button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/economy/Rewarded_Ads.h"

namespace game {

namespace {
// The key of this behaviour's handler on its button: bound before the advert's show, so the tap
// names the option the advert then grants.
constexpr const char* kOptionKey = "Reward_Advert_Button.SetOption";
}  // namespace

void Reward_Advert_Button::onCreate() {
  if (eng::Button* b = getComponent<eng::Button>()) b->setInteractable(false);
}

void Reward_Advert_Button::onStart() {
  eng::Button* b = getComponent<eng::Button>();
  Rewarded_Ads* a = object()->engine().findObjectOfType<Rewarded_Ads>();
  if (!b || !a) return;  // no advert in this scene: the button stays off
  ads_ = a;
  b->onClick.setKeyed(kOptionKey, [ref = ads_, o = option] {
    if (Rewarded_Ads* r = ref.get()) r->SetOption(o);
  });
  a->addButton(b);
}

void Reward_Advert_Button::onDestroy() {
  eng::Button* b = getComponent<eng::Button>();
  if (!b) return;
  b->onClick.removeKeyed(kOptionKey);
  if (Rewarded_Ads* a = ads_.get()) a->removeButton(b);
}

void Reward_Advert_Button::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("option", std::to_string(option));
}

}  // namespace game
