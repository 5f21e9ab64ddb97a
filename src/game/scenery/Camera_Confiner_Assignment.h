#pragma once
// Confines the follow camera to this scene's camera area (the composite collider tagged
// "Camera_Bound"). It sits in each scene, so a follow camera kept from an earlier scene gets the
// area of the scene it arrives in.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class FollowCamera;
}

namespace game {

class Camera_Confiner_Assignment : public eng::Component {
 public:
  eng::Ref<eng::FollowCamera> followCamera;
  // The follow camera's 2D confiner lives inside the follow camera in this engine.
  eng::Ref<eng::FollowCamera> followConfiner;

  void onStart() override;
};

}  // namespace game
