// The soldier's outfit, armour and gear: the pieces chosen by number (some by operator level), the
// helmet and vest as armour levels bought up and sold down, night vision and the flashlight.
//
// The armour's numbers come from one place: base health is 100 + 50 per helmet level + 50 per vest
// level, and a vest level's maxima come from its table, whichever way the level was reached.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_format.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/economy/Dollars_Handler.h"
#include "game/economy/Level.h"
#include "game/player/Player_Health.h"
#include "game/ui/Pop_UP.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/Primary_Magazine.h"
#include "game/weapons/Secondary_Magazine.h"

namespace game {

namespace {

// How many levels were paid for is stored apart from the piece worn, whose number is under
// PrefKeys. A piece chosen free in the menu raises only the latter, which is how sellLevel knows
// what to refund.
constexpr const char* kHelmetBought = "Helmet_Bought";
constexpr const char* kVestBought = "Vest_Bought";
const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kCyan{0, 1, 1, 1};

// The negative test comes first because callers index with a cast to size_t, which would turn -1
// into a huge index.
bool inList(const std::vector<std::string>& list, int num) { return num >= 0 && num < static_cast<int>(list.size()); }

// A number outside the list leaves the old sprite in place, so a limb list shorter than its body
// list costs one picture and never an out-of-range read.
void setSprite(const eng::Ref<eng::SpriteRenderer>& r, const std::vector<std::string>& list, int num) {
  if (eng::SpriteRenderer* sr = r.get(); sr && inList(list, num)) sr->sprite = list[static_cast<size_t>(num)];
}

// A stored piece number: absent, negative or beyond its list reads as 0.
int storedPiece(const char* key, const std::vector<std::string>& list) {
  const int n = eng::Prefs::GetInt(key);
  return inList(list, n) ? n : 0;
}

struct VestLevel {
  int mags, capacity, grenades, rounds;
};
// The formula only serves level 2 and up: level 3 gives 21 magazines, 21 capacity, 6 grenades and
// 36 rounds. At level 1 it would give 7 magazines, fewer than the 10 of level 0, so the two lowest
// levels have rows of their own.
VestLevel vestLevel(int n) {
  if (n <= 0) return {10, 10, 2, 24};
  if (n == 1) return {12, 12, 3, 28};
  return {7 * n, 7 * n, 2 * n, 12 * n};
}

// Spares beyond a smaller holder's capacity go back (the newest first).
template <class List>
void trim(List& mags, int capacity) {
  // A negative capacity counts as 0. Compared as it stands, it would keep the loop going on an
  // empty list, where back() and pop_back() are undefined.
  while (static_cast<int>(mags.size()) > std::max(capacity, 0)) {
    // An empty reference has no object to destroy, but its entry is still popped, so the loop
    // always moves on.
    if (eng::Object* o = mags.back() ? mags.back()->object() : nullptr) eng::destroy(o);
    mags.pop_back();
  }
}

}  // namespace

void PlayerInventory::onDestroy() {
  // A newer soldier's onCreate may already have put himself here, so the old one clears the
  // reference only while it is still his own.
  if (SharedInstance.get() == this) SharedInstance.reset();
}

// Sets the gate for the Select_ calls that follow, so it has to come before them. The value stays
// until the next call.
void PlayerInventory::Check_Level(int num) { level_requirement = num; }

// The piece number plays no part: the operator's level is held against the last Check_Level value.
// With no Level present he counts as level 0 and passes only a requirement of 0 or less.
bool PlayerInventory::levelAllows(int /*num*/) const {
  const Level* level = Level::SharedInstance.get();
  return (level ? level->level : 0) >= level_requirement;
}

// Helmet 2 with vest 1 gives 100 + 100 + 50 = 250. Negative numbers count as 0, so the result is
// never below 100.
float PlayerInventory::ArmourHealth() const {
  return kBaseHealth + kHealthPerArmourLevel * static_cast<float>(std::max(num_initial_Number_Helmet, 0)) +
         kHealthPerArmourLevel * static_cast<float>(std::max(num_initial_Number_Vest, 0));
}

// Base health follows the armour; a change keeps him within it.
void PlayerInventory::setArmourHealth() {
  Player_Health* ph = PH.get();
  // PH is filled in onStart; a call before that finds the component directly.
  if (!ph) ph = getComponent<Player_Health>();
  if (!ph) return;
  ph->baseHealth = ArmourHealth();
  // A lower base cuts health (230 of 250 becomes 200 of 200), while a higher base heals nothing
  // here. Check_Outfit, which does add the rise, sets health by itself.
  ph->currentHealth = std::min(ph->currentHealth, ph->baseHealth);
}

void PlayerInventory::showHead(const std::vector<std::string>& heads, int num) { setSprite(Head, heads, num); }

// Chooses the set that Activate_NVG and Deactivate_NVG work on. current_NVG_Lights points at one
// of this object's own vectors and is never null, so both can loop over it unchecked.
void PlayerInventory::setTubes(int helmet) {
  if (helmet <= 0) {
    current_NVG_MainLight = SingleTube_NVG_MainLight;
    current_NVG_Lights = &SingleTube_NVG_Lights;
    current_NVG_canvas = SingleTube_Canvas;
    current_Color = kGreen;
  } else if (helmet == 1) {
    current_NVG_MainLight = DoubleTube_NVG_MainLight;
    current_NVG_Lights = &DoubleTube_NVG_Lights;
    current_NVG_canvas = DoubleTube_Canvas;
    current_Color = kGreen;
  } else {
    current_NVG_MainLight = QuadTube_NVG_MainLight;
    current_NVG_Lights = &QuadTube_NVG_Lights;
    current_NVG_canvas = QuadTube_Canvas;
    current_Color = kCyan;
  }
  current_intensity = 1;
}

void PlayerInventory::SetMainLight(eng::Light2D* light) {
  SingleTube_NVG_MainLight = light;
  DoubleTube_NVG_MainLight = light;
  QuadTube_NVG_MainLight = light;
  if (light) {
    // The light is taken as it is now for the normal view, so this must be called while it shows
    // its normal colour, not the night-vision one. Without a light the earlier values are kept.
    old_color = light->color;
    old_intensity = light->intensity;
  }
  // current_NVG_MainLight is a reference of its own, so it still holds the previous light until
  // the set is chosen again.
  setTubes(num_initial_Number_Helmet);
}

// ---- the menu ----

void PlayerInventory::Select_Head(int num) {
  // Piece skull_num passes whatever the level: with a requirement of 5 and an operator at level 2,
  // piece 1 is refused and piece 3 is accepted.
  if (!levelAllows(num) && num != skull_num) {
    Pop_UP::Show("Operator Level is too low", "Operator Level not met Kindly elevate your operator to: " +
                                                  std::to_string(level_requirement) + " please.");
    return;
  }
  if (!inList(Heads, num)) return;
  // A new head piece comes with the visor up and night vision off.
  Deactivate_NVG();
  // The head's number is also the helmet's armour level, so setArmourHealth must come after this
  // line.
  num_initial_Number_Helmet = num_head = num;
  showHead(Heads, num);
  eng::Prefs::SetInt(PrefKeys::Helmet_num, num);
  setTubes(num);
  setArmourHealth();
}

void PlayerInventory::Select_Torso(int num) {
  if (!levelAllows(num) && num != skull_num) {
    Pop_UP::Show("Operator Level is too low", "Operator Level not met Kindly elevate your operator to: " +
                                                  std::to_string(level_requirement) + " please.");
    return;
  }
  // Only the body list decides whether the number is valid; setSprite checks each arm list again
  // for itself. The torso adds no armour, so health is left alone.
  if (!inList(Body, num)) return;
  setSprite(Torso, Body, num);
  setSprite(_Arm1, Arm1, num);
  setSprite(_Arm2, Arm2, num);
  setSprite(_Arm1_lower, Arm1_lower, num);
  setSprite(_Arm2_lower, Arm2_lower, num);
  eng::Prefs::SetInt(PrefKeys::Torso_num, num);
  num_torso = num;
}

void PlayerInventory::Select_Bottom(int num) {
  if (!levelAllows(num) && num != skull_num) {
    Pop_UP::Show("Operator Level is too low", "Operator Level not met Kindly elevate your operator to: " +
                                                  std::to_string(level_requirement) + " please.");
    return;
  }
  // The upper leg list stands for the whole set of trousers, as the body list does for the torso.
  if (!inList(Leg1, num)) return;
  setSprite(_Leg1, Leg1, num);
  setSprite(_Leg2, Leg2, num);
  setSprite(_Leg1_lower, Leg1_lower, num);
  setSprite(_Leg2_lower, Leg2_lower, num);
  setSprite(_Pelvis, Pelvis, num);
  eng::Prefs::SetInt(PrefKeys::Pants_num, num);
  num_pants = num;
}

void PlayerInventory::Select_PlateCarrier(int num) {
  if (!levelAllows(num) && num != skull_num) {
    Pop_UP::Show("Operator Level is too low", "Operator Level not met Kindly elevate your operator to: " +
                                                  std::to_string(level_requirement) + " please.");
  } else if (inList(Vests, num)) {
    // Select_Vest sets the level that setArmourHealth reads, so it goes first. The list is checked
    // before it because applyVestLevel accepts any number and would set maxima for a vest that
    // does not exist.
    Select_Vest(num);
    applyVestLevel(num);
    setArmourHealth();
  }
  refreshMagazines();
}

void PlayerInventory::refreshMagazines() {
  if (Magazine_Holder* mh = Magazine_Holder::SharedInstance.get()) {
    mh->Refill_MagHolder();
    mh->Reset_Mag_Capacity();
  }
  // Slot 1 is taken after the holder has been refilled, the same call that Reset_AmmO sends by
  // name.
  if (PickupManager* pm = PM.get()) pm->KeyCode1();
}

// Needs no Magazine_Holder: the maxima are set either way. Check_Outfit passes false for lower
// because it adjusts the counters itself afterwards.
void PlayerInventory::applyVestLevel(int n, bool lower) {
  const VestLevel v = vestLevel(n);
  MaxMags = v.mags;
  Max_Grenades = v.grenades;
  MaxRounds = v.rounds;
  if (lower) lowerCounters();
  if (Magazine_Holder* mh = Magazine_Holder::SharedInstance.get()) {
    mh->Magazine_Holder_Capacity = v.capacity;
    // Going from vest 1 to vest 0 takes the capacity from 12 to 10, so a full list loses its last
    // two spares. The counts are read from the lists afterwards, since trim changes only the
    // lists.
    trim(mh->PM, v.capacity);
    trim(mh->SM, v.capacity);
    mh->PM_Count = static_cast<int>(mh->PM.size());
    mh->SM_Count = static_cast<int>(mh->SM.size());
  }
}

// What he carries never exceeds what the vest holds.
void PlayerInventory::lowerCounters() {
  // Must run after the maxima are set. From vest 1 to vest 0, 12 magazines become 10, 28 rounds
  // become 24 and 3 grenades become 2.
  CurrentPrimaryMags = std::min(CurrentPrimaryMags, MaxMags);
  CurrentSecondaryMags = std::min(CurrentSecondaryMags, MaxMags);
  CurrentBoltActionNShotgunMags = std::min(CurrentBoltActionNShotgunMags, MaxRounds);
  Current_Grenades = std::min(Current_Grenades, Max_Grenades);
}

// ---- outside the menu ----

void PlayerInventory::Select_Helmet(int num) {
  if (!inList(Heads, num)) return;
  num_initial_Number_Helmet = num;
  showHead(Heads, num);
  setTubes(num);
  eng::Prefs::SetInt(PrefKeys::Helmet_num, num);
  Deactivate_NVG();
}

// Shows the visor-down picture and leaves num_initial_Number_Helmet alone; NVG_toggle passes that
// same number in.
void PlayerInventory::Select_Helmet_down(int num) {
  if (!inList(Heads_down, num)) return;
  showHead(Heads_down, num);
  setTubes(num);
  eng::Prefs::SetInt(PrefKeys::Helmet_num, num);
}

// Covers only the picture, the stored number and the level. The maxima and base health follow
// through applyVestLevel and setArmourHealth, which the caller runs next.
void PlayerInventory::Select_Vest(int num) {
  if (!inList(Vests, num)) return;
  setSprite(Vest, Vests, num);
  eng::Prefs::SetInt(PrefKeys::Vest_num, num);
  num_initial_Number_Vest = num_vest = num;
}

// ---- armour for Dollars ----

namespace {

Dollars_Handler* balances(const eng::Ref<Dollars_Handler>& dh) {
  return dh ? dh.get() : FindWithTag<Dollars_Handler>(Tags::Enemy_Manager);
}

// One armour level more of a piece at `level` (0 to 1 can go up) for Price; false, with the
// insufficient-funds notice, when it cannot be had.
bool buyLevel(Dollars_Handler* dh, int level, int num, bool fits, int Price, int& bought, const char* key) {
  if (!dh || num <= 0 || level > 1 || !fits || dh->Dollars < Price) {
    if (dh) dh->InsufficientFunds(dh->Dollars_Text_UI.get());
    return false;
  }
  dh->Dollars -= Price;
  dh->setDollars();
  dh->SuccessFulTrasaction(dh->Dollars_Text_UI.get());
  bought += num;
  eng::Prefs::SetInt(key, bought);
  return true;
}

// Only what was paid for is paid back: a piece chosen free in the menu sells for nothing.
void sellLevel(Dollars_Handler* dh, int num, int Price, int& bought, const char* key) {
  if (bought < num) return;
  if (dh) {
    dh->Dollars += Price;
    dh->setDollars();
    dh->SuccessFulTrasaction(dh->Dollars_Text_UI.get());
  }
  bought -= num;
  eng::Prefs::SetInt(key, bought);
}

}  // namespace

void PlayerInventory::Upgrade_Helmet(int num, int Price) {
  // The target is worked out before paying, so a level without a picture in Heads is refused
  // before any Dollars are taken.
  const int next = num_initial_Number_Helmet + num;
  if (!buyLevel(balances(DH), num_initial_Number_Helmet, num, inList(Heads, next), Price, Helmet_Bought, kHelmetBought))
    return;
  Select_Helmet(next);
  setArmourHealth();
}

void PlayerInventory::Downgrade_Helmet(int num, int Price) {
  // Refused before sellLevel runs, so no refund is given for a level he cannot go down.
  if (num <= 0 || num_initial_Number_Helmet - num < 0) return;
  sellLevel(balances(DH), num, Price, Helmet_Bought, kHelmetBought);
  Select_Helmet(num_initial_Number_Helmet - num);
  setArmourHealth();
}

void PlayerInventory::Upgrade_Vest(int num, int Price) {
  const int next = num_initial_Number_Vest + num;
  if (!buyLevel(balances(DH), num_initial_Number_Vest, num, inList(Vests, next), Price, Vest_Bought, kVestBought))
    return;
  Select_Vest(next);
  applyVestLevel(next);
  setArmourHealth();
}

void PlayerInventory::Downgrade_Vest(int num, int Price) {
  if (num <= 0 || num_initial_Number_Vest - num < 0) return;
  sellLevel(balances(DH), num, Price, Vest_Bought, kVestBought);
  Select_Vest(num_initial_Number_Vest - num);
  // Select_Vest has already stored the lower number, so it is used as it stands; subtracting num
  // again would go one step too far.
  applyVestLevel(num_initial_Number_Vest);
  setArmourHealth();
}

// ---- night vision and the flashlight ----

void PlayerInventory::NVG_toggle() {
  // Kept because Select_Helmet ends in Deactivate_NVG, which clears NVG before this method is
  // done.
  const bool wasOn = NVG;
  NVG = !NVG;
  eng::Animator* anim = PA ? PA.get() : getComponent<eng::Animator>();
  if (wasOn) {
    Select_Helmet(num_initial_Number_Helmet);
    if (anim) anim->setTrigger("NVG_off");
    // Select_Helmet returns early when the number is not in Heads; this call switches the view
    // back in that case too. Otherwise it only repeats the same values.
    Deactivate_NVG();
  } else {
    // Comes before Activate_NVG because it chooses the tube set that is about to be switched on.
    Select_Helmet_down(num_initial_Number_Helmet);
    if (anim) anim->setTrigger("NVG_on");
    Activate_NVG();
  }
}

// Does not save the normal colour first: old_color and old_intensity must already hold it. The
// flag is left to NVG_toggle. The set's listed lights go off while its canvas shows.
void PlayerInventory::Activate_NVG() {
  if (eng::Light2D* light = current_NVG_MainLight.get()) {
    light->color = current_Color;
    light->intensity = current_intensity;
  }
  for (auto& o : *current_NVG_Lights)
    if (o) o->setActive(false);
  if (eng::Object* c = current_NVG_canvas.get()) c->setActive(true);
}

// May run with night vision already off; it then writes the normal values once more, so old_color
// and old_intensity have to be kept up to date.
void PlayerInventory::Deactivate_NVG() {
  if (eng::Light2D* light = current_NVG_MainLight.get()) {
    light->color = old_color;
    light->intensity = old_intensity;
  }
  for (auto& o : *current_NVG_Lights)
    if (o) o->setActive(true);
  if (eng::Object* c = current_NVG_canvas.get()) c->setActive(false);
  // The view and the flag agree: the read-out never says "On" over a normal view.
  NVG = false;
  showHead(Heads, num_initial_Number_Helmet);
}

void PlayerInventory::flashlight_toggle() {
  flashlight_on = !flashlight_on;
  if (eng::Light2D* l = flashlight_light.get()) l->setEnabled(flashlight_on);
}

// ---- the restore ----

eng::Routine PlayerInventory::Check_Outfit() {
  // The only wait in the routine. Play runs on the default maxima meanwhile, so what follows adds
  // to the current counters and does not reset them.
  co_await eng::WaitSeconds(1);
  const int h = storedPiece(PrefKeys::Helmet_num, Heads);
  const int v = storedPiece(PrefKeys::Vest_num, Vests);
  const int t = storedPiece(PrefKeys::Torso_num, Body);
  const int p = storedPiece(PrefKeys::Pants_num, Leg1);
  // No more levels can be sold back than are worn: a stored 2 with helmet 1 becomes 1.
  Helmet_Bought = std::clamp(eng::Prefs::GetInt(kHelmetBought), 0, h);
  Vest_Bought = std::clamp(eng::Prefs::GetInt(kVestBought), 0, v);
  // The old maxima and capacity are read before applyVestLevel overwrites them; the rises below
  // are measured from them.
  const int oldMags = MaxMags, oldRounds = MaxRounds, oldGrenades = Max_Grenades;
  Magazine_Holder* mh = Magazine_Holder::SharedInstance.get();
  const int oldCapacity = mh ? mh->Magazine_Holder_Capacity : 0;
  num_head = h;
  Select_Helmet(h);
  Select_Vest(v);
  applyVestLevel(v, false);
  // The menu's gate is for choosing; what was chosen before comes back as it was.
  const int gate = level_requirement;
  // A missing or level 0 operator passes a gate of 0. Nothing waits before the gate is put back,
  // so no other code sees it lowered.
  level_requirement = 0;
  Select_Torso(t);
  Select_Bottom(p);
  level_requirement = gate;
  // What the armour adds is filled: the counters by the maxima's rise, health by the base's, the
  // holder when it holds more. Nothing else is touched, so whatever the first second changed (a
  // magazine spent, a hit taken, a death) stands.
  auto raise = [](int& current, int oldMax, int newMax) {
    // With vest 1 the maximum goes from 10 to 12, so 7 magazines become 9. When the maximum does
    // not rise, the counter is left as it is.
    if (newMax > oldMax) current = std::min(current + (newMax - oldMax), newMax);
  };
  raise(CurrentPrimaryMags, oldMags, MaxMags);
  raise(CurrentSecondaryMags, oldMags, MaxMags);
  raise(CurrentBoltActionNShotgunMags, oldRounds, MaxRounds);
  raise(Current_Grenades, oldGrenades, Max_Grenades);
  if (Player_Health* ph = PH ? PH.get() : getComponent<Player_Health>()) {
    const float oldBase = ph->baseHealth;
    ph->baseHealth = ArmourHealth();
    // With helmet 1 and vest 1 the base goes from 100 to 200, so 80 health becomes 180. A dead
    // soldier, or one at 0, gets nothing, as the rise would bring him back.
    if (!ph->Dead && ph->currentHealth > 0)
      ph->currentHealth = std::min(ph->baseHealth, ph->currentHealth + std::max(ph->baseHealth - oldBase, 0.0f));
    ph->currentHealth = std::min(ph->currentHealth, ph->baseHealth);
  }
  // Only a larger holder is refilled; at the same capacity a refill would hand back magazines
  // spent in the first second.
  if (mh && mh->Magazine_Holder_Capacity > oldCapacity) refreshMagazines();
}

// Appends to the list without clearing it, so entries the caller has already gathered stay.
void PlayerInventory::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  using eng::ui_detail::flag;
  out.emplace_back("MaxMags", std::to_string(MaxMags));
  out.emplace_back("MaxRounds", std::to_string(MaxRounds));
  out.emplace_back("Max_Grenades", std::to_string(Max_Grenades));
  out.emplace_back("CurrentPrimaryMags", std::to_string(CurrentPrimaryMags));
  out.emplace_back("CurrentSecondaryMags", std::to_string(CurrentSecondaryMags));
  out.emplace_back("CurrentBoltActionNShotgunMags", std::to_string(CurrentBoltActionNShotgunMags));
  out.emplace_back("Current_Grenades", std::to_string(Current_Grenades));
  out.emplace_back("num_initial_Number_Helmet", std::to_string(num_initial_Number_Helmet));
  out.emplace_back("num_initial_Number_Vest", std::to_string(num_initial_Number_Vest));
  out.emplace_back("NVG", flag(NVG));
  out.emplace_back("flashlight_on", flag(flashlight_on));
}

}  // namespace game
