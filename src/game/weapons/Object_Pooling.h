#pragma once
// The pool of the tracer of every shot (every copy stays in existence).
#include "game/weapons/ObjectPool.h"

namespace game {

class Object_Pooling final : public PoolMember<Object_Pooling, SingleTemplatePool, false> {};

}  // namespace game
