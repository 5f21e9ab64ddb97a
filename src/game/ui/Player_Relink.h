#pragma once
// The soldier is kept across scene loads, but the cameras and the counters belong to each scene.
// When the scene is built this points the soldier's once-made look-ups at the scene's own: the main
// camera his aim reads, the follow camera every weapon he carries shakes, and the gun-locker and
// shop counters his weapon slots use (empty where the scene has none). The rest of what his
// components look up (his controls, the sound object, the magazine holder) goes with him.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Player_Relink : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;

  void onCreate() override;

  // Points `soldier`'s scene look-ups at the scene that runs now.
  static void Relink(eng::Object* soldier);
};

}  // namespace game
