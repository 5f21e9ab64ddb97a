#pragma once
// The thrown frag grenades of the wave level. Every copy's body is made kinematic (and still) as
// the pool is built, so a grenade waits in the pool without drifting.
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooler_FragGrenades
    : public PoolMember<Object_Pooler_FragGrenades, SingleTemplatePool, false> {
 public:
  void onStart() override;
};

}  // namespace game
