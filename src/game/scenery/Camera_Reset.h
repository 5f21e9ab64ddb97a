#pragma once
// Gives the follow camera its target (the object tagged "Camera_Follow") when it has none.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class FollowCamera;
}

namespace game {

class Camera_Reset : public eng::Component {
 public:
  eng::Ref<eng::FollowCamera> followCamera;

  void onCreate() override;
  void onStart() override;
};

}  // namespace game
