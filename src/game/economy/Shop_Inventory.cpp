/*
 * Keeps a shop's weapons and their cards in two parallel lists, where one index means the same
 * item in both. ReScan_Inventory adds missing cards and refills them all; a tap reaches
 * SelectWeapon, which charges the player, hands the weapon over and erases both entries.
 * DepositWeapon brings a weapon in the other way, through the player's PickupManager. Withdrawable
 * closes buying after a purchase until CoolDown opens it and rebuilds the list. Separately, update
 * trades samples for Dollars while Sample_Sell is set.
 */
#include "game/economy/Shop_Inventory.h"

#include <algorithm>

#include "engine/audio/audio_clips.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arsenal/CounterStock.h"
#include "game/arsenal/GunLocker_Inventory.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/core/Rounding.h"
#include "game/economy/Dollars_Handler.h"
#include "game/economy/Shop_UI_Weapon_Description.h"
#include "game/player/Android_Controls.h"
#include "game/ui/Show_UI.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

namespace {
// Gives nullptr both for a weapon that has gone and for one without the component, so callers need
// a single test.
PlayerShoot* shootOf(const eng::Ref<eng::Object>& w) { return w ? w->getComponent<PlayerShoot>() : nullptr; }
Show_UI* infoOf(const eng::Ref<eng::Object>& w) { return w ? w->getComponent<Show_UI>() : nullptr; }
}  // namespace

// Rarity is multiplied in twice, so the price grows with its square. Damage 10, fire rate 2,
// penetration 1 and caliber category 3 give 60 at rarity 1, 240 at rarity 2 and 540 at rarity 3.
float Shop_Inventory::BuyPriceProduct(const PlayerShoot& w, int rarity) {
  const float r = static_cast<float>(rarity);
  return w.damage * w.fireRate * static_cast<float>(w.penetrating_Power) * r * static_cast<float>(w.Caliber_Category) * r;
}

int Shop_Inventory::BuyPrice(const PlayerShoot& w, int rarity) { return RoundHalfToEven(BuyPriceProduct(w, rarity)); }

// Rarity and caliber category play no part here. The product is rounded before it is halved, and
// the half drops its fraction: a product of 25 sells for 12.
int Shop_Inventory::SellPrice(const PlayerShoot& w) {
  return RoundHalfToEven(w.damage * w.fireRate * static_cast<float>(w.penetrating_Power)) / 2;
}

Shop_Inventory::Shop_Inventory() {
  // The shop canvas's buttons reach these by name.
  expose("DepositWeapon", [this] { DepositWeapon(); });
  expose("ReScan_Inventory", [this] { ReScan_Inventory(); });
  exposeArg("SelectWeapon", [this](const eng::MethodArg& a) {
    if (const int* i = std::get_if<int>(&a)) SelectWeapon(*i);
  });
}

void Shop_Inventory::onCreate() {
  Shop_Content = FindWithTag(Tags::Shop_Content);
  if (!suppressed_sound) suppressed_sound = eng::AudioClips::get(kSuppressedClip);
}

void Shop_Inventory::onStart() {
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) {
    Player_C2D = p->getComponent<eng::Collider>();
    Player_PM = p->getComponent<PickupManager>();
  }
  DH = FindWithTag<Dollars_Handler>(Tags::Enemy_Manager);
  Placeholder_text = FindWithTag(Tags::InsufficientFunds_Text);
  Android_controls = FindWithTag<Android_Controls>(Tags::Android_Controls);
  // A second try, for content that could not be found in onCreate.
  if (!Shop_Content) Shop_Content = FindWithTag(Tags::Shop_Content);
  if (eng::Object* c = Shop_Content.get()) Shop_Content_Transform = &c->transform();
  if (!Gunlocker_C2D) Gunlocker_C2D = FindWithTag(Tags::Gun_Locker);
  // Comes last because new cards are placed under the content found above.
  ReScan_Inventory();
}

// ---- the list ----

void Shop_Inventory::AddButton() {
  eng::Transform* content = Shop_Content_Transform.get();
  buttons.emplace_back(Button_UI_Prefab.instantiate(content ? content->object() : nullptr));
}

// An index past the end gives nullptr; otherwise the description is taken from the card itself, or
// failing that from its children.
Shop_UI_Weapon_Description* Shop_Inventory::entryAt(size_t i) const {
  eng::Object* card = i < buttons.size() ? buttons[i].get() : nullptr;
  if (!card) return nullptr;
  if (auto* d = card->getComponent<Shop_UI_Weapon_Description>()) return d;
  return card->getComponentInChildren<Shop_UI_Weapon_Description>(true);
}

void Shop_Inventory::ReScan_Inventory() {
  for (size_t i = 0; i < weapons.size(); ++i) {
    // One card at most is added per pass, which is enough: before fill(i) there are at least i + 1
    // cards. Three weapons with no cards gain one on each of the three passes.
    if (buttons.size() < weapons.size()) AddButton();
    StoreUnder(weapons[i].get(), object());
    fill(i, true);
  }
}

void Shop_Inventory::fill(size_t i, bool checkLock) {
  const Show_UI* info = infoOf(weapons[i]);
  const PlayerShoot* ps = shootOf(weapons[i]);
  Shop_UI_Weapon_Description* entry = entryAt(i);
  // A weapon lacking either component, or a card without a description, is skipped and its card is
  // left as it was.
  if (!info || !ps || !entry) return;
  bind(*entry, static_cast<int>(i), *info);
  if (checkLock) entry->Check_Lock();
  Initialize_Stats(*entry, *info, *ps);
}

void Shop_Inventory::InitializeButton(int i, const Show_UI& info) {
  Shop_UI_Weapon_Description* entry = entryAt(static_cast<size_t>(i));
  if (!entry) return;
  bind(*entry, i, info);
  entry->Check_Lock();
}

void Shop_Inventory::bind(Shop_UI_Weapon_Description& entry, int i, const Show_UI& info) {
  entry.WEAPON_POS = i;
  entry.Locked_Level = info.Level;
  // set() replaces the earlier binding, so a rebuilt list still buys once per tap, by the entry's
  // position at the moment of the tap.
  if (eng::Button* b = entry.object()->getComponent<eng::Button>())
    b->onClick.set([self = eng::Ref<Shop_Inventory>(this), d = eng::Ref<Shop_UI_Weapon_Description>(&entry)] {
      if (self && d) self->SelectWeapon(d->WEAPON_POS);
    });
}

void Shop_Inventory::Initialize_Stats(Shop_UI_Weapon_Description& entry, const Show_UI& info, const PlayerShoot& w) {
  entry.rarity = info.rarity;
  entry.setIcon(info.icon);
  const std::string& name = info.object()->name;
  entry.object()->name = kCardPrefix + name;
  // The qualifier is needed: the member of the same name hides the free function inside this
  // class.
  game::Initialize_Stats(entry, info.rarity, name, PanelStatsOf(&w));
  Price_Float = BuyPriceProduct(w, info.rarity);
  // Rounded the same way as BuyPrice, so the card shows the amount that Subtract_Dollars takes.
  entry.Weapon_Price = RoundHalfToEven(Price_Float);
  if (eng::Text* t = entry.Price.get()) t->text = std::to_string(entry.Weapon_Price);
}

// ---- buying ----

void Shop_Inventory::SelectWeapon(int index) {
  // A tap on an entry whose position has gone (a stale list) buys nothing.
  if (index < 0 || static_cast<size_t>(index) >= std::min(weapons.size(), buttons.size())) return;
  // Taken before the erase below, because ChooseWeapon needs the weapon after its list entry has
  // gone.
  eng::Object* weapon = weapons[index].get();
  PlayerShoot* ps = shootOf(weapons[index]);
  Show_UI* info = infoOf(weapons[index]);
  if (ps && info) {
    Price_Float = BuyPriceProduct(*ps, info->rarity);
    Price = RoundHalfToEven(Price_Float);
  }
  Dollars_Handler* dh = DH.get();
  if (!ps || !info || !Withdrawable || !dh) return;
  // A balance equal to the price is enough to buy.
  if (dh->Dollars < Price) {
    dh->InsufficientFunds(dh->Dollars_Text_UI.get());
    eng::log::info("Not Enough Dollars");
    return;
  }
  // The charge is worked out again through BuyPrice, with the same formula and rounding as Price,
  // so the amount tested above is the amount taken.
  Subtract_Dollars(*ps, *info);
  ReleaseAt(weapon, Drop_Pos.get());
  if (eng::Object* card = buttons[index].get()) {
    // Detaching takes the card out of the content's children at once, whenever the destruction
    // itself happens.
    card->setParent(nullptr);
    eng::destroy(card);
  }
  // Both lists must lose the same index, or every later card would stand for its neighbour's
  // weapon.
  weapons.erase(weapons.begin() + index);
  buttons.erase(buttons.begin() + index);
  PickupManager* pm = Player_PM.get();
  if (pm) pm->ChooseWeapon(weapon);
  // The erase moved later weapons down one place while their cards still hold the old WEAPON_POS:
  // after buying entry 1, the card now at 1 still says 2. Buying stays closed until the rebuild in
  // CoolDown, so such a tap cannot buy the wrong weapon.
  Withdrawable = false;
  startRoutine(CoolDown(kCoolDown));
  if (pm && pm->currentWeapon) pm->ResetMags();
}

void Shop_Inventory::Subtract_Dollars(const PlayerShoot& weapon, const Show_UI& info) {
  Dollars_Handler* dh = DH.get();
  if (!dh) return;
  dh->Dollars -= BuyPrice(weapon, info.rarity);
  dh->setDollars();
  dh->SuccessFulTrasaction(dh->Dollars_Text_UI.get());
}

eng::Routine Shop_Inventory::CoolDown(float duration) {
  co_await eng::WaitSeconds(duration);
  // A missing counter or locker skips only the deposit; buying still opens again below.
  if (eng::Object* counter = Gunlocker_C2D.get())
    if (auto* locker = counter->getComponent<GunLocker_Inventory>()) locker->ShoptoInventory_DepositWeapon();
  Withdrawable = true;
  ReScan_Inventory();
}

// ---- selling ----

void Shop_Inventory::DepositWeapon() {
  PickupManager* pm = Player_PM.get();
  if (!pm) return;
  if (!pm->Shop) pm->Shop = this;
  pm->Move_ToShop();
  // The flag left by Move_ToShop tells whether a weapon went over. It is cleared below, or the
  // next call could take it for another sale and add a card with no weapon.
  const bool sold = pm->isMovingtoShop;
  if (sold) {
    // One card for the one weapon sold. The loop below takes the last weapon as the new one: of
    // four, only index 3 has its lock checked.
    AddButton();
    pm->isMovingtoShop = false;
  }
  // The other entries keep their locks until the next rebuild; the new one shows its own at once.
  for (size_t i = 0; i < weapons.size(); ++i) fill(i, sold && i + 1 == weapons.size());
}

void Shop_Inventory::Add_Dollars() {
  Price = RoundHalfToEven(Price_Float);
  if (Dollars_Handler* dh = DH.get()) {
    dh->Dollars += Price / 2;
    dh->setDollars();
  }
}

// ---- Samples for Dollars ----

void Shop_Inventory::update() { exchangeSamples(); }

void Shop_Inventory::exchangeSamples() {
  const Android_Controls* controls = Android_controls.get();
  eng::Image* ring = Samples_Radial_Indicator.get();
  if (!controls || !controls->Sample_Sell) {
    Samples_Interacting = false;
    // Progress is dropped as soon as Sample_Sell goes off, so a part-filled ring is never carried
    // over to the next try.
    Samples_Radial_Count = 0;
    if (ring) ring->setFillAmount(0);
    return;
  }
  Samples_Interacting = true;
  Samples_Radial_Count += kRingStep;
  if (ring) ring->setFillAmount(Samples_Radial_Count);
  // Without a ring the count is clamped here, so a step that overshoots to 1.02 still reads as
  // exactly 1 and passes the equality test below.
  const float shown = ring ? ring->fillAmount() : std::clamp(Samples_Radial_Count, 0.0f, 1.0f);
  if (shown != 1.0f) return;
  if (Dollars_Handler* dh = DH.get()) {
    if (dh->Samples <= 0) {
      dh->InsufficientFunds(dh->Samples_Text_UI.get());
    } else {
      dh->Samples -= 1;
      dh->Dollars += bonus_dollas;
      dh->setSamples();
      dh->setDollars();
    }
  }
  // Emptied after a refusal too, so each trade needs a full ring and the message for having no
  // samples comes once per ring, not every frame.
  Samples_Radial_Count = 0;
}

}  // namespace game
