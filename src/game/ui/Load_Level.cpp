#include "game/ui/Load_Level.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/Roster.h"
#include "game/economy/Dollars_Handler.h"
#include "game/player/Android_Controls.h"
#include "game/player/Player_Health.h"
#include "game/ui/UI_Transitions.h"

namespace game {

Load_Level::Load_Level() { expose("Load", [this] { Load(); }); }

void Load_Level::onCreate() {
  Player = FindWithTag(Tags::Player);
  if (eng::Object* spawn = FindWithTag(Tags::Player_Spawnpoint)) Player_Spawnpoint = &spawn->transform();
  eng::Object* p = Player.get();
  eng::Transform* at = Player_Spawnpoint.get();
  if (p && at) {
    eng::Vec3 to = at->position();
    to.z = p->transform().position().z;
    p->transform().setPosition(to);
  }
}

void Load_Level::onStart() {
  Android_controls = FindWithTag<Android_Controls>(Tags::Android_Controls);
  dollars_Handler = FindWithTag<game::Dollars_Handler>(Tags::Enemy_Manager);
  if (eng::Object* p = Player.get()) {
    Player_Animator = p->getComponent<eng::Animator>();
    Player_C2D = p->getComponent<eng::Collider>();
    Player_Inventory = p->getComponent<PlayerInventory>();
  }
  Transition_Vignette = FindWithTag(Tags::Transition_Vignette);
  if (eng::Object* v = Transition_Vignette.get()) UI_transition = v->getComponent<UI_Transitions>();
  if (UI_Transitions* fade = UI_transition.get()) fade->PlayFadeOUT();
  scene = eng::activeScene();
  if (eng::Canvas* c = canvas.get()) c->setEnabled(true);
}

void Load_Level::onTriggerEnter(eng::Collider* other) { leaveIfWalkedOut(other); }
void Load_Level::onTriggerStay(eng::Collider* other) { leaveIfWalkedOut(other); }

bool Load_Level::walksOut(const eng::Object& soldier) const {
  // Out is away from where the soldier arrives; without a spawn point, towards the exit itself.
  const float exitX = transform().position().x;
  const eng::Transform* from = Player_Spawnpoint.get();
  const float out = exitX - (from ? from->position().x : soldier.transform().position().x);
  const float walk = object()->engine().subsystem<eng::Input>().getAxis("Horizontal");
  return std::fabs(walk) >= kWalkOut && walk * out > 0;
}

void Load_Level::leaveIfWalkedOut(eng::Collider* other) {
  if (async || !other || !other->object()->compareTag(Tags::Player)) return;
  // A soldier whose health is gone is dying here: carried out by the zombies' shove, he would reach
  // a scene with no death screen and be removed there, leaving the game without him.
  if (auto* health = other->object()->getComponent<Player_Health>(); health && health->currentHealth <= 0) return;
  // Leaving is the player's choice: a soldier the crowd shoves into the exit stays in the fight
  // until he walks out himself (else a crowd carries him off mid-wave to a free resupply).
  if (!walksOut(*other->object())) return;
  if (eng::Canvas* c = canvas.get()) c->setEnabled(true);
  if (Dollars_Handler* dh = dollars_Handler.get()) {
    dh->setDollars();
    dh->setSamples();
  }
  Load();
}

void Load_Level::Load() {
  async = object()->engine().scenes().loadAsync(What_Level_to_Load);
  if (UI_Transitions* fade = UI_transition.get()) fade->PlayFadeIN();
}

}  // namespace game
