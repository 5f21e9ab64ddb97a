#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/ui_system.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/player/Player_Health.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/PlayerShoot.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/NoSelfCol.h"

namespace game {

namespace {

// Frames between two taps: a finger needs a moment, and a screen needs a moment to change.
constexpr int kTapPause = 18;
// Frames to let a new scene settle (its fade, its first frames, the slots loading) before playing.
constexpr int kSettle = 45;
// The base refills the magazines and takes slot 1 in hand a second after it starts: wait for it.
constexpr int kBaseSettle = 150;
// Taps on the slot button before an unarmed soldier counts as out of ammunition.
constexpr int kSelectTries = 3;
// Frames to read the after-wave screen.
constexpr int kLookAtTheScreen = 90;
// Frames to look at the death screen before retrying.
constexpr int kMourn = 150;
// Distance the soldier keeps from the nearest zombie, and how close counts as standing on a weapon.
constexpr float kKeepAway = 2.6f;
constexpr float kReach = 0.3f;
// Zombies farther than this are walked towards (shots reach, but the walkers take their time).
constexpr float kEngage = 9.0f;
// The second time the magazines run out, and every kStandEvery-th time after, he makes a stand
// (at once if the wave is cleared, else as soon as he is back from the base): he walks into the
// crowd and lets it overrun him. The first time he always goes back, so a short run shows the
// game's ordinary course.
constexpr int kStandEvery = 3;
// How close he walks up to the nearest zombie in a stand: in its arms' reach.
constexpr float kClinch = 1.5f;
// Scene names of the build list.
constexpr const char* kMenu = "Menu";
constexpr const char* kBase = "Base_v1";
constexpr const char* kWave = "Wave_Level";

// A canvas is on screen: its object is active and it and every canvas above it are enabled.
bool onScreen(eng::Object* o) {
  if (!o || !o->activeInHierarchy()) return false;
  auto* c = o->getComponent<eng::Canvas>();
  return c && c->shown();
}

// The first active descendant of that name, depth first.
eng::Object* descendant(eng::Object* root, const char* name) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  for (eng::Object* c : root->children()) {
    if (!c->activeInHierarchy()) continue;
    if (c->name == name) return c;
    if (eng::Object* d = descendant(c, name)) return d;
  }
  return nullptr;
}

eng::Object* under(const char* tag, const char* name) { return descendant(FindWithTag(tag), name); }

// The top canvas of an interface element: its scale turns canvas units into pixels.
float pixelsPerUnit(eng::Object* o) {
  float scale = 1;
  for (eng::Object* p = o; p; p = p->parent())
    if (auto* c = p->getComponent<eng::Canvas>()) scale = c->scaleFactor();
  return scale;
}

// Where a zombie's body is: the pelvis of a ragdoll, else its root.
eng::Vec3 bodyOf(eng::Object* zombie) {
  if (auto* b = zombie->getComponentInChildren<NoSelfCol>())
    if (eng::Transform* t = b->Physics_Parent.get()) return t->position();
  return zombie->transform().position();
}

// What the weapon in hand can still be reloaded from: the spare magazines of its slot in the
// magazine holder, or the loose rounds of a pump or bolt weapon.
int sparesFor(const PlayerShoot& shoot, const PlayerInventory& inv) {
  if (shoot.Ammotype == 3) return inv.CurrentBoltActionNShotgunMags;
  const Magazine_Holder* mh = Magazine_Holder::SharedInstance.get();
  if (!mh) return 0;
  auto live = [](const auto& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& m) { return bool(m); }));
  };
  return shoot.FireType == 2 ? live(mh->SM) : live(mh->PM);
}

// A zombie on its feet (or crawling): one that lies dead, and may or may not rise, is not worth
// the rounds.
bool standing(eng::Object* zombie) {
  auto* b = zombie->getComponentInChildren<NoSelfCol>();
  return !b || !b->dead;
}

}  // namespace

Autoplay::Autoplay(eng::Engine& engine)
    : engine_(engine), input_(engine.subsystem<eng::Input>()), ui_(engine.subsystem<eng::UiSystem>()) {}

Autoplay::~Autoplay() = default;

int Autoplay::kills() const { return killsBefore_ + killsNow_; }

std::string Autoplay::summary() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "Autoplay: waves survived %d, kills %d, Dollars %d, Samples %d", wavesSurvived_,
                kills(), eng::Prefs::GetInt(PrefKeys::Dollars), eng::Prefs::GetInt(PrefKeys::Samples));
  return buf;
}

// ---- fingers ----

bool Autoplay::tap(eng::Object* target) {
  if (cooldown_ > 0) return false;
  eng::Vec2 at;
  if (!target || !ui_.screenCenter(target, at)) return false;
  input_.tap(at);
  cooldown_ = kTapPause;
  return true;
}

void Autoplay::hold(Finger& f, eng::Object* target) {
  eng::Vec2 at;
  if (!target || !ui_.screenCenter(target, at)) {
    release(f);
    return;
  }
  if (f.id >= 0) return;
  f.id = input_.newScriptFinger();
  f.at = at;
  input_.pointerDown(f.id, at);
}

void Autoplay::stick(Finger& f, eng::Object* stickObject, eng::Vec2 push) {
  auto* s = stickObject ? stickObject->getComponent<eng::OnScreenStick>() : nullptr;
  eng::Vec2 centre;
  if (!s || !ui_.screenCenter(stickObject, centre)) {
    release(f);
    return;
  }
  if (f.id < 0) {
    f.id = input_.newScriptFinger();
    input_.pointerDown(f.id, centre);
  }
  // Screen y runs down; the stick's vertical axis runs up.
  const float r = s->radius * pixelsPerUnit(stickObject);
  f.at = centre + eng::Vec2(push.x, -push.y) * r;
  input_.pointerMove(f.id, f.at);
}

void Autoplay::release(Finger& f) {
  if (f.id < 0) return;
  input_.pointerUp(f.id, f.at);
  f.id = -1;
}

void Autoplay::releaseAll() {
  release(walk_);
  release(aim_);
  release(button_);
}

void Autoplay::walk(float direction) {
  if (std::fabs(direction) < 0.01f) {
    release(walk_);
    return;
  }
  stick(walk_, under(Tags::Android_Controls, "Walk_Stick"), eng::Vec2(direction, 0));
}

void Autoplay::aim(eng::Vec2 direction) {
  const float len = glm::length(direction);
  if (len < 1e-4f) {
    release(aim_);
    return;
  }
  // All the way out: past the ring, so the stick scheme fires.
  stick(aim_, under(Tags::Android_Controls, "Aim_Stick_Base"), direction / len);
}

// ---- the game ----

void Autoplay::outOfAmmunition(bool streetClear) {
  if (retreating_ || standing_) return;
  // The second time and every kStandEvery-th time after, a stand is due instead of a trip.
  if (outOfAmmunition_++ % kStandEvery == 1) standDue_ = true;
  // A stand is made against zombies he has not shot: with the street clear, or on his next visit.
  // In the middle of a wave, with the ones he has just shot at his throat and nothing left to
  // shoot the walkers with, he goes for more.
  if (!standDue_ || !streetClear) retreating_ = true;
}

void Autoplay::beginStandIfDue() {
  if (!standDue_ || retreating_ || standing_) return;
  standDue_ = false;
  standing_ = true;
  eng::log::info("Autoplay: standing its ground");
}

void Autoplay::step() {
  if (cooldown_ > 0) --cooldown_;
  const eng::Scene scene = eng::activeScene();
  if (scene.id() != sceneId_) {
    // Endurance runs count the trips from the log.
    if (scene.name() == kBase && inWaveLevel_)
      eng::log::info(counted_ ? "Autoplay: restart after death" : "Autoplay: back at the base to resupply");
    inWaveLevel_ = scene.name() == kWave;
    sceneId_ = scene.id();
    releaseAll();
    settle_ = scene.name() == kBase ? kBaseSettle : kSettle;
    killsBefore_ += killsNow_;
    killsNow_ = 0;
    retreating_ = false;
    standing_ = false;
    afterWaveShown_ = false;
    selectTries_ = 0;
    deadFrames_ = 0;
    counted_ = false;
  }
  if (settle_ > 0) {
    --settle_;
    return;
  }
  if (handleModal()) return;
  const std::string name = scene.name();
  if (name == kMenu) menu();
  else if (name == kBase) base();
  else if (name == kWave) waveLevel();
}

// Pop-ups and the control-scheme chooser come before anything else on the screen.
bool Autoplay::handleModal() {
  if (eng::Object* chooser = FindWithTag(Tags::Settings); onScreen(chooser)) {
    releaseAll();
    // The stick scheme, then done (the chooser marks the chosen one).
    if (!tap(descendant(chooser, "Scheme_0_Button"))) return true;
    cooldown_ = 0;
    tap(descendant(chooser, "Done_Button"));
    return true;
  }
  if (eng::Object* q = engine_.findByName("Question_POP_UP"); onScreen(q)) {
    releaseAll();
    tap(descendant(q, "Confirm_Button"));
    return true;
  }
  if (eng::Object* p = FindWithTag(Tags::POP_UP); onScreen(p)) {
    releaseAll();
    tap(descendant(p, "OK_Button"));
    return true;
  }
  return false;
}

void Autoplay::menu() { tap(under(Tags::Canvas_MainMenu, "Start_Button")); }

void Autoplay::base() {
  eng::Object* soldier = FindWithTag(Tags::Player);
  auto* pm = soldier ? soldier->getComponent<PickupManager>() : nullptr;
  if (!pm) return;
  const bool armed = std::any_of(pm->weapons.begin(), pm->weapons.end(), [](auto& w) { return bool(w); });

  if (eng::Object* menuCanvas = FindWithTag(Tags::Canvas_MainMenu); onScreen(menuCanvas)) {
    releaseAll();
    tap(descendant(menuCanvas, armed ? "Deploy_Button" : "Explore_Button"));
    return;
  }
  if (!onScreen(FindWithTag(Tags::Android_Controls))) return;
  if (armed) {
    releaseAll();
    tap(engine_.findByName("Menu_Button"));
    return;
  }
  // Walk to the nearest weapon on the ground and hold the interact button on it.
  const float x = soldier->transform().position().x;
  eng::Object* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (eng::Object* w : engine_.findAllWithTag(Tags::Weapon)) {
    if (w->parent()) continue;  // carried or stored, not lying on the ground
    const float d = std::fabs(w->transform().position().x - x);
    if (d < best) best = d, nearest = w;
  }
  if (!nearest) return;
  const float dx = nearest->transform().position().x - x;
  if (std::fabs(dx) > kReach) {
    release(button_);
    walk(dx > 0 ? 1.0f : -1.0f);
  } else {
    walk(0);
    hold(button_, under(Tags::Android_Controls, "Interact_Button"));
  }
}

void Autoplay::waveLevel() {
  eng::Object* death = FindWithTag(Tags::Death_UI);
  if (onScreen(death)) {
    releaseAll();
    if (!counted_) ++deaths_, counted_ = true;
    if (++deadFrames_ > kMourn) tap(descendant(death, "Retry_Button"));
    return;
  }
  auto* em = FindWithTag<EnemyManager>(Tags::Enemy_Manager);
  eng::Object* soldier = FindWithTag(Tags::Player);
  if (!em || !soldier) return;
  killsNow_ = em->num_Total_Kills;
  highestWave_ = std::max(highestWave_, em->Wave_number);
  auto* pm = soldier->getComponent<PickupManager>();
  auto* inv = soldier->getComponent<PlayerInventory>();
  PlayerShoot* shoot = pm && pm->currentWeapon ? pm->currentWeapon->getComponent<PlayerShoot>() : nullptr;
  const int spares = shoot && inv ? sparesFor(*shoot, *inv) : 0;
  const bool carries = pm && std::any_of(pm->weapons.begin(), pm->weapons.end(), [](auto& w) { return bool(w); });
  // An empty weapon is put away; take it in hand again, and if it goes straight back the
  // magazines are spent.
  if (!shoot && carries && selectTries_ < kSelectTries && !retreating_ && !standing_) {
    release(aim_);
    walk(0);
    if (tap(under(Tags::Android_Controls, "Weapon_Button"))) ++selectTries_;
    return;
  }
  if (shoot) selectTries_ = 0;
  const bool dry = !shoot || (shoot->CurrentAmmo <= 0 && spares <= 0);

  const eng::Vec3 me = soldier->transform().position();
  const bool cleared = onScreen(FindWithTag(Tags::Canvas_AfterWave));
  if (cleared && !afterWaveShown_) {
    ++wavesSurvived_;
    cooldown_ = kLookAtTheScreen;  // a person reads the after-wave screen before going on
  }
  afterWaveShown_ = cleared;
  if (cleared) {
    release(aim_);
    // Out of magazines: back to the base for more (or now and then a stand); otherwise on to the
    // next wave.
    if (spares <= 0) outOfAmmunition(true);
    beginStandIfDue();
    if (!retreating_) {
      walk(0);
      tap(under(Tags::Canvas_AfterWave, "Next_Wave_Button"));
      return;
    }
  }
  if (dry) outOfAmmunition(false);
  beginStandIfDue();
  if (retreating_) {
    release(aim_);
    walk(-1);
    return;
  }

  // The nearest zombie in play.
  eng::Object* target = nullptr;
  float best = std::numeric_limits<float>::max();
  for (auto& ref : em->enemies) {
    eng::Object* z = ref.get();
    if (!z || !z->activeInHierarchy() || !standing(z)) continue;
    const float d = std::fabs(bodyOf(z).x - me.x);
    if (d < best) best = d, target = z;
  }
  if (standing_) {
    // Into the crowd, holding fire: the crowd overruns him.
    release(aim_);
    const float dx = target ? bodyOf(target).x - me.x : 0.0f;
    walk(std::fabs(dx) > kClinch ? (dx > 0 ? 1.0f : -1.0f) : 0.0f);
    return;
  }
  if (!target) {
    release(aim_);
    walk(0);
    // A quiet moment: top the magazine up.
    if (shoot && !shoot->isReloading && shoot->CurrentAmmo < shoot->MaxAmmo && spares > 0)
      tap(under(Tags::Android_Controls, "Reload_Button"));
    return;
  }
  if (shoot->isReloading) {
    release(aim_);  // pushing the stick would cut the reload short
  } else if (shoot->CurrentAmmo <= 0) {
    release(aim_);
    tap(under(Tags::Android_Controls, "Reload_Button"));
  } else {
    const eng::Vec3 body = bodyOf(target);
    aim(eng::Vec2(body.x - me.x, body.y + 0.35f - (me.y + 0.4f)));
  }
  // Meet them within range, keep some room, and back off as long as there is street behind him.
  const float dx = bodyOf(target).x - me.x;
  if (std::fabs(dx) > kEngage) walk(dx > 0 ? 0.6f : -0.6f);
  else if (std::fabs(dx) < kKeepAway && me.x > -14.5f) walk(dx > 0 ? -1.0f : 1.0f);
  else walk(0);
}

}  // namespace game
