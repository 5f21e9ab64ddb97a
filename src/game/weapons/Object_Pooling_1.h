#pragma once
// The pool of small wound effects on zombie limbs (rebuilds itself when a copy was destroyed).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooling_1 final : public PoolMember<Object_Pooling_1, TemplateListPool, true> {};

}  // namespace game
