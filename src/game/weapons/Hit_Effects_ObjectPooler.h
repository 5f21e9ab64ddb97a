#pragma once
// The pool of the burst where a shot or a knife strikes a zombie limb (every copy stays in existence).
#include "game/weapons/ObjectPool.h"

namespace game {

class Hit_Effects_ObjectPooler final : public PoolMember<Hit_Effects_ObjectPooler, SingleTemplatePool, false> {};

}  // namespace game
