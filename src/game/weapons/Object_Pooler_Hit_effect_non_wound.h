#pragma once
// The pool of the burst where a shot strikes anything but a zombie limb (rebuilds itself when a copy was destroyed).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooler_Hit_effect_non_wound final : public PoolMember<Object_Pooler_Hit_effect_non_wound, TemplateListPool, true> {};

}  // namespace game
