#pragma once
// Particle systems: emission over time and in bursts from a cone, circle or edge shape; lifetime,
// speed, size and colour over life; gravity; world or local simulation; wind zones and velocity
// emitters; collisions with colliders that report events to the system's object.
//
// Shapes live in the shape's own frame (shape.position/rotation/scale) inside the object, and the
// object's full world matrix (tilts and mirroring) carries them to the world: a cone emits along
// its local +z, so aiming it by x and y Euler angles points it across the screen plane (x -90
// points it up, y 90 to the right); a circle emits outwards in its x/y plane; an edge lies along x
// and emits along +y. Particles move in 3D and are drawn flattened (x, y); collisions use x, y.
//
// Collisions: each step a particle's path is cast against colliders on collision.collidesWith.
// With sendCollisionMessages, every component of the system's object gets onParticleCollision
// once per step for each object hit, carrying the first event with it; getCollisionEvents(other)
// then lists every event of that step with that object.
//
// Bounded: a system never holds more than main.maxParticles live particles; extra emission is
// dropped.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Object;
class Collider;
class ParticleSystem;
template <class T>
class SlotList;

struct ParticleCollision {
  Vec3 intersection{0.0f};  // world point of contact
  Vec3 normal{0, 1, 0};     // surface normal at the contact (world)
  Vec3 velocity{0.0f};      // the particle's world velocity at the moment of impact
  Object* other = nullptr;  // the object hit (the collider's object)
  Collider* collider = nullptr;
  ParticleSystem* system = nullptr;
};

struct Particle {
  Vec3 position{0.0f};  // world, or the system's space when it simulates locally
  Vec3 velocity{0.0f};
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  float rotation = 0;         // degrees, in the screen plane
  float angularVelocity = 0;  // degrees per second
  Color startColor{1, 1, 1, 1};
  uint32_t randomSeed = 0;

  // 0 at birth, 1 at death.
  float normalizedAge() const {
    return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f;
  }
};

// A value drawn uniformly between min and max for each particle (a constant when they are equal).
struct MinMax {
  float min = 1, max = 1;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a plain number reads as a constant
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float at(float t01) const { return min + (max - min) * t01; }
};

// A piecewise linear function of normalized age (keys sorted by time; clamps at the ends).
struct Curve {
  std::vector<std::pair<float, float>> keys;
  Curve() = default;
  Curve(float start, float end) : keys{{0.0f, start}, {1.0f, end}} {}
  float evaluate(float t) const;
};

struct Gradient {
  std::vector<std::pair<float, Color>> keys;
  Gradient() = default;
  Gradient(Color start, Color end) : keys{{0.0f, start}, {1.0f, end}} {}
  Color evaluate(float t) const;
};

struct ParticleBurst {
  float time = 0;     // seconds into the cycle
  MinMax count{10};
  int cycles = 1;     // how many times it repeats
  float interval = 0.01f;
  float probability = 1;
};

enum class SimulationSpace { Local, World };
enum class ParticleShape { Cone, Circle, Edge };
enum class ParticleBlend { Alpha, Additive };

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{0.1f};
    MinMax startRotation{0};  // degrees
    MinMax startAngularVelocity{0};
    Color startColor{1, 1, 1, 1};
    Color startColorMax{1, 1, 1, 1};  // used with randomColor: each particle picks between the two
    bool randomColor = false;
    float gravityModifier = 0;  // times 9.81 down the world y axis
    float drag = 0;             // velocity lost per second (0..)
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1;
    bool playOnAwake = true;
    int maxParticles = 1000;
  } main;

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
  } emission;

  struct ShapeModule {
    bool enabled = true;
    ParticleShape shapeType = ParticleShape::Cone;
    float angle = 25;   // cone half-angle in degrees; edge: spread either side of +y
    float radius = 1;   // cone base / circle radius; edge half length
    float radiusThickness = 1;  // 0: emit from the rim only, 1: the whole area
    float arc = 360;    // circle: degrees of the arc, from +x counter-clockwise
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};  // Euler degrees
    Vec3 scale{1.0f};
  } shape;

  struct SizeOverLifetimeModule {
    bool enabled = false;
    Curve size{1, 1};
  } sizeOverLifetime;

  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color{{1, 1, 1, 1}, {1, 1, 1, 0}};
  } colorOverLifetime;

  struct ExternalForcesModule {
    bool enabled = true;
    float multiplier = 1;
  } externalForces;

  struct CollisionModule {
    bool enabled = false;
    uint32_t collidesWith = 0xffffffffu;  // layer mask
    float bounce = 0.5f;      // fraction of the normal speed kept
    float dampen = 0;         // fraction of the speed lost on impact
    float lifetimeLoss = 0;   // fraction of the start lifetime lost on impact (1 kills)
    float minKillSpeed = 0;   // slower than this after an impact: dies
    float radiusScale = 1;    // the particle's collision radius is startSize / 2 x this
    bool sendCollisionMessages = false;
    int maxCollisionEvents = 256;  // per step; the rest collide but are not reported
  } collision;

  struct RendererModule {
    std::string sprite;  // assets/sprites path; empty: a soft round dot
    int sortingOrder = 0;
    ParticleBlend blend = ParticleBlend::Alpha;
    bool lit = true;
  } renderer;

  // 0 picks a seed of its own.
  uint32_t randomSeed = 0;

  // Starts (or resumes) emitting; a stopped system restarts its cycle. With children, the
  // systems on objects below this one start too (an effect made of several systems).
  void play(bool withChildren = true);
  // Stops emitting; live particles finish their lives unless clearParticles is set.
  void stop(bool clearParticles = false, bool withChildren = true);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);
  // Emits n particles at once, playing or not.
  void emit(int n);
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && !stopEmitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to max live particles into out; returns how many.
  int getParticles(Particle* out, int max) const;
  int getParticles(std::vector<Particle>& out) const;  // resizes out to the live count
  const std::vector<Particle>& particles() const { return particles_; }
  // Replaces the live particles with the first n of in (at most maxParticles).
  void setParticles(const Particle* in, int n);

  // Events of the last step with one object (every event when other is nullptr); returns the
  // count. out is cleared first. Events with objects destroyed since are left out.
  int getCollisionEvents(Object* other, std::vector<ParticleCollision>& out) const;

  // Advances the system by dt seconds (the render world calls it once per frame).
  void simulate(float dt);

  // A particle's position in world space.
  Vec3 worldPosition(const Particle& p) const;

  void onEnable() override;
  void onDisable() override;

  // Makes now the room one play needs (otherwise made at the first play): a pool does it as it
  // makes its copies, so a copy's first use in play allocates nothing.
  void reserveForPlay();

 private:
  template <class T>
  friend class SlotList;
  int renderSlot_ = -1;

  template <class F>
  void forChildren(bool withChildren, F&& f);
  void playSelf();
  float random01();
  void emitOne(const Mat4& world);
  void emitBursts(float from, float to);
  void step(float dt);
  void sendMessages();

  std::vector<Particle> particles_;
  std::vector<ParticleCollision> events_;
  std::vector<Ref<Object>> eventObjects_;  // parallel to events_: tells destroyed objects apart
  std::vector<Object*> hitScratch_;
  bool reserved_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool stopEmitting_ = false;
  float time_ = 0;
  float delayLeft_ = 0;
  float emitDebt_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace eng
