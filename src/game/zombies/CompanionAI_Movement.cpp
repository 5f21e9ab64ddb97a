#include "game/zombies/CompanionAI_Movement.h"

#include <array>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/Game_Settings.h"
#include "game/player/PlayerInput.h"
#include "game/player/Player_Health.h"
#include "game/zombies/CompanionAI.h"
#include "game/zombies/CompanionAI_Shoot.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/NoSelfCol.h"
#include "game/zombies/Zombie_Health.h"

namespace game {

void CompanionAI_Movement::onCreate() {
  m_Anim = getComponent<eng::Animator>();
  m_Rigidbody2D = getComponent<eng::Rigidbody2D>();
  cai_Shoot = getComponent<CompanionAI_Shoot>();
  direction = true;
}

void CompanionAI_Movement::onStart() {
  if (eng::Object* m = eng::findWithTag("Enemy Manager")) enemyManager = m->getComponent<EnemyManager>();
}

void CompanionAI_Movement::fixedUpdate() {
  m_Grounded = false;
  if (eng::Transform* g = m_GroundCheck.get()) {
    std::array<eng::Collider*, 8> hits{};
    const int n = eng::Physics2D::overlapCircleNonAlloc(eng::Vec2(g->position()), k_GroundedRadius, hits, m_WhatIsGround);
    for (int k = 0; k < n; ++k)
      if (hits[static_cast<size_t>(k)] && hits[static_cast<size_t>(k)]->object() != object()) m_Grounded = true;
  }
  if (eng::Animator* a = m_Anim.get()) {
    a->setBool("Ground", m_Grounded);
    const eng::Rigidbody2D* rb = m_Rigidbody2D.get();
    a->setFloat("vSpeed", rb ? rb->velocity().y : 0.0f);
  }
}

void CompanionAI_Movement::update() { FindClosestEnemy(); }

namespace {
// Where a zombie in play stands for the aim, or false when it is no target: a walker by its
// health (dead or not, while it is in the scene), a ragdoll by its physics root unless it is down
// for good.
bool targetPoint(eng::Object* zombie, eng::Vec3& at) {
  if (!zombie || !zombie->activeInHierarchy()) return false;
  if (Zombie_Health* w = zombie->getComponent<Zombie_Health>()) {
    at = w->transform().position();
    return true;
  }
  NoSelfCol* body = zombie->getComponentInChildren<NoSelfCol>();
  if (!body) return false;
  if (body->dead && body->resurrect_Times < 1) return false;
  eng::Transform* root = body->Physics_Parent.get();
  at = root ? root->position() : body->transform().position();
  return true;
}
}  // namespace

const eng::Object* CompanionAI_Movement::soldier() const {
  const CompanionAI* follow = getComponent<CompanionAI>();
  return follow ? follow->Target_GAMEOBJECT.get() : nullptr;
}

bool CompanionAI_Movement::soldierDown() const {
  const eng::Object* s = soldier();
  const Player_Health* h = s ? s->getComponent<Player_Health>() : nullptr;
  return h && (h->Dead || h->currentHealth <= 0);
}

void CompanionAI_Movement::FindClosestEnemy() {
  EnemyManager* em = enemyManager.get();
  if (!em) return;
  // With the soldier down the fight is over: his rifle would go on paying and ending the wave
  // behind the death screen.
  // He gives covering fire: while the soldier fights (his trigger held, with a weapon or the
  // knife, in the last kCoverSeconds) and not once he is down. A soldier who stands by is not
  // carried through the wave by him.
  if (const eng::Object* him = soldier())
    if (const PlayerInput* in = him->getComponent<PlayerInput>(); in && in->TriggerHeld(Game_Settings::Scheme()))
      lastFight_ = eng::gameTime();
  const eng::Object* him = soldier();
  const bool fights = !him || !him->getComponent<PlayerInput>() || eng::gameTime() - lastFight_ <= kCoverSeconds;
  const bool holdFire = soldierDown() || !fights;
  const eng::Vec3 me = transform().position();
  float best = 0;
  bool found = false;
  eng::Vec3 bestAt(0);
  // By index, read afresh: a shot that kills takes the zombie out of the list mid-walk.
  for (size_t k = 0; k < em->enemies.size(); ++k) {
    eng::Vec3 at;
    if (!targetPoint(em->enemies[k].get(), at)) continue;
    const eng::Vec3 d = at - me;
    const float sq = glm::dot(d, d);
    if (!found || sq < best) {
      best = sq;
      bestAt = at;
      found = true;
    }
    if (best < kReachSquared && !holdFire)
      if (CompanionAI_Shoot* s = cai_Shoot.get()) s->OnShoot();
  }
  if (!found) return;
  AimAt(bestAt);
}

void CompanionAI_Movement::AimAt(const eng::Vec3& point) {
  eng::Object* arm = rotateObject.get();
  if (!arm) return;
  const eng::Vec3 d = point - arm->transform().position();
  const float a = std::atan2(d.y, d.x) * 57.29578f;
  rotationOffset = direction ? rotOff_1 : rotOff_2;
  arm->transform().setEulerAngles(eng::Vec3(0, 0, a + static_cast<float>(rotationOffset)));
  if (((a > 0 && a < 97) || (a > -90 && a < 0)) && !direction) {
    direction = true;
    Flip();
  } else if (((a > 97 && a < 180) || (a > -180 && a < -90)) && direction) {
    direction = false;
    Flip();
  }
}

void CompanionAI_Movement::Flip() {
  eng::Vec3 s = transform().localScale();
  s.x = -s.x;
  transform().setLocalScale(s);
}

}  // namespace game
