#pragma once
// The kicking foot: its collider is live only while the kick layer is up (PlayerInput.kick > 0),
// and on every physics step it touches a zombie limb it knocks that body back (no damage). A
// walker, moved by code, stands its ground.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
}

namespace game {

class PlayerInput;

class Kick : public eng::Component {
 public:
  static inline eng::Ref<Kick> SharedInstance;
  eng::Ref<eng::Object> gameobject;
  float hitforce = 0;

  void onStart() override;
  void onDestroy() override;
  void update() override;
  void onCollisionEnter(const eng::Collision& c) override { push(c); }
  void onCollisionStay(const eng::Collision& c) override { push(c); }

 private:
  void push(const eng::Collision& c);
  eng::Ref<eng::Collider> foot_;
  eng::Ref<PlayerInput> input_;
};

}  // namespace game
