/*
 * Keeps the shared state of a ragdoll zombie: every update eases limp, strength and speed by fixed
 * steps, feeds them to the animator and turns the body when the player passes to its other side.
 * The limb operations work on lists that collectLimbs gathers once and that are filtered on each
 * call to the limbs active at that moment. A flip takes the physics root out of this object's
 * subtree, so gathering, hiding, showing and destroying handle that root separately. onStart sets
 * the Holder and the target that turning relies on.
 */
#include "game/zombies/NoSelfCol.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/zombies/CopyAnim.h"
#include "game/zombies/Hitpoint.h"

namespace game {

NoSelfCol::NoSelfCol() {
  // These strings are the names the methods are called by, as ZombiePatrol does with
  // invoke("Limp", ...), so their spelling has to stay.
  expose("PlayHitSound", [this] { PlayHitSound(); });
  expose("DisableCopyAnim", [this] { DisableCopyAnim(); });
  expose("EnableCopyAnim", [this] { EnableCopyAnim(); });
  expose("RemoveCollision", [this] { RemoveCollision(); });
  expose("ResintateCollision", [this] { ResintateCollision(); });
  expose("ReColor", [this] { ReColor(); });
  expose("Recover", [this] { Recover(); });
  expose("Resurrect", [this] { Resurrect(); });
  expose("LightenUPCorpse", [this] { LightenUPCorpse(); });
  expose("flip", [this] { flip(); });
}

eng::Object* NoSelfCol::zombieObject() const { return object()->parent(); }

void NoSelfCol::onStart() {
  if (eng::Object* p = eng::findWithTag("Player")) Target_objectTransform = &p->transform();
  Holder = Physics_Parent;
  RemoveCollision();
  MaxSpeed = default_Speed ? 1.0f : eng::randomRange(1.0f, 3.0f);
}

void NoSelfCol::update() {
  eng::Animator* anim = Anim.get();
  // The step is per update call, not scaled by time: a limp of 0.5 is spent after about 50
  // updates. The test precedes the subtraction, so the value may end slightly below zero.
  if (limp > 0) {
    limp -= 0.01f;
    if (anim) anim->setFloat("Limp", limp);
  }
  if (strength > 0) {
    strength -= 0.01f;
    if (anim) anim->setFloat("Strength", strength);
  }
  // A turn sets stop, which drains speed until it reaches zero; stop then clears and, in the same
  // update, speed starts climbing back towards MaxSpeed.
  if (stop) speed -= 0.01f;
  if (speed <= 0) stop = false;
  if (speed < MaxSpeed && !stop) speed += 0.01f;
  if (anim) anim->setFloat("Speed", speed);
  // Without legs it lies down and drags itself on its arms (the crawl of the animator).
  if (const bool c = crippled(); c != crawling_) {
    crawling_ = c;
    if (anim) anim->setBool("Crawl", c);
  }

  if (dead) return;
  eng::Transform* root = Physics_Parent.get();
  eng::Transform* soldier = Target_objectTransform.get();
  if (!root || !soldier) return;
  // The Toggled flags latch the side, so flip() runs once per crossing and not on every update.
  // With the body at x 5 and the player at 3 it flips once, and this branch stays shut until the
  // other one has run. Equal x changes nothing.
  if (root->position().x > soldier->position().x && !Toggled_Left) {
    facingRight = false;
    flip();
    Toggled_Right = false;
    Toggled_Left = true;
    stop = true;
  }
  if (root->position().x < soldier->position().x && !Toggled_Right) {
    facingRight = true;
    flip();
    Toggled_Right = true;
    Toggled_Left = false;
    stop = true;
  }
}

// ---- limbs below this body ----

bool NoSelfCol::physicsDetached() const {
  eng::Transform* root = Physics_Parent.get();
  return root && !root->isChildOf(&transform());
}

void NoSelfCol::collectLimbs() {
  if (collected_) return;
  collected_ = true;
  auto gather = [this](eng::Object* from) {
    for (CopyAnim* c : from->getComponentsInChildren<CopyAnim>(true)) allCopyAnims_.emplace_back(c);
    for (eng::Collider* c : from->getComponentsInChildren<eng::Collider>(true)) allColliders_.emplace_back(c);
    for (eng::Rigidbody2D* b : from->getComponentsInChildren<eng::Rigidbody2D>(true)) allBodies_.emplace_back(b);
  };
  gather(object());
  // While the root is still below this object, the first call has already found its limbs, and a
  // second would list them twice.
  if (physicsDetached()) gather(Physics_Parent->object());
  // A leg is a limpable limb whose joint holds it to a limb that is not: the thigh, with the shin
  // below it among its CopyAnims.
  for (const auto& ref : allCopyAnims_) {
    CopyAnim* c = ref.get();
    Hitpoint* hp = c ? c->getComponent<Hitpoint>() : nullptr;
    if (!hp || !hp->limpable) continue;
    eng::Object* parent = c->object()->parent();
    Hitpoint* above = parent ? parent->getComponent<Hitpoint>() : nullptr;
    if (!above || !above->limpable) thighs_.emplace_back(hp);
  }
}

bool NoSelfCol::crippled() {
  collectLimbs();
  // Without this test a body with no legs found would fall through the loop to true and crawl.
  if (thighs_.empty()) return false;
  for (const auto& ref : thighs_) {
    Hitpoint* thigh = ref.get();
    if (!thigh) continue;  // destroyed with the leg: gone
    bool gone = false;
    for (const auto& c : thigh->CAs)
      if (c && c->dismembered) gone = true;
    if (!gone) return false;
  }
  return true;
}

namespace {
template <class T>
const std::vector<T*>& activeOf(const std::vector<eng::Ref<T>>& all, std::vector<T*>& out) {
  // The list is refilled in place, so an accessor's result holds only until the same accessor is
  // called again.
  out.clear();
  for (const auto& r : all)
    if (T* t = r.get())
      if (t->object()->activeInHierarchy()) out.push_back(t);
  return out;
}
}  // namespace

const std::vector<CopyAnim*>& NoSelfCol::copyAnims() {
  collectLimbs();
  return activeOf(allCopyAnims_, scratchCA_);
}
const std::vector<eng::Collider*>& NoSelfCol::colliders() {
  collectLimbs();
  return activeOf(allColliders_, scratchCol_);
}
const std::vector<eng::Rigidbody2D*>& NoSelfCol::bodies() {
  collectLimbs();
  return activeOf(allBodies_, scratchRb_);
}

// ---- operations ----

void NoSelfCol::PlayHitSound() {
  // A body without hit sounds stays silent rather than failing.
  if (HitSFX.empty()) return;
  FleshHitSFX_Clip = HitSFX[eng::randomRange(0, static_cast<int>(HitSFX.size()))];
  if (eng::AudioSource* src = FleshHitSFX_Source.get()) src->playOneShot(FleshHitSFX_Clip, 1.0f);
}

void NoSelfCol::DisableCopyAnim() {
  // Only the force is zeroed; the enabled flag, which EnableCopyAnim sets, stays as it was.
  for (CopyAnim* c : copyAnims()) c->force = 0;
}

void NoSelfCol::EnableCopyAnim() {
  for (CopyAnim* c : copyAnims())
    if (!c->dismembered) c->setEnabled(true);
}

void NoSelfCol::setOwnCollision(bool ignore) {
  const auto& cols = colliders();
  auto& world = object()->engine().subsystem<eng::PhysicsWorld>();
  // Starting j after i sets each pair once and never pairs a collider with itself: 4 colliders
  // give 6 pairs. Colliders on inactive objects are not in the list and keep their setting.
  for (size_t i = 0; i < cols.size(); ++i)
    for (size_t j = i + 1; j < cols.size(); ++j) world.ignoreCollision(cols[i], cols[j], ignore);
}

void NoSelfCol::RemoveCollision() { setOwnCollision(true); }
void NoSelfCol::ResintateCollision() { setOwnCollision(false); }

void NoSelfCol::ReColor() {
  for (auto& r : SR) {
    eng::SpriteRenderer* sr = r.get();
    if (!sr) continue;
    sr->color = dead ? kDead : kAlive;
    // totallyDead wins over dead, so such a body stays grey even after Resurrect has cleared dead.
    if (totallyDead) sr->color = kDead;
  }
}

void NoSelfCol::Recover() {
  for (CopyAnim* c : copyAnims()) c->recover = true;
}

void NoSelfCol::Resurrect() {
  for (CopyAnim* c : copyAnims()) c->resurrecting = true;
  // Cleared before ReColor below, which picks the colour from this flag.
  dead = false;
  RemoveCollision();
  if (eng::Animator* anim = Anim.get()) anim->setTrigger("Resurrect");
  EnableCopyAnim();
  ReColor();
}

void NoSelfCol::LightenUPCorpse() {
  for (eng::Rigidbody2D* b : bodies()) b->setMass(600);
}

void NoSelfCol::flip() {
  eng::Transform* holder = Holder.get();
  eng::Transform* phys = Physics_Parent.get();
  eng::Transform* anim = Animation.get();
  eng::Transform* realT = real.get();
  if (holder) holder->setParent(realT);
  if (phys && holder) phys->setParent(holder);
  if (anim) {
    eng::Vec3 s = anim->localScale();
    anim->setLocalScale(eng::Vec3(-s.x, s.y, s.z));
  }
  if (holder) {
    eng::Vec3 s = holder->localScale();
    holder->setLocalScale(eng::Vec3(-s.x, s.y, s.z));
  }
  if (phys) phys->setParent(realT);
  // Once onStart has run, Holder is the same transform as Physics_Parent, so this last call leaves
  // the physics root without a parent, and physicsDetached() reports true afterwards.
  if (holder) holder->setParent(nullptr);
}

// ---- the physics root goes where the body goes ----

void NoSelfCol::keepWithBody(eng::Object* piece) {
  if (piece) loose_.emplace_back(piece);
}

void NoSelfCol::onDisable() {
  // Still enabled: the object is being switched off (a hidden corpse), not this component. A flip
  // left the physics root outside this object, and severed limbs lie on their own: all of them go
  // with it.
  if (!enabled()) return;
  if (physicsDetached()) {
    Physics_Parent->object()->setActive(false);
    hidPhysics_ = true;
  }
  // Pieces still under this object go inactive with it and need no call of their own.
  for (auto& p : loose_)
    if (p && p->activeSelf() && !p->transform().isChildOf(&transform())) p->setActive(false);
}

void NoSelfCol::onEnable() {
  for (auto& p : loose_)
    if (p) p->setActive(true);
  // Limits the rest to a root that onDisable itself switched off.
  if (!hidPhysics_) return;
  hidPhysics_ = false;
  if (eng::Transform* root = Physics_Parent.get()) root->object()->setActive(true);
}

void NoSelfCol::onDestroy() {
  if (physicsDetached()) eng::destroy(Physics_Parent->object());
  for (auto& p : loose_)
    if (p && !p->transform().isChildOf(&transform())) eng::destroy(p.get());
}

}  // namespace game
