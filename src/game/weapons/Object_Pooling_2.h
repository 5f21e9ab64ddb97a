#pragma once
// The pool of normal wound effects on zombie limbs (rebuilds itself when a copy was destroyed).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooling_2 final : public PoolMember<Object_Pooling_2, TemplateListPool, true> {};

}  // namespace game
