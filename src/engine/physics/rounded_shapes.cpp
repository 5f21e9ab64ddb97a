#include "engine/physics/rounded_shapes.h"

#include <cmath>
#include <array>

namespace eng::shapes {
namespace {

const b2PolygonShape& polygon(const b2Shape& s) { return static_cast<const b2PolygonShape&>(s); }

// The distance from a local point to the polygon's core (0 inside it).
float coreDistance(const b2PolygonShape& p, const b2Vec2& q) {
  float worst = -b2_maxFloat;
  for (int32 i = 0; i < p.m_count; ++i) worst = b2Max(worst, b2Dot(p.m_normals[i], q - p.m_vertices[i]));
  if (worst <= 0) return 0;
  float best = b2_maxFloat;
  for (int32 i = 0; i < p.m_count; ++i) {
    const b2Vec2 a = p.m_vertices[i], b = p.m_vertices[i + 1 < p.m_count ? i + 1 : 0];
    const b2Vec2 e = b - a;
    const float len2 = b2Dot(e, e);
    const float t = len2 > 0 ? b2Clamp(b2Dot(q - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    best = b2Min(best, b2Distance(q, a + t * e));
  }
  return best;
}

// A rounded thin box as a capsule: its axis (a segment in the shape's frame) and radius. False for
// other rounded polygons.
bool capsuleOf(const b2Shape& s, b2Vec2& p, b2Vec2& q, float& radius) {
  if (!isRounded(s)) return false;
  const b2PolygonShape& poly = polygon(s);
  if (poly.m_count != 4) return false;
  const b2Vec2* v = poly.m_vertices;
  const bool firstShort = b2DistanceSquared(v[0], v[1]) <= b2DistanceSquared(v[1], v[2]);
  const b2Vec2 m0 = firstShort ? 0.5f * (v[0] + v[1]) : 0.5f * (v[1] + v[2]);
  const b2Vec2 m1 = firstShort ? 0.5f * (v[2] + v[3]) : 0.5f * (v[3] + v[0]);
  const float w = 0.5f * (firstShort ? b2Distance(v[0], v[1]) : b2Distance(v[1], v[2]));
  if (w > 0.5f * s.m_radius) return false;
  b2Vec2 u = m1 - m0;
  if (u.Normalize() < b2_epsilon) return false;
  p = m0 + w * u;
  q = m1 - w * u;
  radius = s.m_radius + w;
  return true;
}

// The parameters s on p1q1 and t on p2q2 of the closest points of two segments.
void closestOnSegments(b2Vec2 p1, b2Vec2 q1, b2Vec2 p2, b2Vec2 q2, float& s, float& t) {
  const b2Vec2 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = b2Dot(d1, d1), e = b2Dot(d2, d2), f = b2Dot(d2, r);
  constexpr float eps = 1e-12f;
  s = t = 0;
  if (a <= eps && e <= eps) return;
  if (a <= eps) {
    t = b2Clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = b2Dot(d1, r);
  if (e <= eps) {
    s = b2Clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = b2Dot(d1, d2), denom = a * e - b * b;
  s = denom > 0 ? b2Clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = b2Clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = b2Clamp((b - c) / a, 0.0f, 1.0f);
  }
}

}  // namespace

bool capsulePair(const b2Contact& contact) {
  const b2Fixture& fa = *contact.GetFixtureA();
  const b2Fixture& fb = *contact.GetFixtureB();
  b2Vec2 p, q;
  float r;
  return !fa.IsSensor() && !fb.IsSensor() && capsuleOf(*fa.GetShape(), p, q, r) && capsuleOf(*fb.GetShape(), p, q, r);
}

CapsuleContact collideCapsules(b2Contact& contact, const b2Manifold& old) {
  const b2Fixture& fa = *contact.GetFixtureA();
  const b2Fixture& fb = *contact.GetFixtureB();
  b2Vec2 a1, a2, b1, b2;
  float ra, rb;
  if (fa.IsSensor() || fb.IsSensor() || !capsuleOf(*fa.GetShape(), a1, a2, ra) || !capsuleOf(*fb.GetShape(), b1, b2, rb))
    return CapsuleContact::NotCapsules;
  // Everything in A's frame; B's points are kept in B's frame for the manifold too.
  const b2Transform rel = b2MulT(fa.GetBody()->GetTransform(), fb.GetBody()->GetTransform());
  const b2Vec2 c1 = b2Mul(rel, b1), c2 = b2Mul(rel, b2);
  const float reach = ra + rb;
  // The solver subtracts the shapes' own radii (the rounding): the rest of each capsule's radius
  // (half its core's width) moves A's plane towards B.
  const float shift = reach - fa.GetShape()->m_radius - fb.GetShape()->m_radius;

  b2Manifold m;
  m.type = b2Manifold::e_faceA;
  m.pointCount = 0;
  auto add = [&](float t, uint32 key) {
    b2ManifoldPoint& mp = m.points[m.pointCount++];
    mp.localPoint = b1 + t * (b2 - b1);
    mp.normalImpulse = mp.tangentImpulse = 0;
    mp.id.key = key;
    for (int32 i = 0; i < old.pointCount; ++i)
      if (old.points[i].id.key == key) {
        mp.normalImpulse = old.points[i].normalImpulse;
        mp.tangentImpulse = old.points[i].tangentImpulse;
      }
  };

  b2Vec2 ua = a2 - a1;
  const float la = ua.Normalize();
  b2Vec2 ub = c2 - c1;
  ub.Normalize();
  // Lying along each other (within about 6 degrees) over a stretch: two points, so one rests on
  // the other instead of rocking on a single point.
  if (la > b2_linearSlop && std::fabs(b2Cross(ua, ub)) < 0.1f) {
    const float s1 = b2Dot(c1 - a1, ua), s2 = b2Dot(c2 - a1, ua);
    const float lo = b2Max(0.0f, b2Min(s1, s2)), hi = b2Min(la, b2Max(s1, s2));
    if (hi - lo > b2_linearSlop && std::fabs(s2 - s1) > b2_epsilon) {
      b2Vec2 n(-ua.y, ua.x);
      if (b2Dot(n, 0.5f * (c1 + c2) - a1) < 0) n = -n;
      for (float at : {lo, hi}) {
        const float t = (at - s1) / (s2 - s1);
        if (b2Dot(c1 + t * (c2 - c1) - a1, n) - reach <= 0) add(t, at == lo ? 0u : 1u);
      }
      if (m.pointCount > 0) {
        m.localNormal = n;
        m.localPoint = a1 + shift * n;
        *contact.GetManifold() = m;
        return CapsuleContact::Touching;
      }
    }
  }
  float s, t;
  closestOnSegments(a1, a2, c1, c2, s, t);
  const b2Vec2 pa = a1 + s * (a2 - a1), pb = c1 + t * (c2 - c1);
  b2Vec2 n = pb - pa;
  const float d = n.Normalize();
  if (d > reach) {
    contact.SetEnabled(false);  // apart: Box2D's side normals only thought they touched
    return CapsuleContact::Apart;
  }
  if (d < b2_epsilon) {
    // Axes crossing: push apart across A, towards B's middle.
    n = b2Vec2(-ua.y, ua.x);
    if (b2Dot(n, 0.5f * (c1 + c2) - a1) < 0) n = -n;
  }
  add(t, 2u);
  m.localNormal = n;
  m.localPoint = pa + shift * n;
  *contact.GetManifold() = m;
  return CapsuleContact::Touching;
}

bool isRounded(const b2Shape& s) {
  return s.GetType() == b2Shape::e_polygon && s.m_radius > 1.5f * b2_polygonRadius;
}

bool contains(const b2Fixture& f, const b2Vec2& p) {
  const b2Shape& s = *f.GetShape();
  if (!isRounded(s)) return f.TestPoint(p);
  const b2Vec2 q = b2MulT(f.GetBody()->GetTransform(), p);
  return coreDistance(polygon(s), q) <= s.m_radius;
}

bool rayCast(const b2Fixture& f, const b2RayCastInput& input, int32 childIndex, b2RayCastOutput& out) {
  const b2Shape& s = *f.GetShape();
  if (!isRounded(s)) return f.RayCast(&out, input, childIndex);
  const b2PolygonShape& p = polygon(s);
  const b2Transform& xf = f.GetBody()->GetTransform();
  const b2Vec2 p1 = b2MulT(xf, input.p1), d = b2MulT(xf.q, input.p2 - input.p1);
  const float r = s.m_radius;
  if (coreDistance(p, p1) <= r) return false;
  // The outline is each side pushed out by the radius and a circle round each corner: the ray
  // enters where it first crosses one of them from outside.
  float best = input.maxFraction;
  b2Vec2 normal(0, 0);
  bool hit = false;
  const float dd = b2Dot(d, d);
  if (!(dd > 0)) return false;
  for (int32 i = 0; i < p.m_count; ++i) {
    const b2Vec2 n = p.m_normals[i];
    const b2Vec2 a = p.m_vertices[i] + r * n, b = p.m_vertices[i + 1 < p.m_count ? i + 1 : 0] + r * n;
    const float denom = b2Dot(n, d);
    if (denom < 0) {
      const float t = b2Dot(n, a - p1) / denom;
      if (t >= 0 && t <= best) {
        const b2Vec2 at = p1 + t * d, e = b - a;
        const float u = b2Dot(at - a, e);
        if (u >= 0 && u <= b2Dot(e, e)) {
          best = t;
          normal = n;
          hit = true;
        }
      }
    }
    const b2Vec2 m = p1 - p.m_vertices[i];
    const float bm = b2Dot(m, d), c = b2Dot(m, m) - r * r;
    const float disc = bm * bm - dd * c;
    if (c > 0 && bm < 0 && disc >= 0) {
      const float t = (-bm - std::sqrt(disc)) / dd;
      if (t >= 0 && t <= best) {
        best = t;
        normal = m + t * d;
        normal.Normalize();
        hit = true;
      }
    }
  }
  if (!hit) return false;
  out.fraction = best;
  out.normal = b2Mul(xf.q, normal);
  return true;
}

void computeMass(const b2Shape& s, float density, b2MassData& out) {
  if (!isRounded(s)) {
    s.ComputeMass(&out, density);
    return;
  }
  // The outline with each corner's arc in steps of at most 1/32 of a turn: within 0.2 % of the
  // rounded shape's area. The turns of a convex outline add up to one, so the ring holds at most
  // 32 + 2 * 8 points: no heap.
  const b2PolygonShape& p = polygon(s);
  const float r = s.m_radius;
  std::array<b2Vec2, 64> ring{};
  size_t count = 0;
  for (int32 i = 0; i < p.m_count; ++i) {
    const b2Vec2 n0 = p.m_normals[i > 0 ? i - 1 : p.m_count - 1], n1 = p.m_normals[i];
    const float a0 = std::atan2(n0.y, n0.x);
    float turn = std::atan2(n1.y, n1.x) - a0;
    while (turn < 0) turn += 2 * b2_pi;
    const int steps = b2Max(1, static_cast<int>(std::ceil(turn / (b2_pi / 16) - 1e-3f)));
    for (int k = 0; k <= steps && count < ring.size(); ++k) {
      const float a = a0 + turn * static_cast<float>(k) / static_cast<float>(steps);
      ring[count++] = p.m_vertices[i] + r * b2Vec2(std::cos(a), std::sin(a));
    }
  }
  if (count < 3) {
    s.ComputeMass(&out, density);
    return;
  }
  // Box2D's own sums for a polygon, about its first point for precision.
  const b2Vec2 o = ring[0];
  b2Vec2 c(0, 0);
  float area = 0, inertia = 0;
  for (size_t i = 0; i < count; ++i) {
    const b2Vec2 e1 = ring[i] - o, e2 = ring[i + 1 < count ? i + 1 : 0] - o;
    const float D = b2Cross(e1, e2);
    const float tri = 0.5f * D;
    area += tri;
    c += tri * (1.0f / 3.0f) * (e1 + e2);
    const float intx2 = e1.x * e1.x + e2.x * e1.x + e2.x * e2.x;
    const float inty2 = e1.y * e1.y + e2.y * e1.y + e2.y * e2.y;
    inertia += (0.25f / 3.0f * D) * (intx2 + inty2);
  }
  out.mass = density * area;
  c *= 1.0f / area;
  out.center = c + o;
  out.I = density * inertia + out.mass * (b2Dot(out.center, out.center) - b2Dot(c, c));
}

}  // namespace eng::shapes
