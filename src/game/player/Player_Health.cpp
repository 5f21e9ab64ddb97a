/*
 * Keeps the soldier's health and carries him through death. Damage() and Heal() change the number
 * and fire animator triggers, while a repeating CheckHealth() copies it to the bar. Once it is 0
 * or less, fixedUpdate() takes over: it holds the death flag, has Die() called when the clip ends,
 * and destroys the soldier when waitTime runs out.
 */
#include "game/player/Player_Health.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include <SDL2/SDL.h>
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/PrefKeys.h"
#include "game/player/PlayerInput.h"
#include "game/player/PlayerMovement.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

Player_Health::Player_Health() {
  expose("Die", [this] { Die(); });
  expose("Heal", [this] { Heal(); });
  expose("CheckHealth", [this] { CheckHealth(); });
}

void Player_Health::onCreate() {
  Status_Vignette = eng::findWithTag("Status_Vignette");
  if (eng::Object* v = Status_Vignette.get()) Status_VA = v->getComponent<eng::Animator>();
  // A Player set beforehand wins; otherwise the component's own object is taken as the soldier.
  eng::Object* p = Player ? Player.get() : object();
  Player = p;
  Player_Animator = p->getComponent<eng::Animator>();
  pi = p->getComponent<PlayerInput>();
  pm = p->getComponent<PlayerMovement>();
  ps = p->getComponent<PlayerShoot>();
  c2D = p->getComponent<eng::Collider>();
  Player_Collider = c2D;
  Player_Rigidbody = p->getComponent<eng::Rigidbody2D>();
}

void Player_Health::onStart() {
  // Overwrites any earlier currentHealth, so a base health raised before this point is what he
  // starts with.
  currentHealth = baseHealth;
  invokeRepeating("CheckHealth", 0.1f, 0.1f, [this] { CheckHealth(); });
}

void Player_Health::CheckHealth() {
  // Of the base health, which armour raises above 100.
  if (eng::Image* bar = healthBar_WorldSpace.get()) bar->setFillAmount(baseHealth > 0 ? currentHealth / baseHealth : 0);
}

void Player_Health::Damage(float damage, float force) {
  const float t = std::clamp(eng::deltaTime(), 0.0f, 1.0f);
  // Moves health towards -damage by the frame time, so the loss depends on both: with t 0.02 and
  // damage 50, health 100 falls by 150 * 0.02 to 97, while 10 falls only to 8.8. Aiming below zero
  // is what lets repeated hits reach 0.
  currentHealth = currentHealth + (-damage - currentHealth) * t;
  if (eng::Animator* va = Status_VA.get()) va->setTrigger("Hurt");
  if (eng::Animator* a = Player_Animator.get()) a->setTrigger("Damaged");
  if (eng::Rigidbody2D* rb = Player_Rigidbody.get()) {
    // The shove goes against the way he faces; without a PlayerMovement he counts as facing left.
    const bool facingRight = pm && pm->direction;
    rb->addForce(eng::Vec2(facingRight ? -force : force, 5), eng::ForceMode::Force);
  }
  if (currentHealth <= 0) {
    if (eng::Animator* a = Player_Animator.get()) a->setBool("Dead", true);
    eng::Prefs::SetInt(PrefKeys::Wave, 1);
  }
}

void Player_Health::Heal() {
  if (baseHealth <= currentHealth) return;
  currentHealth += 5;
  if (eng::Animator* va = Status_VA.get()) va->setTrigger("Heal");
}

namespace {
// The soldier's death clip: the state of his base layer that the "Dead" flag leads to.
bool isDeathState(std::string_view n) { return n == "Dead" || n == "Death" || n == "Die"; }
}  // namespace

void Player_Health::dieAtEndOfDeathClip() {
  eng::Animator* a = Player_Animator.get();
  const eng::AnimatorController* c = a ? a->controller().get() : nullptr;
  bool hasClip = false;
  if (c && !c->layers.empty())
    for (const eng::AnimatorState& s : c->layers[0].states) hasClip |= isDeathState(s.name);
  // Without a death clip there is nothing to wait for.
  if (!hasClip || !a->enabled()) {
    // Also reached with no animator or controller, because hasClip then stays false and the
    // enabled test is not evaluated.
    Die();
    return;
  }
  eng::AnimatorStateInfo info = a->currentStateInfo(0);
  if (isDeathState(info.name) && !a->isInTransition(0) && info.normalizedTime >= 1) Die();
}

void Player_Health::fixedUpdate() {
  if (currentHealth > 0) return;
  if (eng::Animator* a = Player_Animator.get()) {
    a->setBool("Dead", true);
    // Weight 0 keeps these layers from covering the death clip on the base layer. Layer 2 is the
    // one PlayerInput::Melee raises.
    a->setLayerWeight(1, 0);
    a->setLayerWeight(2, 0);
  }
  // Die is bound to the end of the death clip (a clip event named "Die" does the same).
  if (!Dead) dieAtEndOfDeathClip();
  // Counts from the moment health is gone, not from Die(), so a death clip longer than waitTime is
  // cut off.
  waitTime -= eng::deltaTime();
  if (waitTime < 0)
    if (eng::Object* p = Player.get()) eng::destroy(p);
}

void Player_Health::Die() {
  // Stops fixedUpdate() from polling the clip again.
  Dead = true;
  eng::log::info("DEAD");
  // The death screen needs the pointer on desktop.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
  if (eng::Animator* a = Player_Animator.get()) a->setEnabled(false);
  if (PlayerInput* p = pi.get()) p->setEnabled(false);
  if (PlayerMovement* m = pm.get()) m->setEnabled(false);
  if (eng::Collider* c = Player_Collider.get()) c->setEnabled(false);
  // Lookups by his former tag no longer find him, though the object stays until waitTime ends.
  if (eng::Object* p = Player.get()) p->setTag("Untagged");
}

}  // namespace game
