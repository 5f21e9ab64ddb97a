/*
 * Tracks a zombie's health state and carries out its death. Die stops the patrol, picks a death
 * clip and strips the listed limbs of their physics, while DeathRoutine releases an item drop,
 * tells the enemy manager and, after a wait, destroys the animator, the patrol and this component.
 * Initiate makes a body ready again only as far as health, dead flag, patrol and animator go.
 */
#include "game/zombies/Zombie_Health.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "game/arsenal/Object_Pooler_Drops.h"
#include "game/zombies/Cut_Healer.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/Hitpoint.h"
#include "game/zombies/ZombiePatrol.h"

namespace game {

Zombie_Health::Zombie_Health() {
  expose("Die", [this] { Die(); });
  expose("Initiate", [this] { Initiate(); });
  expose("StopANIMATION", [this] { StopANIMATION(); });
  expose("RemoveObjectonList", [this] { RemoveObjectonList(); });
  expose("PlayHitSound", [this] { PlayHitSound(); });
  expose("disableComponent", [this] { disableComponent(); });
}

void Zombie_Health::onCreate() {
  currentHealth = baseHealth;
  Manager = eng::findWithTag("Enemy Manager");
  if (eng::Object* m = Manager.get()) EnemyManager = m->getComponent<game::EnemyManager>();
  // Drawn once per object from 0 to 9, so a zombie keeps its death clip even if Initiate is called
  // again.
  deathDesignation = eng::randomRange(0, 10);
  Object_rgd2d = getComponent<eng::Rigidbody2D>();
}

void Zombie_Health::onStart() {
  dead = false;
  // Repeats onCreate so that a baseHealth changed between the two calls takes effect.
  currentHealth = baseHealth;
}

void Zombie_Health::Initiate() {
  currentHealth = baseHealth;
  if (ZombiePatrol* p = zp.get()) p->setEnabled(true);
  dead = false;
  if (eng::Animator* a = Zombie_Animator.get()) a->setEnabled(true);
}

void Zombie_Health::hideObjectToDestroy() {
  if (eng::Object* o = Object_to_destroy.get()) o->setActive(false);
}

void Zombie_Health::Die() {
  // Set before the routine starts, because DeathRoutine tests it. Each call starts its own routine
  // and so takes its own drop, which is why Die should run once per life.
  dead = true;
  hideObjectToDestroy();
  startRoutine(DeathRoutine());
  if (ZombiePatrol* p = zp.get()) p->setEnabled(false);

  if (eng::Animator* a = Zombie_Animator.get()) {
    const bool limping = zp && zp->Limp_check;
    const char* clip = "Dead";
    // A limping zombie uses "Dead" whatever its draw; otherwise 1, 2 and 3 select a variant and
    // the other seven values keep "Dead".
    if (!limping) {
      if (deathDesignation == 1) clip = "Dead_2";
      if (deathDesignation == 2) clip = "Dead_3";
      if (deathDesignation == 3) clip = "Dead_4";
    }
    a->setBool(clip, true);
  }

  for (auto& ref : Colliders) {
    eng::Collider* col = ref.get();
    if (!col) continue;
    hideObjectToDestroy();
    eng::Object* limb = col->object();
    if (auto* rb = limb->getComponent<eng::Rigidbody2D>()) {
      // Kinematic with zero velocity holds the limb still; body, collider and Hitpoint are then
      // removed for good, and Initiate does not bring them back.
      rb->setBodyType(eng::BodyType::Kinematic);
      rb->setVelocity(eng::Vec2(0));
    }
    if (eng::Rigidbody2D* own = Object_rgd2d.get()) {
      own->setBodyType(eng::BodyType::Kinematic);
      own->setVelocity(eng::Vec2(0));
    }
    limb->setLayer(std::string_view("Bones"));
    if (auto* rb = limb->getComponent<eng::Rigidbody2D>()) eng::destroy(rb);
    eng::destroy(col);
    if (auto* hp = limb->getComponent<Hitpoint>()) eng::destroy(hp);
  }
}

eng::Routine Zombie_Health::DeathRoutine() {
  hideObjectToDestroy();
  if (dead) {
    if (eng::Object* g = GroundCheck.get()) g->setLayer(11);
    if (ZombiePatrol* p = zp.get()) p->setEnabled(false);
  }
  Object_Pooler_Drops* pool = Object_Pooler_Drops::SharedInstance.get();
  // Without a drop pool this is null and the death goes on with no item.
  Item_Drop = pool ? pool->GetPooledObject() : nullptr;
  if (eng::Object* drop = Item_Drop.get()) {
    drop->setActive(true);
    if (eng::Transform* at = Head_Location.get()) drop->transform().setPosition(at->position());
    if (auto* rb = drop->getComponent<eng::Rigidbody2D>()) {
      eng::Vec3 up = transform().up() * 500.0f;
      rb->addForce(eng::Vec2(up.x, up.y), eng::ForceMode::Force);
    }
    drop->setParent(nullptr);
  }
  if (game::EnemyManager* em = EnemyManager.get()) {
    // The manager is told before the wait, so its handling of the death does not depend on
    // waitTime_to_Destroy.
    em->removeEnemy(object());
    em->KillZombie(object());
  }
  co_await eng::WaitSeconds(waitTime_to_Destroy);
  // The references are read again after the wait, as either component may be gone by then. The
  // object itself is not destroyed here.
  if (eng::Animator* a = Zombie_Animator.get()) eng::destroy(a);
  if (ZombiePatrol* p = zp.get()) eng::destroy(p);
  eng::destroy(this);
}

void Zombie_Health::StopANIMATION() {
  hideObjectToDestroy();
  if (eng::Animator* a = Zombie_Animator.get()) a->setEnabled(false);
}

void Zombie_Health::RemoveObjectonList() {
  // Touches no list: it unparents the head, so that it no longer follows the body.
  if (eng::Object* h = Head.get()) h->setParent(nullptr);
}

void Zombie_Health::PlayHitSound() {
  if (HitSFX.empty()) return;
  FleshHitSFX_Clip = HitSFX[eng::randomRange(0, static_cast<int>(HitSFX.size()))];
  if (eng::AudioSource* src = FleshHitSFX_Source.get()) src->playOneShot(FleshHitSFX_Clip, 1.0f);
}

void Zombie_Health::disableComponent() {
  // The member has the same name as its type, hence the game:: qualifier.
  if (game::Cut_Healer* c = Cut_Healer.get()) c->setEnabled(false);
}

}  // namespace game
