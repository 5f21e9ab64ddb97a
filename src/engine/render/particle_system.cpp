/*
 * Simulates particles on the CPU: each call to simulate() first moves, collides and ages the
 * living ones, then emits new ones, then reports collisions to the components on the system's own
 * object. Playback is a small state machine of playing_, paused_ and stopEmitting_; a stopped
 * system keeps playing until its last particle dies. Positions and velocities are stored in world
 * or local space according to main.simulationSpace, while forces and collisions are worked out in
 * world space and converted back. Collision events last until the next simulate() call.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/render/particle_colliders.h"
#include "engine/render/particle_forces.h"
#include "engine/render/render_world.h"

namespace eng {
namespace {

constexpr float kGravity = 9.81f;

// Advances the caller's state and returns a mixed copy, so each call yields a new value and the
// same seed repeats the same sequence.
uint64_t splitmix(uint64_t& s) {
  uint64_t z = (s += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Applied right to left: scale, then rotate, then translate.
Mat4 shapeMatrix(const ParticleSystem::ShapeModule& s) {
  return glm::translate(Mat4(1.0f), s.position) * glm::mat4_cast(eulerDeg(s.rotation)) *
         glm::scale(Mat4(1.0f), s.scale);
}

Vec3 safeNormalize(const Vec3& v) {
  float l = glm::length(v);
  // A zero vector stays zero instead of turning into NaN.
  return l > 1e-12f ? v / l : Vec3(0.0f);
}

}  // namespace

// Keys must be in ascending time order. Outside them the end values hold; with keys (0, 1) and (1,
// 0), t = 0.25 gives 0.75.
float Curve::evaluate(float t) const {
  // An empty curve is 1, which changes nothing when used as a factor.
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      float span = b.first - a.first;
      float f = span > 1e-9f ? (t - a.first) / span : 1.0f;
      return a.second + (b.second - a.second) * f;
    }
  }
  return keys.back().second;
}

Color Gradient::evaluate(float t) const {
  if (keys.empty()) return {1, 1, 1, 1};
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      float span = b.first - a.first;
      return lerp(a.second, b.second, span > 1e-9f ? (t - a.first) / span : 1.0f);
    }
  }
  return keys.back().second;
}

float ParticleSystem::random01() {
  // Seeds of systems without their own come from their engine's counter, not the process's: a
  // second game in the same process (a test, a restart) draws the same particles as the first.
  if (rng_ == 0) rng_ = randomSeed ? randomSeed : splitmix(RenderWorld::of(object()->engine()).particleSeeds);
  // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
  return static_cast<float>(splitmix(rng_) >> 40) / static_cast<float>(1ull << 24);
}

template <class F>
void ParticleSystem::forChildren(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren) return;
  for (Transform* child : transform().children())
    child->object()->forEachComponentInChildren<ParticleSystem>([&](ParticleSystem* ps) { f(*ps); });
}

void ParticleSystem::play(bool withChildren) {
  forChildren(withChildren, [](ParticleSystem& ps) { ps.playSelf(); });
}

void ParticleSystem::playSelf() {
  // Already emitting: playing again does not restart the clock.
  if (playing_ && !paused_ && !stopEmitting_) return;
  // Resuming returns early, so the clock, the emission debt and the start delay go on where they
  // were.
  if (paused_) {
    paused_ = false;
    return;
  }
  playing_ = true;
  stopEmitting_ = false;
  reserveForPlay();
  // Particles left over from an earlier play are kept; only the clock starts again.
  time_ = 0;
  emitDebt_ = 0;
  delayLeft_ = main.startDelay;
}

void ParticleSystem::stop(bool clearParticles, bool withChildren) {
  forChildren(withChildren, [clearParticles](ParticleSystem& ps) {
    ps.stopEmitting_ = true;
    ps.paused_ = false;
    if (clearParticles) ps.particles_.clear();
    // With particles left, playing_ stays set until simulate() sees the last one die.
    if (ps.particles_.empty()) ps.playing_ = false;
  });
}

void ParticleSystem::pause(bool withChildren) {
  forChildren(withChildren, [](ParticleSystem& ps) {
    if (ps.playing_) ps.paused_ = true;
  });
}

void ParticleSystem::clear(bool withChildren) {
  forChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::emit(int n) {
  if (n <= 0) return;
  const Mat4& world = transform().worldMatrix();
  for (int i = 0; i < n && particleCount() < main.maxParticles; ++i) emitOne(world);
}

int ParticleSystem::getParticles(Particle* out, int max) const {
  int n = std::min(max, particleCount());
  for (int i = 0; i < n; ++i) out[i] = particles_[static_cast<size_t>(i)];
  // A negative max copies nothing and returns 0.
  return std::max(n, 0);
}

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return particleCount();
}

void ParticleSystem::setParticles(const Particle* in, int n) {
  n = std::clamp(n, 0, std::max(main.maxParticles, 0));
  particles_.assign(in, in + n);
}

int ParticleSystem::getCollisionEvents(Object* other, std::vector<ParticleCollision>& out) const {
  out.clear();
  for (size_t i = 0; i < events_.size(); ++i) {
    // Skips hits whose object no longer exists, so the raw pointer in the event is not handed out.
    if (!eventObjects_[i]) continue;
    if (!other || events_[i].other == other) out.push_back(events_[i]);
  }
  return static_cast<int>(out.size());
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
  if (main.simulationSpace == SimulationSpace::World) return p.position;
  return Vec3(transform().worldMatrix() * Vec4(p.position, 1.0f));
}

// The order of the random draws is part of the result: adding or moving one changes all later
// particles of a seeded system.
void ParticleSystem::emitOne(const Mat4& world) {
  Vec3 pos(0.0f), dir(0, 0, 1);
  if (shape.enabled) {
    float inner = 1.0f - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
    // The square root spreads points evenly by area: at full thickness a draw of 0.25 gives half
    // the radius, which encloses a quarter of the disc. A thickness of 0 puts every point on the
    // rim.
    float rr = shape.radius * std::sqrt(inner * inner + (1.0f - inner * inner) * random01());
    switch (shape.shapeType) {
      case ParticleShape::Cone: {
        float phi = random01() * 2.0f * kPi;
        float half = std::clamp(shape.angle, 0.0f, 90.0f) * kDeg2Rad;
        // The lean grows with the distance from the axis: at angle 30, a point halfway out leans
        // 15 degrees. A cone without a radius has no such distance and draws the lean instead.
        float theta = shape.radius > 1e-6f ? half * (rr / shape.radius) : half * std::sqrt(random01());
        pos = Vec3(std::cos(phi) * rr, std::sin(phi) * rr, 0.0f);
        dir = Vec3(std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta));
        break;
      }
      case ParticleShape::Circle: {
        float phi = random01() * std::clamp(shape.arc, 0.0f, 360.0f) * kDeg2Rad;
        dir = Vec3(std::cos(phi), std::sin(phi), 0.0f);
        pos = dir * rr;
        break;
      }
      case ParticleShape::Edge: {
        // Starts on a line along x and heads up y, tilted by up to the angle to either side.
        float a = (random01() * 2.0f - 1.0f) * shape.angle * kDeg2Rad;
        pos = Vec3((random01() * 2.0f - 1.0f) * shape.radius, 0.0f, 0.0f);
        dir = Vec3(-std::sin(a), std::cos(a), 0.0f);
        break;
      }
    }
    Mat4 s = shapeMatrix(shape);
    pos = Vec3(s * Vec4(pos, 1.0f));
    // The 3x3 part leaves out the translation, which must not affect a direction; scale changes
    // its length, hence the normalising.
    dir = safeNormalize(glm::mat3(s) * dir);
  }

  Particle p;
  float speed = main.startSpeed.at(random01());
  if (main.simulationSpace == SimulationSpace::World) {
    // World particles take the object's matrix once, at birth, and do not follow it afterwards.
    p.position = Vec3(world * Vec4(pos, 1.0f));
    p.velocity = safeNormalize(glm::mat3(world) * dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.startLifetime = std::max(main.startLifetime.at(random01()), 1e-4f);
  p.remainingLifetime = p.startLifetime;
  p.startSize = main.startSize.at(random01());
  p.rotation = main.startRotation.at(random01());
  p.angularVelocity = main.startAngularVelocity.at(random01());
  p.startColor = main.randomColor ? lerp(main.startColor, main.startColorMax, random01()) : main.startColor;
  // The draws above have already seeded rng_, so it can be read directly here.
  p.randomSeed = static_cast<uint32_t>(splitmix(rng_));
  particles_.push_back(p);
}

void ParticleSystem::emitBursts(float from, float to) {
  if (emission.bursts.empty()) return;
  const Mat4& world = transform().worldMatrix();
  for (const ParticleBurst& b : emission.bursts) {
    int cycles = std::max(b.cycles, 1);
    for (int k = 0; k < cycles; ++k) {
      float t = b.time + static_cast<float>(k) * std::max(b.interval, 0.0f);
      // The window includes its start but not its end, so a burst on the border of two steps fires
      // once, in the later one.
      if (t < from || t >= to) continue;
      if (b.probability < 1 && random01() > b.probability) continue;
      int n = static_cast<int>(std::lround(b.count.at(random01())));
      for (int i = 0; i < n && particleCount() < main.maxParticles; ++i) emitOne(world);
    }
  }
}

void ParticleSystem::simulate(float dt) {
  // Cleared before the early return, so a paused system does not offer old hits.
  events_.clear();
  eventObjects_.clear();
  if (paused_ || dt <= 0) return;
  dt *= std::max(main.simulationSpeed, 0.0f);
  if (dt <= 0) return;

  // Runs before emission, so new particles first move in the next step, from where they were born.
  step(dt);

  if (playing_ && !stopEmitting_) {
    float run = dt;
    if (delayLeft_ > 0) {
      // Only the rest of the step emits: with 0.03 s of delay left in a 0.05 s step, 0.02 s
      // remain.
      float used = std::min(delayLeft_, run);
      delayLeft_ -= used;
      run -= used;
    }
    if (run > 0) {
      float duration = std::max(main.duration, 1e-3f);
      float from = time_;
      float to = time_ + run;
      if (emission.enabled) {
        // Carries fractions over: 10 per second in steps of 0.02 s adds 0.2 a step, about one
        // particle every fifth step. Particles refused by maxParticles are not owed later.
        emitDebt_ += std::max(emission.rateOverTime, 0.0f) * run;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n);
      }
      if (to < duration) {
        if (emission.enabled) emitBursts(from, to);
        time_ = to;
      } else if (main.looping) {
        // A step across the end is split: with duration 1, time 0.95 and run 0.1, bursts fire in
        // 0.95..1, then in 0..0.05 of the next round.
        if (emission.enabled) emitBursts(from, duration);
        time_ = std::fmod(to - duration, duration);
        if (emission.enabled) emitBursts(0.0f, time_);
      } else {
        // The end is pushed out slightly so that a burst set exactly at the duration still fires.
        if (emission.enabled) emitBursts(from, duration + 1e-4f);
        time_ = duration;
        stopEmitting_ = true;
      }
    }
  }
  if (stopEmitting_ && particles_.empty()) playing_ = false;
  sendMessages();
}

void ParticleSystem::step(float dt) {
  if (particles_.empty()) return;
  const bool world = main.simulationSpace == SimulationSpace::World;
  // World particles never read the system's matrix, and the system's object usually rides on a
  // limb that moved this step: its matrix would be worked out again for nothing.
  static const Mat4 kIdentity(1.0f);
  const Mat4& m = world ? kIdentity : transform().worldMatrix();
  glm::mat3 lin(m);
  // Brings world-space vectors such as gravity and pushes into the system's space.
  glm::mat3 inv = world ? glm::mat3(1.0f) : glm::inverse(lin);
  RenderWorld& rw = RenderWorld::of(object()->engine());
  const bool forces = externalForces.enabled && externalForces.multiplier != 0 &&
                      (rw.windZones.size() > 0 || rw.velocityEmitters.size() > 0);
  ParticleColliders* colliders = nullptr;
  // Colliders set on the render world take precedence over the physics world's.
  if (collision.enabled) colliders = rw.colliders ? rw.colliders : physicsParticleColliders(object()->engine());
  const float now = static_cast<float>(object()->engine().time().time);
  const Vec3 gravityWorld(0.0f, -kGravity * main.gravityModifier, 0.0f);
  const Vec3 gravity = world ? gravityWorld : inv * gravityWorld;
  // Clamped at 0 so that strong drag stops a particle instead of reversing it: drag 2 at dt 0.1
  // keeps 0.8.
  const float dragKeep = main.drag > 0 ? std::max(0.0f, 1.0f - main.drag * dt) : 1.0f;
  if (colliders) {
    // The box this step's paths lie in: where the particles are, widened by the farthest one goes
    // in a step (twice, for pushes and gravity), so the colliders there are found once.
    Vec2 lo(1e30f), hi(-1e30f);
    float reach = 0;
    for (const Particle& p : particles_) {
      const Vec2 w = world ? Vec2(p.position) : Vec2(m * Vec4(p.position, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
      const float speed = glm::length(world ? p.velocity : lin * p.velocity);
      reach = std::max(reach, 2.0f * speed * dt + p.startSize * 0.5f * collision.radiusScale);
    }
    reach += 0.05f + kGravity * std::fabs(main.gravityModifier) * dt * dt;
    // Particles spread along the street ask the world one by one (an empty box).
    const Vec2 size = hi - lo + Vec2(2 * reach);
    if (size.x + size.y < 30.0f) {
      colliders->prepare(lo - Vec2(reach), hi + Vec2(reach), collision.collidesWith);
    } else {
      // Min above max marks the box as empty.
      colliders->prepare(Vec2(1.0f), Vec2(-1.0f), collision.collidesWith);
    }
  }

  // Survivors are packed towards the front in their old order. live never passes i, so no unread
  // particle is overwritten, and each continue below that belongs to this loop drops the particle.
  size_t live = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) continue;

    Vec3 accel = gravity;
    Vec3 wpos = world ? p.position : Vec3(m * Vec4(p.position, 1.0f));
    if (forces) {
      Vec2 push(0.0f);
      for (WindZone* z : rw.windZones.items()) {
        if (!z->isActiveAndEnabled()) continue;
        Vec2 a = z->accelerationAt(Vec2(wpos), now);
        if (z->windTurbulence != 0) {
          // Gusts: a per-particle direction that drifts over time.
          float ph = static_cast<float>(p.randomSeed % 6283u) * 0.001f + now * 3.0f;
          a += Vec2(std::cos(ph), std::sin(ph * 1.3f)) * z->windTurbulence;
        }
        push += a;
      }
      Vec3 wvel = world ? p.velocity : lin * p.velocity;
      for (VelocityEmitter* e : rw.velocityEmitters.items()) {
        if (!e->isActiveAndEnabled()) continue;
        float r = e->effectiveRadius();
        if (r <= 0) continue;
        float d = glm::length(Vec2(wpos) - e->transform().position2());
        if (d >= r) continue;
        // The cap keeps a long step from overshooting the target velocity. With strength 8, dt
        // 0.02 and a particle halfway out, f = 0.16 * 0.5 = 0.08.
        float f = std::min(1.0f, e->strength * dt) * (1.0f - d / r);
        Vec2 dv = (e->customVelocity - Vec2(wvel)) * f;
        push += dv / dt;  // as an acceleration over this step
      }
      push *= externalForces.multiplier;
      Vec3 pushv(push, 0.0f);
      accel += world ? pushv : inv * pushv;
    }
    // Velocity changes before position, so this step's move already includes the new acceleration
    // and drag.
    p.velocity += accel * dt;
    p.velocity *= dragKeep;
    Vec3 next = p.position + p.velocity * dt;
    p.rotation += p.angularVelocity * dt;

    if (colliders) {
      Vec3 wnext = world ? next : Vec3(m * Vec4(next, 1.0f));
      Vec2 a(wpos), b(wnext);
      Vec2 travel = b - a;
      float len = glm::length(travel);
      float radius = std::max(0.0f, p.startSize * 0.5f * collision.radiusScale);
      if (len > 1e-7f) {
        Vec2 dirv = travel / len;
        ParticleRayHit hit;
        // The cast reaches one radius further, so the particle's edge touches the wall rather than
        // its centre.
        if (colliders->segmentCast(a, b + dirv * radius, collision.collidesWith, hit)) {
          Vec3 wvel = world ? p.velocity : lin * p.velocity;
          Vec2 n = hit.normal;
          float nl = glm::length(n);
          // Without a usable normal, the particle is sent back the way it came.
          n = nl > 1e-6f ? n / nl : -dirv;
          Vec2 v2(wvel);
          Vec2 vn = glm::dot(v2, n) * n;
          Vec2 vt = v2 - vn;
          // Bounce acts on the part along the normal, dampen on both. With v = (3, -4), n = (0,
          // 1), bounce 0.5 and dampen 0.1: (3, 2) * 0.9 = (2.7, 1.8).
          Vec2 out = (vt - vn * collision.bounce) * (1.0f - std::clamp(collision.dampen, 0.0f, 1.0f));
          Vec3 newVel(out, wvel.z);
          // Placed just off the surface, so the next cast does not begin in contact. The rest of
          // this step's travel is dropped.
          Vec3 newPos(hit.point + n * (radius + 1e-3f), wnext.z);
          // Past the limit particles still collide; only the record is left out.
          if (static_cast<int>(events_.size()) < collision.maxCollisionEvents) {
            ParticleCollision ev;
            ev.intersection = Vec3(hit.point, wpos.z);
            ev.normal = Vec3(n, 0.0f);
            ev.velocity = wvel;
            ev.other = hit.object;
            ev.collider = hit.collider;
            ev.system = this;
            events_.push_back(ev);
            // Must grow together with events_, since both are read by the same index.
            eventObjects_.emplace_back(hit.object);
          }
          if (world) {
            p.velocity = newVel;
            next = newPos;
          } else {
            p.velocity = inv * newVel;
            // A point needs the full inverse with its translation; the velocity above needs only
            // the linear part.
            next = Vec3(glm::inverse(m) * Vec4(newPos, 1.0f));
          }
          // A loss of 0.25 on a 2 s lifetime takes 0.5 s. The hit is already recorded, so a
          // particle that dies here still reports it.
          p.remainingLifetime -= collision.lifetimeLoss * p.startLifetime;
          if (p.remainingLifetime <= 0) continue;
          if (glm::length(Vec2(newVel)) < collision.minKillSpeed) continue;
        }
      }
    }
    p.position = next;
    particles_[live++] = p;
  }
  particles_.resize(live);
}

void ParticleSystem::sendMessages() {
  if (!collision.sendCollisionMessages || events_.empty()) return;
  // One report per object hit in this step, in the order they were first hit.
  hitScratch_.clear();
  for (const ParticleCollision& e : events_)
    if (std::find(hitScratch_.begin(), hitScratch_.end(), e.other) == hitScratch_.end()) hitScratch_.push_back(e.other);
  for (Object* other : hitScratch_) {
    // Copied, so the handlers below do not hold a reference into events_.
    ParticleCollision first;
    bool alive = false;
    for (size_t i = 0; i < events_.size(); ++i)
      if (events_[i].other == other) {
        first = events_[i];
        // Hits without an object are still reported; hits on an object that has since gone are
        // not.
        alive = static_cast<bool>(eventObjects_[i]) || other == nullptr;
        break;
      }
    if (!alive) continue;
    Object* self = object();
    // Indexing and rereading the size keeps the loop valid when a handler adds a component.
    for (size_t c = 0; c < self->components().size(); ++c) {
      Component* comp = self->components()[c].get();
      if (comp->isAlive()) comp->onParticleCollision(first);
    }
  }
}

void ParticleSystem::reserveForPlay() {
  // Room for what one play can hold, made at its first play: a pooled effect then plays and plays
  // again without the heap (its lists keep their room when it is put away).
  if (reserved_) return;
  reserved_ = true;
  double want = 0;
  if (emission.enabled) {
    for (const ParticleBurst& b : emission.bursts) want += std::max(b.count.max, b.count.min) * std::max(b.cycles, 1);
    // Rate times the longest lifetime is the number alive at once: 20 per second for 1.5 s is 30.
    // With one burst of 10 that makes 40, and 41 are reserved.
    want += std::max(emission.rateOverTime, 0.0f) * std::max(main.startLifetime.max, main.startLifetime.min);
  }
  const size_t n = static_cast<size_t>(std::clamp(std::ceil(want) + 1, 1.0, static_cast<double>(std::max(main.maxParticles, 1))));
  particles_.reserve(n);
  if (collision.enabled) {
    const size_t e = std::min(n, static_cast<size_t>(std::max(collision.maxCollisionEvents, 0)));
    events_.reserve(e);
    eventObjects_.reserve(e);
  }
}

void ParticleSystem::onEnable() {
  RenderWorld::of(object()->engine()).particleSystems.add(this);
  if (main.playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
  RenderWorld::of(object()->engine()).particleSystems.remove(this);
  // The random state and the reserved flag are left alone, so a reused effect continues its
  // sequence instead of repeating it.
  playing_ = false;
  paused_ = false;
  stopEmitting_ = false;
  particles_.clear();
  events_.clear();
  eventObjects_.clear();
}

}  // namespace eng
