#pragma once
// Everything of the 2D physics module.
#include "engine/physics/collider.h"
#include "engine/physics/composite_collider2d.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
