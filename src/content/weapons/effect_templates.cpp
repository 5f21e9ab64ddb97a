// The short-lived objects of shots: tracers, hit bursts, wounds, slices, casings, and the
// magazines and icons of reloads. Each is a template the pools (or the magazine holder) copy.
#include "content/weapons/weapon_content.h"
#include "content/weapons/weapon_templates_internal.h"

#include "engine/audio/audio_clips.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "game/core/Roster.h"
#include "game/weapons/CasingRandomForce.h"
#include "game/weapons/CasingTimeToDestroy.h"
#include "game/weapons/Casing_Sound.h"
#include "game/weapons/Primary_Magazine.h"
#include "game/weapons/Secondary_Magazine.h"

namespace content::weapons {

using eng::Color;
using eng::MinMax;
using eng::Object;
using eng::ParticleSystem;
using eng::Vec2;
using eng::Vec3;

namespace {

// Drawn over zombies (their limbs sort up to about 75) and the soldier's arms.
constexpr int kEffectOrder = 120;
// Thirty above the hit effects, whose highest layer here is kEffectOrder + 2 = 122, so a tracer
// stays visible across the burst it ends in.
constexpr int kTracerOrder = 150;

const Color kWarmWhite = Color::hex(0xfff3b0);
const Color kWarmOrange = Color::hex(0xff9a2e);
// The two ends of the blood colour range: the drop systems set them as startColor and
// startColorMax and turn randomColor on, so the drops of one burst differ in shade.
const Color kBloodDark = Color::hex(0x6e0f12);
const Color kBloodBright = Color::hex(0xa3161c);

// Adds a one-shot particle system that stays idle until it is played: no looping, no start on
// awake and no steady emission. It emits nothing by itself, so the caller must follow it with
// burst() and then set lifetime, speed, size and look.
ParticleSystem* burstSystem(Object* o, float duration) {
  auto* ps = o->addComponent<ParticleSystem>();
  ps->main.duration = duration;
  ps->main.looping = false;
  ps->main.playOnAwake = false;
  // World space leaves particles that are already flying where they are when the object moves. In
  // local space, moving a pooled copy to its next hit would drag the old particles along.
  ps->main.simulationSpace = eng::SimulationSpace::World;
  ps->emission.rateOverTime = 0;
  // Muzzle blasts move the wind; hit bursts keep their own shape.
  ps->externalForces.enabled = false;
  return ps;
}

// Gives the system one burst whose particle count is drawn between lo and hi. The list is
// assigned, not appended to, so a second call replaces the first. Keep hi within
// main.maxParticles, or the cap cuts the burst short.
void burst(ParticleSystem* ps, float lo, float hi) { ps->emission.bursts = {eng::ParticleBurst{0, MinMax(lo, hi), 1, 0.01f, 1}}; }

// Drops land on the ground and stay a moment instead of sinking through it.
void landOnGround(ParticleSystem* ps) {
  ps->collision.enabled = true;
  // Bodies are left out of the mask: drops fall past soldier and zombies and meet just the Default
  // and Ground layers.
  ps->collision.collidesWith = game::Layers::Mask(game::Layers::Default, game::Layers::Ground);
  ps->collision.bounce = 0.05f;
  ps->collision.dampen = 0.9f;
  // Each contact costs a share of the drop's life. The grenade's shrapnel uses 1 to die where it
  // strikes; 0.35 lets a drop survive its first touch and rest there briefly.
  ps->collision.lifetimeLoss = 0.35f;
}

// A line that tapers from 0.045 to 0.014 wide and fades from opaque warm white to orange at 45%
// alpha. Unlit, so scene lighting does not darken it at night.
Object* buildTracer() {
  Object* o = Object::create(kTracer);
  auto* line = o->addComponent<eng::LineRenderer>();
  // One straight segment. The end points are not set here, so whoever takes a copy has to place
  // both before it is shown.
  line->setPositionCount(2);
  line->width = 0.045f;
  line->endWidth = 0.014f;
  line->color = kWarmWhite;
  line->endColor = Color(1.0f, 0.62f, 0.2f, 0.45f);
  line->lit = false;
  line->sortingOrder = kTracerOrder;
  return o;
}

// Blood thrown from a struck limb, with a red mist at the wound.
Object* buildHitFlesh() {
  // Two systems make up the effect: the drops on the root, which fall and land, and a short-lived
  // mist on a child, which hangs at the wound. They are separate because their shape, fade and
  // sprite differ.
  Object* o = Object::create(kHitFlesh);
  auto* drops = burstSystem(o, 0.6f);
  burst(drops, 8, 13);
  drops->main.startLifetime = MinMax(0.45f, 0.95f);
  drops->main.startSpeed = MinMax(1.5f, 4.2f);
  drops->main.startSize = MinMax(0.04f, 0.1f);
  drops->main.startRotation = MinMax(0, 360);
  drops->main.startColor = kBloodDark;
  drops->main.startColorMax = kBloodBright;
  drops->main.randomColor = true;
  drops->main.gravityModifier = 1;
  // Room for three of the largest bursts (3 x 13 = 39), so a copy played again while its last
  // drops still lie on the ground does not lose new ones.
  drops->main.maxParticles = 40;
  drops->shape.angle = 55;
  drops->shape.radius = 0.03f;
  drops->renderer.sprite = "fx/blood_drop";
  drops->renderer.sortingOrder = kEffectOrder;
  landOnGround(drops);

  Object* mistAt = Object::create("Mist", o);
  auto* mist = burstSystem(mistAt, 0.3f);
  burst(mist, 1, 2);
  mist->main.startLifetime = MinMax(0.18f, 0.3f);
  mist->main.startSpeed = MinMax(0.2f, 0.6f);
  mist->main.startSize = MinMax(0.22f, 0.34f);
  mist->main.startRotation = MinMax(0, 360);
  mist->main.startColor = Color(0.64f, 0.09f, 0.11f, 0.85f);
  mist->main.maxParticles = 4;
  mist->shape.shapeType = eng::ParticleShape::Circle;
  mist->shape.radius = 0.02f;
  mist->sizeOverLifetime.enabled = true;
  // A scale over the particle's life: a mist particle that starts at 0.3 is drawn at 0.18 first
  // and grows to 0.45 as it fades.
  mist->sizeOverLifetime.size = eng::Curve(0.6f, 1.5f);
  mist->colorOverLifetime.enabled = true;
  // White at both ends keeps the red of startColor and changes just the alpha, from the 0.85 set
  // above down to 0. Without the fade the mist would vanish abruptly.
  mist->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  mist->renderer.sprite = "fx/blood_spray";
  mist->renderer.sortingOrder = kEffectOrder + 1;
  return o;
}

// A puff of dust and grit where a round strikes the ground or a wall.
Object* buildHitDust() {
  Object* o = Object::create(kHitDust);
  auto* dust = burstSystem(o, 0.9f);
  burst(dust, 3, 5);
  dust->main.startLifetime = MinMax(0.45f, 0.85f);
  dust->main.startSpeed = MinMax(0.3f, 1.2f);
  dust->main.startSize = MinMax(0.16f, 0.3f);
  dust->main.startRotation = MinMax(0, 360);
  dust->main.startAngularVelocity = MinMax(-60, 60);
  dust->main.startColor = Color(0.62f, 0.57f, 0.5f, 0.8f);
  // Drag brakes the puff soon after it leaves the surface, so it billows in place; it has no
  // gravity set, unlike the grit below.
  dust->main.drag = 2.5f;
  // Above the largest burst of 5 but below two of them: a copy replayed while its dust is still up
  // may show fewer new puffs.
  dust->main.maxParticles = 8;
  dust->shape.angle = 50;
  dust->shape.radius = 0.04f;
  dust->sizeOverLifetime.enabled = true;
  dust->sizeOverLifetime.size = eng::Curve(0.6f, 1.7f);
  dust->colorOverLifetime.enabled = true;
  dust->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  dust->renderer.sprite = "fx/dust";
  dust->renderer.sortingOrder = kEffectOrder;

  // Grit is heavier and faster than the dust and lives at most 0.6 s. It does not collide with the
  // ground, so the short lifetime is what ends its fall.
  Object* gritAt = Object::create("Grit", o);
  auto* grit = burstSystem(gritAt, 0.6f);
  burst(grit, 5, 9);
  grit->main.startLifetime = MinMax(0.3f, 0.6f);
  grit->main.startSpeed = MinMax(1.5f, 3.5f);
  grit->main.startSize = MinMax(0.03f, 0.06f);
  grit->main.startColor = Color::hex(0x5a5248);
  grit->main.gravityModifier = 1.2f;
  grit->main.maxParticles = 12;
  grit->shape.angle = 45;
  grit->shape.radius = 0.02f;
  grit->renderer.sortingOrder = kEffectOrder + 1;
  return o;
}

// Sparks off metal and stone: the warm, bright streaks of the night.
Object* buildHitSparks() {
  Object* o = Object::create(kHitSparks);
  auto* sparks = burstSystem(o, 0.5f);
  burst(sparks, 9, 15);
  sparks->main.startLifetime = MinMax(0.15f, 0.4f);
  sparks->main.startSpeed = MinMax(2.5f, 6.5f);
  sparks->main.startSize = MinMax(0.04f, 0.09f);
  sparks->main.startColor = kWarmWhite;
  sparks->main.gravityModifier = 0.7f;
  sparks->main.maxParticles = 20;
  sparks->shape.angle = 40;
  sparks->shape.radius = 0.02f;
  sparks->colorOverLifetime.enabled = true;
  // The gradient multiplies the start colour: warm white, about (1, 0.95, 0.69), cools to about
  // (1, 0.43, 0.07) while the alpha drops to 0.
  sparks->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1.0f, 0.45f, 0.1f, 0));
  // Additive and unlit, so overlapping sparks brighten each other and glow regardless of the
  // scene's light.
  sparks->renderer.blend = eng::ParticleBlend::Additive;
  sparks->renderer.lit = false;
  sparks->renderer.sortingOrder = kEffectOrder + 2;

  // A faint grey puff behind the sparks: it sorts at 120 against their 122 and rises little, with
  // speeds of at most 0.4.
  Object* puffAt = Object::create("Puff", o);
  auto* puff = burstSystem(puffAt, 0.6f);
  burst(puff, 1, 2);
  puff->main.startLifetime = MinMax(0.3f, 0.5f);
  puff->main.startSpeed = MinMax(0.1f, 0.4f);
  puff->main.startSize = MinMax(0.14f, 0.22f);
  puff->main.startColor = Color(0.55f, 0.55f, 0.58f, 0.6f);
  puff->main.maxParticles = 3;
  puff->shape.shapeType = eng::ParticleShape::Circle;
  puff->shape.radius = 0.02f;
  puff->sizeOverLifetime.enabled = true;
  puff->sizeOverLifetime.size = eng::Curve(0.7f, 1.6f);
  puff->colorOverLifetime.enabled = true;
  puff->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  puff->renderer.sprite = "fx/smoke";
  puff->renderer.sortingOrder = kEffectOrder;
  return o;
}

// A wound that sticks to the limb it struck and bleeds a little while it shows.
Object* buildWound(const char* name, const char* sprite, float dripRate) {
  // The root carries the wound sprite and the child drips from it. The drip does not use
  // burstSystem() because it has to loop and start by itself when the wound appears.
  Object* o = Object::create(name);
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingOrder = kEffectOrder;
  Object* dripAt = Object::create("Drip", o);
  auto* drip = dripAt->addComponent<ParticleSystem>();
  drip->main.duration = 5;
  drip->main.looping = true;
  drip->main.playOnAwake = true;
  // Drops already shed fall freely instead of following the limb the wound is attached to.
  drip->main.simulationSpace = eng::SimulationSpace::World;
  drip->main.startLifetime = MinMax(0.5f, 0.9f);
  drip->main.startSpeed = MinMax(0.05f, 0.3f);
  drip->main.startSize = MinMax(0.03f, 0.06f);
  drip->main.startColor = kBloodDark;
  drip->main.startColorMax = kBloodBright;
  drip->main.randomColor = true;
  drip->main.gravityModifier = 0.8f;
  // Enough for the fastest rate used here: 8 drops a second living up to 0.9 s make about 7 alive
  // at once.
  drip->main.maxParticles = 12;
  drip->externalForces.enabled = false;
  drip->emission.rateOverTime = dripRate;
  drip->shape.shapeType = eng::ParticleShape::Circle;
  drip->shape.radius = 0.02f;
  drip->renderer.sprite = "fx/blood_drop";
  // One below the wound sprite, so drops come out from behind it.
  drip->renderer.sortingOrder = kEffectOrder - 1;
  landOnGround(drip);
  return o;
}

// The streak a blade leaves on a limb, with a spray of blood.
Object* buildSlice() {
  Object* o = Object::create(kSlice);
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sprite = "fx/slice";
  sr->sortingOrder = kEffectOrder;
  sr->size = Vec2(0.6f, 0.6f);
  Object* sprayAt = Object::create("Spray", o);
  // Set up by hand instead of with burstSystem(), since the spray must start on awake: showing the
  // slice is enough to release its blood.
  auto* spray = sprayAt->addComponent<ParticleSystem>();
  spray->main.duration = 0.5f;
  spray->main.looping = false;
  spray->main.playOnAwake = true;
  spray->main.simulationSpace = eng::SimulationSpace::World;
  spray->main.startLifetime = MinMax(0.4f, 0.8f);
  spray->main.startSpeed = MinMax(1.0f, 3.0f);
  spray->main.startSize = MinMax(0.04f, 0.09f);
  spray->main.startColor = kBloodDark;
  spray->main.startColorMax = kBloodBright;
  spray->main.randomColor = true;
  spray->main.gravityModifier = 1;
  spray->main.maxParticles = 24;
  spray->externalForces.enabled = false;
  spray->emission.rateOverTime = 0;
  // A single burst of 12 to 18 drops, under the cap of 24; the rate above is 0, so nothing follows
  // it.
  burst(spray, 12, 18);
  spray->shape.shapeType = eng::ParticleShape::Circle;
  spray->shape.radius = 0.05f;
  spray->renderer.sprite = "fx/blood_drop";
  spray->renderer.sortingOrder = kEffectOrder + 1;
  landOnGround(spray);
  return o;
}

// A spent casing: a small body that tumbles out of the weapon and clinks on the ground.
Object* buildCasing(const char* name, const char* sprite, float mass) {
  Object* o = Object::create(name);
  o->setLayer(game::Layers::Effects);
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  // At 110 casings pass over zombies but under hit effects; dropped magazines sort just below, at
  // 108.
  sr->sortingOrder = kEffectOrder - 10;
  // Kinematic, so gravity and forces leave a waiting casing alone. Nothing in this builder makes
  // it dynamic; that has to happen before an ejection push can move it.
  auto* body = o->addComponent<eng::Rigidbody2D>(eng::BodyType::Kinematic);
  body->setMass(mass);
  body->setAngularDamping(1.5f);
  body->setLinearDamping(0.1f);
  const SpriteBox box = spriteBox(sprite);
  // Collider sized from the sprite's box, trimmed to 90% of its width and 70% of its height: a box
  // of 0.10 by 0.04 gives 0.09 by 0.028. New casing art therefore needs no numbers changed here.
  auto* col = o->addComponent<eng::BoxCollider2D>(box.size * Vec2(0.9f, 0.7f));
  // The visible part need not be centred on the object's origin; without the offset the casing
  // would rest above or sunk into the ground.
  col->setOffset(box.center);
  col->setFriction(0.5f);
  col->setBounciness(0.35f);
  o->addComponent<game::CasingRandomForce>();
  o->addComponent<game::Casing_Sound>();
  return o;
}

// A magazine that the holder keeps: bookkeeping only, nothing to see.
template <class M>
Object* buildSpareMagazine(const char* name) {
  // M is the magazine component to attach, and must be constructible without arguments. Its fields
  // keep their defaults, so the round count has to be filled in after copying.
  Object* o = Object::create(name);
  o->addComponent<M>();
  return o;
}

// A magazine dropped by a reload: it falls, lands, and clears itself away after a while.
Object* buildDroppedMagazine(const char* name, const char* sprite) {
  Object* o = Object::create(name);
  o->setLayer(game::Layers::Effects);
  auto* sr = o->addComponent<eng::SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingOrder = kEffectOrder - 12;
  // Not created kinematic as the casings are: a dropped magazine has no ejection to wait for and
  // falls from where it appears.
  auto* body = o->addComponent<eng::Rigidbody2D>();
  body->setMass(2);
  body->setAngularDamping(1);
  const SpriteBox box = spriteBox(sprite);
  auto* col = o->addComponent<eng::BoxCollider2D>(box.size * 0.85f);
  col->setOffset(box.center);
  col->setFriction(0.7f);
  col->setBounciness(0.15f);
  // Copies remove themselves after kDroppedMagazineSeconds (12 s); otherwise magazines would pile
  // up with each reload.
  o->addComponent<game::CasingTimeToDestroy>()->timeToDestroy = kDroppedMagazineSeconds;
  return o;
}

// One icon of the HUD's magazine row: a magazine that empties from the top, its rounds below it.
Object* buildMagazineIcon() {
  // Built without a parent because it is a template root; a copy gets its place in the HUD row
  // from whoever makes it.
  eng::Image* icon = eng::ui::makeImage(kMagazineIcon, nullptr, eng::Anchor::BottomLeft, Vec2(0, 0), Vec2(34, 64),
                                        "ui/icon_magazine");
  icon->fillMethod = eng::FillMethod::Vertical;
  // Origin 0 holds the fill at the bottom edge, so lowering the fill amount removes the picture
  // from the top down.
  icon->fillOrigin = 0;
  icon->preserveAspect = true;
  // Lets touches through to the controls underneath.
  icon->raycastTarget = false;
  // Stretched over the icon with no margins, so the label can be placed relative to the icon's own
  // bottom edge: 26 units below it, and 44 wide against the icon's 34, 5 over on either side.
  eng::Object* labelAt = eng::ui::makeRect("Count", icon->object(), eng::Anchor::Stretch, Vec2(0, 0), Vec2(0, 0))->object();
  // Small enough that a belt's three digits fit the icon's pitch on one line.
  eng::Text* count = eng::ui::makeText("Label", labelAt, eng::Anchor::Bottom, Vec2(0, -26), Vec2(44, 30), "0", 24);
  count->font = eng::Text::kMono;
  count->shadow = true;
  count->wrap = false;
  return icon->object();
}

}  // namespace

// Hands each builder to eng::Templates under its constant name. The lambdas capture nothing: the
// names are constants that live as long as the program, so the builders can run at any later time.
void registerEffectTemplates() {
  auto add = [](const char* name, std::function<Object*()> f) {
    // Skips names already taken, which makes repeated calls harmless and leaves an earlier
    // registration of the same name in force.
    if (!eng::Templates::has(name)) eng::Templates::add(name, std::move(f));
  };
  add(kTracer, buildTracer);
  add(kHitFlesh, buildHitFlesh);
  add(kHitDust, buildHitDust);
  add(kHitSparks, buildHitSparks);
  // The three wounds share one builder and differ in sprite and in drip rate: 3, 5 and 8 drops a
  // second.
  add(kWoundSmall, [] { return buildWound(kWoundSmall, "fx/wound_small", 3); });
  add(kWoundMedium, [] { return buildWound(kWoundMedium, "fx/wound_medium", 5); });
  add(kWoundLarge, [] { return buildWound(kWoundLarge, "fx/wound_large", 8); });
  add(kSlice, buildSlice);
  // Heavy for their size: the ejection pushes of the casing behaviours are strong.
  add(kCasingSmall, [] { return buildCasing(kCasingSmall, "fx/casing_small", 4); });
  add(kCasingMedium, [] { return buildCasing(kCasingMedium, "fx/casing_medium", 4); });
  add(kCasingLarge, [] { return buildCasing(kCasingLarge, "fx/casing_large", 4.5f); });
  add(kCasingShell, [] { return buildCasing(kCasingShell, "fx/casing_shell", 5); });
  add(kPrimaryMagazine, [] { return buildSpareMagazine<game::Primary_Magazine>(kPrimaryMagazine); });
  add(kSecondaryMagazine, [] { return buildSpareMagazine<game::Secondary_Magazine>(kSecondaryMagazine); });
  // Four shapes from one builder: the collider follows the sprite, while mass, friction and
  // lifetime are the same for all of them.
  add(kDroppedRifleMagazine, [] { return buildDroppedMagazine(kDroppedRifleMagazine, "fx/magazine"); });
  add(kDroppedCurvedMagazine, [] { return buildDroppedMagazine(kDroppedCurvedMagazine, "fx/magazine_curved"); });
  add(kDroppedLargeMagazine, [] { return buildDroppedMagazine(kDroppedLargeMagazine, "fx/magazine_large"); });
  add(kDroppedPistolMagazine, [] { return buildDroppedMagazine(kDroppedPistolMagazine, "fx/magazine_pistol"); });
  add(kMagazineIcon, buildMagazineIcon);
}

}  // namespace content::weapons
