// The objects the weapons and the soldier look up once, and the effect pools of a scene.
#include "content/weapons/weapon_content.h"
#include "content/weapons/weapon_templates_internal.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/physics_world.h"
#include "engine/render/light2d.h"
#include "engine/render/particle_forces.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/Roster.h"
#include "game/core/WeaponCatalogue.h"
#include "game/weapons/Hit_Effects_ObjectPooler.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/Object_Pooler_Hit_effect_non_wound.h"
#include "game/weapons/Object_Pooler_Large_Caliber.h"
#include "game/weapons/Object_Pooler_Medium_Caliber.h"
#include "game/weapons/Object_Pooler_Shell_Caliber.h"
#include "game/weapons/Object_Pooler_Small_Caliber.h"
#include "game/weapons/Object_Pooling.h"
#include "game/weapons/Object_Pooling_1.h"
#include "game/weapons/Object_Pooling_2.h"
#include "game/weapons/Object_Pooling_3.h"
#include "game/weapons/Object_Slice_Pooler.h"
#include "game/weapons/PlayerShoot.h"
#include "game/weapons/ShotEffects.h"
#include "game/weapons/Sound_Casing.h"
#include "game/weapons/Sound_Ricochet.h"

namespace content::weapons {

using eng::Object;
using eng::Vec3;

namespace {

std::vector<eng::ClipPtr> clips(std::initializer_list<const char*> names) {
  std::vector<eng::ClipPtr> out;
  for (const char* n : names)
    if (eng::ClipPtr c = eng::AudioClips::get(n)) out.push_back(std::move(c));
  return out;
}

Object* tagged(const char* name, const char* tag, Object* parent) {
  Object* o = Object::create(name, parent);
  o->setTag(tag);
  return o;
}

template <class Pool>
Pool* singlePool(Object* group, const char* name, const char* templ, int amount) {
  auto* p = Object::create(name, group)->addComponent<Pool>();
  p->objectToPool = eng::Template(templ);
  p->amountToPool = amount;
  return p;
}

template <class Pool>
Pool* listPool(Object* group, const char* name, std::vector<eng::Template> templs, int amount) {
  auto* p = Object::create(name, group)->addComponent<Pool>();
  p->objectsToPool = std::move(templs);
  p->amountToPool = amount;
  return p;
}

}  // namespace

void setEffectLayerCollisions() {
  // Casings and dropped magazines land on the ground and the plain scenery; they pass through the
  // soldier, the zombies, weapons, pickups and each other (the roster's collision matrix).
  game::registerLayers(eng::Engine::current());
}

void registerTemplates() {
  registerEffectTemplates();
  registerAttachmentTemplates();
  registerGrenadeTemplate();
  registerWeaponTemplates();
  setEffectLayerCollisions();
}

Object* buildWeaponRig(Object* parent) {
  registerTemplates();
  eng::BuildScope batch;
  Object* rig = Object::create("Weapon_Rig", parent);

  Object* audio = tagged("Audio_Handler", game::Tags::Audio_Handler, rig);
  auto* source = audio->addComponent<eng::AudioSource>();
  auto* ricochet = audio->addComponent<game::Sound_Ricochet>();
  ricochet->SoundSource = source;
  ricochet->RicochetSFX = clips({"ricochet_1", "ricochet_2", "ricochet_3"});
  auto* casing = audio->addComponent<game::Sound_Casing>();
  casing->SoundSource = source;
  casing->CasingSFX = clips({"casing_1", "casing_2", "casing_3"});

  // One warm flash of light at the muzzle, lit for a frame by every round.
  Object* flash = tagged("MuzzleFlash_Light", game::Tags::MuzzleFlash_Light, rig);
  auto* light = flash->addComponent<eng::Light2D>();
  light->type = eng::Light2D::Type::Point;
  light->color = eng::Color::hex(0xffb347);
  light->intensity = 1.1f;
  light->radius = 1.7f;
  light->glow = 0.4f;
  light->setEnabled(false);

  // The marker that shows where a round went through to armour.
  Object* indicator = tagged("Hit_Indicator", game::Tags::Hit_Indicator, rig);
  Object* marker = Object::create("Marker", indicator);
  auto* mark = marker->addComponent<eng::SpriteRenderer>();
  mark->sprite = "fx/hit_marker";
  mark->sortingOrder = 160;
  mark->lit = false;
  mark->size = eng::Vec2(0.6f, 0.6f);
  marker->setActive(false);

  // The muzzle blast: a wind that moves to the muzzle of each round, and a velocity field that
  // swells for a second after it.
  Object* wind = tagged("WindZone", game::Tags::WindZone, rig);
  auto* zone = wind->addComponent<eng::WindZone>();
  zone->mode = eng::WindZone::Mode::Spherical;
  zone->radius = 0.9f;
  zone->windMain = 0;
  Object* emitter = tagged("Weapon_Shockwave_Emitter", game::Tags::Weapon_Shockwave_Emitter, rig);
  auto* field = emitter->addComponent<eng::VelocityEmitter>();
  field->radius = 0.5f;
  field->strength = 1.5f;
  emitter->transform().setLocalScale(Vec3(0.01f));
  tagged("Weapon_Shockwave_Max", game::Tags::Weapon_Shockwave_Max, rig)->transform().setLocalScale(Vec3(1.6f));
  tagged("Weapon_Shockwave_Min", game::Tags::Weapon_Shockwave_Min, rig)->transform().setLocalScale(Vec3(0.01f));

  Object* holderAt = Object::create("Magazine_Holder", rig);
  auto* holder = holderAt->addComponent<game::Magazine_Holder>();
  holder->PrimaryMag_Prefab = eng::Template(kPrimaryMagazine);
  holder->SecondaryMag_Prefab = eng::Template(kSecondaryMagazine);
  holder->MagUI_Prefab = eng::Template(kMagazineIcon);
  holder->Magazine_Holder_Capacity = kMagazineHolderCapacity;
  return rig;
}

EffectPoolSizes effectPoolSizes(const game::WeaponCatalogue& catalogue) {
  using game::ShotEffects;
  // An effect is taken back at the first frame after its time is up: at 30 frames a second, up
  // to a frame late.
  constexpr double kLateFrame = 1.0 / 30;
  // Effects started over `seconds` at `perSecond`, plus one round's worth in flight.
  auto inUse = [](double perSecond, double seconds, int perRound) {
    return static_cast<int>(std::ceil(perSecond * (seconds + kLateFrame))) + perRound;
  };
  auto atLeast = [](int& size, int need) { size = std::max(size, need); };
  EffectPoolSizes n;
  for (const game::WeaponRecord& r : catalogue.records()) {
    const game::PlayerShootValues& v = r.PlayerShoot;
    if (v.firemode == 5) continue;  // a blade fires no rounds
    // Rounds a second: bursts of BulletCount at fireRate; mode 1 fires on every frame (60 at most).
    const double rounds = v.firemode == 1 ? 60.0 : v.fireRate * (v.firemode == 2 ? v.BulletCount : 1);
    const int rays = v.firemode == 3 ? 1 + game::PlayerShoot::kPumpExtraRays : 1;
    // Every collider a ray reaches gets a hit burst, a tracer and, on a limb, a wound.
    const int hitsPerRound = rays * v.penetrating_Power;
    const double hits = rounds * hitsPerRound;
    // A tracer goes back a frame after it is drawn: a frame's rounds and the last frame's.
    atLeast(n.tracers, 2 * hitsPerRound * static_cast<int>(std::ceil(rounds * kLateFrame)));
    atLeast(n.hitFlesh, inUse(hits, ShotEffects::kHitSeconds, hitsPerRound));
    atLeast(n.hitSurfaces, inUse(hits, ShotEffects::kHitSeconds, hitsPerRound));
    const int wounds = inUse(hits, ShotEffects::kWoundSeconds, hitsPerRound);
    atLeast(v.Wound_Category == 1 ? n.woundsSmall : v.Wound_Category == 3 ? n.woundsBig : n.woundsNormal, wounds);
    const int casings = inUse(rounds, ShotEffects::kCasingSeconds, 1);
    switch (v.Caliber_Category) {
      case 1: atLeast(n.casingsSmall, casings); break;
      case 3: atLeast(n.casingsLarge, casings); break;
      case 4: atLeast(n.casingsShell, casings); break;
      default: atLeast(n.casingsMedium, casings); break;
    }
  }
  return n;
}

Object* buildEffectPools(Object* parent) {
  registerTemplates();
  eng::BuildScope batch;
  Object* group = Object::create("Effect_Pools", parent);
  // Sized from the catalogue: sustained fire from any weapon never finds a pool empty. Grenade
  // blasts (big wounds) and the knife (flesh hits, slices) come on top and find room between
  // rounds; a pool that does run out skips its effect until a copy returns.
  const EffectPoolSizes n = effectPoolSizes(game::WeaponCatalogue::Shared());
  singlePool<game::Object_Pooling>(group, "Tracers", kTracer, n.tracers);
  singlePool<game::Hit_Effects_ObjectPooler>(group, "Hit_Flesh", kHitFlesh, n.hitFlesh);
  listPool<game::Object_Pooler_Hit_effect_non_wound>(group, "Hit_Surfaces", {kHitDust, kHitSparks}, n.hitSurfaces);
  listPool<game::Object_Pooling_1>(group, "Wounds_Small", {kWoundSmall}, n.woundsSmall);
  listPool<game::Object_Pooling_2>(group, "Wounds_Normal", {kWoundMedium}, n.woundsNormal);
  listPool<game::Object_Pooling_3>(group, "Wounds_Big", {kWoundLarge}, n.woundsBig);
  singlePool<game::Object_Slice_Pooler>(group, "Slices", kSlice, 12);
  singlePool<game::Object_Pooler_Small_Caliber>(group, "Casings_Small", kCasingSmall, n.casingsSmall);
  singlePool<game::Object_Pooler_Medium_Caliber>(group, "Casings_Medium", kCasingMedium, n.casingsMedium);
  singlePool<game::Object_Pooler_Large_Caliber>(group, "Casings_Large", kCasingLarge, n.casingsLarge);
  singlePool<game::Object_Pooler_Shell_Caliber>(group, "Casings_Shell", kCasingShell, n.casingsShell);
  return group;
}

}  // namespace content::weapons
