#pragma once
// The pool of muzzle effects (rebuilds itself when a copy was destroyed).
#include "game/weapons/ObjectPool.h"

namespace game {

class MuzzleEffects_Object_Pooler final : public PoolMember<MuzzleEffects_Object_Pooler, TemplateListPool, true> {};

}  // namespace game
