#pragma once
// One of the workshop's lists of attachments to choose from: its entries fit the attachment they
// show to the weapon in hand.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace game {

class Attachment;

class Attachments_Holder : public eng::Component {
 public:
  std::vector<eng::Ref<Attachment>> Attachments_to_hold;
  eng::Ref<eng::Object> Player;
  // The kind offered ("Optic", ...): with no list set in the scene, the catalogue's of that kind.
  std::string kind;

  Attachments_Holder();
  void onCreate() override;
  void Select_Attachment(int num);
};

}  // namespace game
