#pragma once
// Private to the physics module, its tests and its benchmarks: the Box2D objects behind the
// engine's opaque handles (physics_handles.h) and behind the world. The module converts with b2()
// and handleOf(); tests and benchmarks that compare with a bare Box2D world, or look into the
// engine's on purpose, read it through box2d() and box2dJoint(). Game, content, app and
// render code never include this.
#include <box2d/box2d.h>

#include <ranges>
#include <vector>

#include "engine/physics/joints.h"
#include "engine/physics/physics_handles.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace eng {

// The world's Box2D world; an own type so that the public header can hold it by an engine name.
class PhysicsWorld::World : public b2World {
 public:
  using b2World::b2World;
};

// A handle is the Box2D pointer itself, under another name: converting costs nothing.
inline b2Body* b2(BodyHandle* h) { return reinterpret_cast<b2Body*>(h); }
inline b2Fixture* b2(FixtureHandle* h) { return reinterpret_cast<b2Fixture*>(h); }
inline b2Contact* b2(ContactHandle* h) { return reinterpret_cast<b2Contact*>(h); }
inline b2Joint* b2(JointHandle* h) { return reinterpret_cast<b2Joint*>(h); }
inline b2FixtureProxy* b2(ProxyHandle* h) { return reinterpret_cast<b2FixtureProxy*>(h); }
inline BodyHandle* handleOf(b2Body* b) { return reinterpret_cast<BodyHandle*>(b); }
inline FixtureHandle* handleOf(b2Fixture* f) { return reinterpret_cast<FixtureHandle*>(f); }
inline ContactHandle* handleOf(b2Contact* c) { return reinterpret_cast<ContactHandle*>(c); }
inline JointHandle* handleOf(b2Joint* j) { return reinterpret_cast<JointHandle*>(j); }
inline ProxyHandle* handleOf(b2FixtureProxy* p) { return reinterpret_cast<ProxyHandle*>(p); }
// A collider's fixtures as Box2D's, for a range-for.
inline auto b2(const std::vector<FixtureHandle*>& list) {
  return list | std::views::transform([](FixtureHandle* h) { return b2(h); });
}

// What tests and benchmarks may read (a friend of the world and the joints).
struct PhysicsIntrospection {
  static b2World& box2d(PhysicsWorld& w) { return *w.world_; }
  static b2Joint* box2dJoint(const Joint2D& j) { return b2(j.joint_); }
};

// The world's Box2D world; valid until the next renew().
inline b2World& box2d(PhysicsWorld& w) { return PhysicsIntrospection::box2d(w); }
// The joint's Box2D joint while it is joined, else null.
inline b2Joint* box2dJoint(const Joint2D& j) { return PhysicsIntrospection::box2dJoint(j); }

}  // namespace eng
