/*
 * Keeps both balances in memory and carries them to the read-outs and the prefs. onStart links the
 * scene's parts and loads the stored values, and fixedUpdate refreshes the labels when a balance
 * changes. setDollars and setSamples store a balance and flash its label, while HitReward only
 * changes memory and leaves the storing to a later setDollars or the write-back handler. Flashes
 * and notices both run through the Effects routine, with insuffy telling it that a notice is up.
 */
#include "game/economy/Dollars_Handler.h"

#include <string>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/StoredNumbers.h"
#include "game/economy/Level.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/economy/Shop_Inventory.h"
#include "game/economy/rounding.h"
#include "game/player/Player_Health.h"

namespace game {

Dollars_Handler::Dollars_Handler() {
  expose("setDollars", [this] { setDollars(); });
  expose("setSamples", [this] { setSamples(); });
}

// Damage 10 gives 2.5 and pays 2; damage 14 gives 3.5 and pays 4.
int Dollars_Handler::HitDollars(float damage) { return RoundHalfToEven(static_cast<double>(damage) * 0.25); }

void Dollars_Handler::onStart() {
  SI = FindWithTag<Shop_Inventory>("Shop");
  // The link is set both ways, here and for the inventory below, so those parts reach this handler
  // without a search of their own.
  if (Shop_Inventory* shop = SI.get()) shop->DH = this;
  Dollars_Text_UI = FindWithTag<eng::Text>("Dollars_Text_UI");
  Samples_Text_UI = FindWithTag<eng::Text>("Samples_Text_UI");
  InsufficientFunds_Image_Indicator = eng::findWithTag("InsufficientFunds");
  if (eng::Object* o = InsufficientFunds_Image_Indicator.get()) insuffy_image = o->getComponent<eng::Image>();
  Insuffy_Text = FindWithTag<eng::Text>("InsufficientFunds_Text");
  Player = eng::findWithTag("Player");
  if (eng::Object* p = Player.get()) {
    PM = p->getComponent<PickupManager>();
    PI = p->getComponent<PlayerInventory>();
    if (PlayerInventory* inv = PI.get()) inv->DH = this;
    PH = p->getComponent<Player_Health>();
  }
  // A first run has no rows, so the starting values are written before the reads below. A key that
  // exists is left alone, even when its balance is 0.
  if (!eng::Prefs::HasKey(PrefKeys::Dollars)) eng::Prefs::SetInt(PrefKeys::Dollars, PrefKeys::StartingDollars);
  if (!eng::Prefs::HasKey(PrefKeys::Samples)) eng::Prefs::SetInt(PrefKeys::Samples, 0);
  // A damaged row reads as the key's starting value (the store keeps the row aside), never as 0.
  Dollars = ReadInt(PrefKeys::DollarsKey);
  Samples = ReadInt(PrefKeys::SamplesKey);
  if (eng::Image* img = insuffy_image.get()) img->setEnabled(false);
  if (eng::Text* t = Insuffy_Text.get()) t->setEnabled(false);

  // Dollars earned from damage live in memory until the next stored change; a game that quits or
  // is sent away mid-wave writes them just before the store's shutdown flush, so none are lost.
  writeBack_ = eng::Prefs::addWriteBackHandler([ref = eng::Ref<Dollars_Handler>(this)] {
    if (ref) ref->storeBeforeQuit();
  });
}

void Dollars_Handler::onDestroy() {
  // Zero means that no handler was registered, as when the object goes before onStart has run.
  if (writeBack_) eng::Prefs::removeWriteBackHandler(writeBack_);
  writeBack_ = 0;
}

// Writes the prefs directly rather than through setDollars and setSamples, which would also start
// a label effect during shutdown.
void Dollars_Handler::storeBeforeQuit() {
  eng::Prefs::SetInt(PrefKeys::Dollars, Dollars);
  eng::Prefs::SetInt(PrefKeys::Samples, Samples);
}

void Dollars_Handler::fixedUpdate() {
  // The read-outs change only with the balances: rebuild their text only then.
  if (eng::Text* t = Dollars_Text_UI.get(); t && (Dollars != shownDollars_ || !shownOnce_))
    t->text = "$:" + std::to_string(Dollars);
  if (eng::Text* t = Samples_Text_UI.get(); t && (Samples != shownSamples_ || !shownOnce_))
    t->text = "S:" + std::to_string(Samples);
  shownDollars_ = Dollars;
  shownSamples_ = Samples;
  shownOnce_ = true;
  // Stores what HitReward has earned in memory once the soldier dies; it repeats on each fixed
  // step while Dead stays set.
  if (Player_Health* ph = PH.get(); ph && ph->Dead) setDollars();
}

void Dollars_Handler::setDollars() {
  eng::Prefs::SetInt(PrefKeys::Dollars, Dollars);
  startEffect(Dollars_Text_UI.get(), kYellow);
}

void Dollars_Handler::setSamples() {
  eng::Prefs::SetInt(PrefKeys::Samples, Samples);
  startEffect(Samples_Text_UI.get(), kGreen);
}

void Dollars_Handler::startEffect(eng::Text* label, eng::Color colour) {
  startRoutine(Effects(0.1f, colour, label));
}

// The label is held as a Ref and looked up again after the wait, because it may be destroyed in
// between. A null label skips the styling, but the wait and the hiding of a notice still happen.
eng::Routine Dollars_Handler::Effects(float duration, eng::Color colour, eng::Ref<eng::Text> label) {
  if (eng::Text* t = label.get()) {
    t->fontSize = 35;
    t->color = colour;
  }
  co_await eng::WaitSeconds(duration);
  if (eng::Text* t = label.get()) {
    t->fontSize = 30;
    t->color = kWhite;
  }
  // The flag is shared by all running effects, so whichever ends first after a notice hides its
  // image and text.
  if (insuffy) {
    if (eng::Image* img = insuffy_image.get()) img->setEnabled(false);
    if (eng::Text* t = Insuffy_Text.get()) t->setEnabled(false);
  }
  insuffy = false;
}

void Dollars_Handler::notice(eng::Text* label, eng::Color colour, const char* text) {
  startRoutine(Effects(0.3f, colour, label));
  if (eng::Image* img = insuffy_image.get()) {
    img->setEnabled(true);
    img->color = colour;
  }
  if (eng::Text* t = Insuffy_Text.get()) {
    t->text = text;
    t->color = colour;
    t->setEnabled(true);
  }
  // Effects reads the flag only after its wait, so it can be set after the routine has been
  // started.
  insuffy = true;
}

void Dollars_Handler::InsufficientFunds(eng::Text* label) { notice(label, kRed, "INSUFFICIENT FUNDS"); }
void Dollars_Handler::SuccessFulTrasaction(eng::Text* label) { notice(label, kGreen, "TRANSACTION SUCCESSFUL"); }
void Dollars_Handler::Reward(eng::Text* label) { notice(label, kGreen, "SUCCESSFULLY CLAIMED!"); }
void Dollars_Handler::Reward_Error(eng::Text* label) { notice(label, kRed, "Already Claimed for the Day!"); }

// Experience for the weapon in hand only; the soldier's own level is fed by Player_CollectExp.
void Dollars_Handler::CollectExp(float amount) {
  PickupManager* pm = PM.get();
  if (!pm) return;
  eng::Object* weapon = pm->currentWeapon.get();
  // The weapon's workshop component takes the experience by name; a weapon without one gets none.
  if (weapon) weapon->sendMessage("Level_up_handler", amount);
}

void Dollars_Handler::Player_CollectExp(float amount) {
  if (Level* level = Level::SharedInstance.get()) level->Level_up_handler(amount);
}

// The weapon gets the full damage as experience and the soldier a quarter, unrounded: damage 14
// gives 14 and 3.5. The dollars are not stored here, which keeps pref writes out of every hit.
void Dollars_Handler::HitReward(float damage) {
  const int award = HitDollars(damage);
  AddToBalance(Dollars, award);
  Player_Buffs_Rewards_Handler* boosts = Player_Buffs_Rewards_Handler::SharedInstance.get();
  // The boost pays the rounded award a second time, so damage 14 brings 4 + 4 = 8 dollars, not the
  // 7 that rounding after doubling would give.
  if (boosts && boosts->x2Cash) AddToBalance(Dollars, award);
  startEffect(Dollars_Text_UI.get(), kYellow);
  CollectExp(damage);
  Player_CollectExp(damage * 0.25f);
}

}  // namespace game
