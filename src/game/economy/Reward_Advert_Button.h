#pragma once
// A reward button of a scene: it joins the run's one `Rewarded_Ads` (on the kept soldier) on its
// first frame, names its option on each tap before the advert's own show, and leaves when its
// scene goes. Off until an advert is ready.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
}

namespace game {

class Rewarded_Ads;

class Reward_Advert_Button : public eng::Component {
 public:
  int option = 0;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  Rewarded_Ads* ads() const { return ads_.get(); }
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  eng::Ref<Rewarded_Ads> ads_;
};

}  // namespace game
