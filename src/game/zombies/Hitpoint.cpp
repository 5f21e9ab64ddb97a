/*
 * Turns hits and touches on one limb into effects on the whole zombie. Damage works on the shared
 * NoSelfCol body, or passes to damageWalker when the limb has none and belongs to a Zombie_Health
 * walker instead. When a ragdoll body's health runs out, a routine waits and then either revives
 * it or calls stayDown, which releases a drop and reports the kill to EnemyManager. Knock-backs
 * loosen the body and let it recover later, while collisions and triggers meet in `touched`, which
 * hurts the soldier. onStart must have found the references first.
 */
#include "game/zombies/Hitpoint.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/arsenal/Cash_Drop.h"
#include "game/arsenal/Object_Pooler_Drops.h"
#include "game/arsenal/Sample_Drop.h"
#include "game/core/Roster.h"
#include "game/economy/Dollars_Handler.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/player/PlayerInput.h"
#include "game/player/Player_Health.h"
#include "game/zombies/CopyAnim.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/NoSelfCol.h"
#include "game/zombies/PixelParticles.h"
#include "game/zombies/ZombiePatrol.h"
#include "game/zombies/Zombie_Health.h"

namespace game {

Hitpoint::Hitpoint() {
  // Called by name, a hit carries no push, and an argument that is not a float is ignored.
  exposeArg("Damage", [this](const eng::MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) Damage(*f, 0);
  });
  exposeArg("KnocK_Back", [this](const eng::MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) KnocK_Back(*f);
  });
  expose("ApplyDiffSprite", [this] { ApplyDiffSprite(); });
}

void Hitpoint::onStart() {
  Manager = eng::findWithTag("Enemy Manager");
  if (eng::Object* m = Manager.get()) {
    Dollars_Handler = m->getComponent<game::Dollars_Handler>();
    EnemyManager = m->getComponent<game::EnemyManager>();
  }
  // The limb starts with as many hit points as its body has health, but the two are counted
  // separately from here on.
  if (NoSelfCol* body = NSC.get()) Hitpoints = body->Health;
  rgdb2D = getComponent<eng::Rigidbody2D>();
  Player = eng::findWithTag("Player");
  CA = getComponent<CopyAnim>();
  pixels_ = getComponent<PixelParticles>();
  hj = getComponent<eng::HingeJoint2D>();
  CAs.clear();
  // Gathers the copiers of the limbs attached below this one, so that severing it can stop them
  // too.
  for (CopyAnim* c : object()->getComponentsInChildren<CopyAnim>(true)) CAs.emplace_back(c);
  if (!NSC) {
    walker_ = object()->getComponentInParent<Zombie_Health>();
    if (Zombie_Health* w = walker_.get()) Hitpoints = w->baseHealth;
  }
}

void Hitpoint::push(const eng::Vec3& source, float strength) {
  Direction = transform().position() - source;
  // A source at the limb's own position has no direction; normalizing it would divide by zero, so
  // the push becomes zero.
  eng::Vec3 dir = glm::length(Direction) > 1e-5f ? glm::normalize(Direction) : eng::Vec3(0);
  eng::Vec3 f = dir * strength;
  if (eng::Rigidbody2D* rb = rgdb2D.get()) rb->addForce(eng::Vec2(f.x, f.y), eng::ForceMode::Force);
}

namespace {
bool damageBoost() {
  Player_Buffs_Rewards_Handler* b = Player_Buffs_Rewards_Handler::SharedInstance.get();
  return b && b->x2Damage;
}
}  // namespace

void Hitpoint::Damage(float damage, float hitforce) {
  NoSelfCol* body = NSC.get();
  if (!body) {
    damageWalker(damage, hitforce);
    return;
  }
  body->PlayHitSound();
  eng::Object* soldier = Player.get();
  // A soldier who is gone (dead and removed) pushes from where the hit lands: no push.
  push(soldier ? soldier->transform().position() : transform().position(), hitforce);
  if (!body->dead)
    if (game::Dollars_Handler* dh = Dollars_Handler.get()) dh->HitReward(damage);
  // The reward above is paid on the plain damage, while everything below uses the boosted value: a
  // boosted hit of 25 takes 50 from the body and 75 from the limb.
  const float d = damageBoost() ? 2 * damage : damage;
  if (d > 0)
    if (PixelParticles* px = pixels_.get()) px->EmitHit(transform().position());
  body->Health -= d;
  CopyAnim* ca = CA.get();
  // The force may drop below zero; CopyAnim stops turning the limb at zero or less.
  if (ca && ca->force > 0) ca->force -= d;
  // A hit on a limb that is not Killable still lowers the shared health but cannot start the
  // death. The next hit on a Killable limb then finds the health at or below zero and does.
  if (Killable) {
    if (body->strength < 1) {
      body->strength += 0.05f * d;
      if (eng::Rigidbody2D* rb = rgdb2D.get()) rb->setMass(1000);
    }
    if (body->dead) {
      body->DisableCopyAnim();
    } else if (body->Health <= 0) {
      body->DisableCopyAnim();
      body->ResintateCollision();
      body->ReColor();
      // Set before the routine starts, so further hits during its wait take the branch above and
      // do not start a second one.
      body->dead = true;
      startRoutine(ResurrectionRoutine());
    }
  }
  // The limb wears out faster than the body. With both at 100, hits of 25 take the limb to 62.5,
  // 25 and -12.5, so the third severs it while the body still has 25 health.
  Hitpoints -= 1.5f * d;
  if (dismemberable) {
    if (limpable && body->limp < 1) body->limp += 0.05f * d;
    if (Hitpoints <= 0) {
      if (eng::Object* o = UpperRenderer.get()) o->setActive(true);
      if (eng::Object* o = LowerRenderer.get()) o->setActive(true);
      if (eng::ParticleSystem* ps = PS_upper.get()) ps->play();
      if (eng::ParticleSystem* ps = PS_lower.get()) ps->play();
      if (ca) {
        ca->setEnabled(false);
        ca->dismembered = true;
      }
      if (eng::HingeJoint2D* joint = hj.get()) {
        // The joint is enabled only until the first cut, so the burst and the detaching happen
        // once even if the severed limb is hit again.
        if (joint->enabled()) {
          if (PixelParticles* px = pixels_.get()) px->EmitCut(transform().position());
          // Off the skeleton for good: it lies where it fell and no longer turns with the body.
          object()->setParent(nullptr);
          body->keepWithBody(object());
        }
        joint->setEnabled(false);
      }
      // Limbs further out hang from the severed one, so they must stop following the skeleton as
      // well.
      for (auto& r : CAs)
        if (CopyAnim* c = r.get()) {
          c->dismembered = true;
          c->setEnabled(false);
        }
    }
  }
  if (Hitpoints <= 0)
    if (eng::SpriteRenderer* sr = Sprite_Renderer.get()) sr->color = kSpent;
}

eng::Routine Hitpoint::ResurrectionRoutine() {
  co_await eng::WaitSeconds(3);
  // Looked up after the wait, because the body may have been removed in those three seconds.
  NoSelfCol* body = NSC.get();
  if (!body) co_return;
  // With `resurrect_Times` at 1, the first death revives the body with 100 health and uses up the
  // count, and the second is final.
  if (body->resurrect_Times >= 1) {
    body->Resurrect();
    body->Health = 100;
    eng::log::info("Resurrected");
    body->dead = false;
    body->resurrect_Times -= 1;
  } else {
    stayDown();
  }
}

void Hitpoint::stayDown() {
  // Not checked for null here: ResurrectionRoutine has already made sure that the body exists.
  NoSelfCol* body = NSC.get();
  eng::log::info("Target is Totally Dead");
  Object_Pooler_Drops* pool = Object_Pooler_Drops::SharedInstance.get();
  // Stays null when there is no drop pool or it has nothing to give; the kill is still reported
  // below.
  Item_Drop = pool ? pool->GetPooledObject() : nullptr;
  body->dead = true;
  body->ReColor();
  if (eng::Object* drop = Item_Drop.get()) {
    // The pickup pops out of the body where it lies, not where the pool last left it.
    drop->transform().setPosition(transform().position() + eng::Vec3(0, 0.3f, 0));
    drop->setActive(true);
    if (auto* rb = drop->getComponent<eng::Rigidbody2D>()) {
      eng::Vec3 up = transform().up() * 500.0f;
      rb->addForce(eng::Vec2(up.x, up.y), eng::ForceMode::Force);
    }
    if (auto* cash = drop->getComponent<Cash_Drop>()) cash->Player = Player;
    if (auto* sample = drop->getComponent<Sample_Drop>()) sample->Player = Player;
    drop->setParent(nullptr);
  }
  eng::Object* zombie = body->zombieObject();
  if (game::EnemyManager* em = EnemyManager.get()) {
    em->removeEnemy(zombie);
    em->KillZombie(zombie);
  }
}

void Hitpoint::KnocK_Back(float hitforce) {
  NoSelfCol* body = NSC.get();
  if (!body) return;
  body->PlayHitSound();
  // With the copiers off, the limbs stop resisting and the push can throw the body until Recover
  // runs three seconds later.
  body->DisableCopyAnim();
  eng::Object* soldier = Player.get();
  push(soldier ? soldier->transform().position() : transform().position(), hitforce);
  startRoutine(RecoveryRoutine(3));
}

void Hitpoint::Grenade_KnocK_Back(float hitforce, eng::Transform* ObjectTransform) {
  NoSelfCol* body = NSC.get();
  if (!body) return;
  body->DisableCopyAnim();
  // Pushes away from the given transform rather than from the soldier; without one the source is
  // the limb itself and there is no push.
  push(ObjectTransform ? ObjectTransform->position() : transform().position(), hitforce);
  startRoutine(RecoveryRoutine(3));
}

eng::Routine Hitpoint::RecoveryRoutine(float seconds) {
  co_await eng::WaitSeconds(seconds);
  if (NoSelfCol* body = NSC.get()) body->Recover();
}

void Hitpoint::ApplyDiffSprite() {
  if (Sprites.empty()) return;
  Sprite_Designation_num = eng::randomRange(0, static_cast<int>(Sprites.size()));
  if (eng::SpriteRenderer* sr = Sprite_Renderer.get()) sr->sprite = Sprites[Sprite_Designation_num];
}

void Hitpoint::onCollisionEnter(const eng::Collision& c) { touched(c.object); }

void Hitpoint::onTriggerEnter(eng::Collider* other) {
  // Only a limb that is itself a trigger area; a solid limb passing through someone's trigger
  // (a pickup reach, an exit) touches nobody.
  auto* own = getComponent<eng::Collider>();
  if (other && own && own->isTrigger()) touched(other->object());
}

void Hitpoint::touched(eng::Object* other) {
  // onStart fills this in, so touches before that, and on limbs without a rigidbody, are ignored.
  if (!rgdb2D) return;
  if (!other) return;
  // The soldier's knife, blade and kicking boot belong to him, and so do the weapons he carries
  // (their colliders ride on his body), but a limb meeting them is not a limb touching him: the
  // striker is not hurt by his own strike, nor by a hand on his rifle.
  if (other->layer() == Layers::Melee || other->layer() == Layers::Weapon) return;
  NoSelfCol* body = NSC.get();
  // Does not depend on Damage_Player, so a limb that deals no damage can still set off the attack
  // animation.
  if (hitscan && other->compareTag("Player") && body)
    if (eng::Animator* anim = body->Anim.get()) anim->setTrigger("Attack");
  bool dead = body ? body->dead : (walker_ && walker_->dead);
  if (dead || !Damage_Player) return;
  // Searches upwards because the touched collider may sit on a child of the soldier.
  Player_Health* ph = other->getComponentInParent<Player_Health>();
  if (!ph) return;
  CopyAnim* ca = CA.get();
  // Passes on the limb's current stiffness, or 0 when it has no copier.
  ph->Damage(hitDamage, ca ? ca->force : 0);
  if (PlayerInput* pi = ph->object()->getComponent<PlayerInput>())
    if (pi->enemyClose_time < 1.1f) pi->enemyClose_time += 0.01f * hitDamage;
}

// ---- walkers ----

void Hitpoint::damageWalker(float damage, float hitforce) {
  // Follows the same order as a ragdoll hit, but a walker's limb is not severed and there is no
  // copier force to lower.
  Zombie_Health* w = walker_.get();
  if (!w) return;
  w->PlayHitSound();
  eng::Object* soldier = Player.get();
  push(soldier ? soldier->transform().position() : transform().position(), hitforce);
  if (!w->dead)
    if (game::Dollars_Handler* dh = Dollars_Handler.get()) dh->HitReward(damage);
  const float d = damageBoost() ? 2 * damage : damage;
  if (d > 0)
    if (PixelParticles* px = pixels_.get()) px->EmitHit(transform().position());
  w->currentHealth -= d;
  Hitpoints -= 1.5f * d;
  if (limpable && !w->dead)
    if (ZombiePatrol* zp = w->zp.get())
      if (!zp->Limp_once_check) zp->Limp_check = true;
  // Death is left to whatever handles "Die" on the walker's object. As with ragdolls, only a
  // Killable limb can trigger it, though other limbs lower the same health.
  if (Killable && !w->dead && w->currentHealth <= 0) w->object()->sendMessage("Die");
  if (Hitpoints <= 0)
    if (eng::SpriteRenderer* sr = Sprite_Renderer.get()) sr->color = kSpent;
}

}  // namespace game
