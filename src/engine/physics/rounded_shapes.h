#pragma once
// Box2D 2.4's polygons carry a radius (a skin round every side). Its collisions, overlap tests,
// distances and time of impact honour it, so a capsule is one polygon: a thin box rounded by the
// capsule's radius. Its ray casts, point tests and mass ignore that radius; these do not. Every
// query of the physics module asks through them.
#include <box2d/box2d.h>

namespace eng::shapes {

// A polygon whose radius is a rounding of its own (more than Box2D's thin skin).
bool isRounded(const b2Shape& s);

// Whether a world point lies inside the fixture's shape (the rounding included).
bool contains(const b2Fixture& f, const b2Vec2& p);

// Fixture::RayCast, rounding included: the first point where the ray from input.p1 enters the
// shape, if any, within maxFraction. A ray that starts inside reports nothing (as Box2D's do).
bool rayCast(const b2Fixture& f, const b2RayCastInput& input, int32 childIndex, b2RayCastOutput& out);

// Shape::ComputeMass, rounding included.
void computeMass(const b2Shape& s, float density, b2MassData& out);

// Box2D 2.4 collides two rounded polygons along their cores' side normals, which is right for a
// rounded side on a flat one but not for two round ends, whose contact normal it tilts to a side
// (limbs then lock together instead of sliding off each other), and it finds them touching up to
// 40 % of their radii early. Two solid capsules are therefore collided here, from the contact
// listener's PreSolve: the manifold is made again from their axes (one point, or two where they
// lie along each other), impulses carried over from `old`. A pair that turns out apart is left
// out of this step.
enum class CapsuleContact { NotCapsules, Touching, Apart };
bool capsulePair(const b2Contact& contact);
CapsuleContact collideCapsules(b2Contact& contact, const b2Manifold& old);

// Box2D's World::RayCast, with the fixture tests above: callback.ReportFixture is called as Box2D
// calls it (its return clips, ends or ignores).
template <class Callback>
void worldRayCast(const b2World& world, Callback& callback, const b2Vec2& p1, const b2Vec2& p2) {
  struct Wrapper {
    const b2BroadPhase* broadPhase;
    Callback* callback;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      b2Fixture* f = proxy->fixture;
      b2RayCastOutput out;
      if (!rayCast(*f, input, proxy->childIndex, out)) return input.maxFraction;
      const float t = out.fraction;
      const b2Vec2 point = (1.0f - t) * input.p1 + t * input.p2;
      return callback->ReportFixture(f, point, out.normal, t);
    }
  };
  const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
  Wrapper w{&bp, &callback};
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = 1.0f;
  bp.RayCast(&w, input);
}

}  // namespace eng::shapes
