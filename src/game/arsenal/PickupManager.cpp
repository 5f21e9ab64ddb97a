#include "game/arsenal/PickupManager.h"

#include <algorithm>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arsenal/GunLocker_Inventory.h"
#include "game/arsenal/Item.h"
#include "game/arsenal/ItemDatabase.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/AnimationSets.h"
#include "game/core/ListCodec.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/economy/Shop_Inventory.h"
#include "game/player/Android_Controls.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/Show_UI.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Grenade_Handler.h"
#include "game/weapons/Magazine_Holder.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/Object_Pooler_FragGrenades.h"
#include "game/weapons/PlayerShoot.h"
#include "game/weapons/ShotEffects.h"

namespace game {

namespace {

constexpr eng::AnimParam kPickup{"Pickup"};
const eng::Color kWhite{1, 1, 1, 1};

// Weapons are drawn in front of the soldier in his hands and behind him on his back.
constexpr int kHeldOrderFloor = 30;
constexpr int kBackOrderShift = 30;

PlayerShoot* shootOf(eng::Object* w) { return w ? w->getComponent<PlayerShoot>() : nullptr; }
Show_UI* panelOf(eng::Object* w) { return w ? w->getComponent<Show_UI>() : nullptr; }
eng::Image* imageAt(const std::vector<eng::Ref<eng::Image>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

eng::Image* imageWithTag(const char* tag) { return FindWithTag<eng::Image>(tag); }

void setBody(eng::Object* w, bool carried) {
  if (auto* rb = w->getComponent<eng::Rigidbody2D>()) {
    // Carried, a weapon has no body of its own: its colliders ride on the soldier's, so a blade
    // he swings meets what he meets (walkers moved by code as well as ragdolls; two bodies that
    // are both kinematic never touch).
    rb->setKinematic(false);
    rb->setVelocity(eng::Vec2(0));
    rb->setAngularVelocity(0);
    rb->setEnabled(!carried);
  }
  if (auto* c = w->getComponent<eng::Collider>()) {
    c->setEnabled(true);
    c->setTrigger(carried);
  }
}

void setShooting(eng::Object* w, bool on) {
  if (PlayerShoot* ps = shootOf(w)) ps->setEnabled(on);
}

void drawInHands(eng::Object* w, bool inHands) {
  for (eng::SpriteRenderer* sr : w->getComponentsInChildren<eng::SpriteRenderer>(true)) {
    if (inHands && sr->sortingOrder < kHeldOrderFloor) sr->sortingOrder += kBackOrderShift;
    if (!inHands && sr->sortingOrder >= kHeldOrderFloor) sr->sortingOrder -= kBackOrderShift;
  }
}

// Attaches w to parent at the given transform's world pose.
void attachAt(eng::Object* w, eng::Transform* parent, const eng::Transform* pose, bool rotate = true) {
  w->transform().setParent(parent, true);
  if (!pose) return;
  w->transform().setPosition(pose->position());
  if (rotate) w->transform().setRotation(pose->rotation());
}

void correctSize(eng::Object* w) {
  const eng::Vec3 s = w->transform().localScale();
  w->transform().setLocalScale(eng::Vec3(1, 1, s.z));
}

eng::Color classColour(eng::Object* w) {
  Show_UI* ui = panelOf(w);
  const eng::Text* label = ui ? ui->Rarity_class.get() : nullptr;
  return label ? label->color : kWhite;
}

}  // namespace

PickupManager::PickupManager() {
  // Called by name: the ammunition reset, the interface and the reload animations.
  expose("KeyCode1", [this] { KeyCode1(); });
  expose("KeyCode2", [this] { KeyCode2(); });
  expose("SelectWEAPONS", [this] { SelectWEAPONS(); });
  expose("CheckWeapon", [this] { CheckWeapon(); });
  expose("UIRep", [this] { UIRep(); });
  expose("ResetMags", [this] { ResetMags(); });
  expose("Deposit_Button", [this] { Deposit_Button(); });
  expose("Move_ToGunLocker", [this] { Move_ToGunLocker(); });
  expose("Move_ToShop", [this] { Move_ToShop(); });
  expose("Magazine_Ejection", [this] { Magazine_Ejection(); });
  expose("Magazine_Ejection_Force", [this] { Magazine_Ejection_Force(); });
}

void PickupManager::onCreate() {
  Shop = FindWithTag<Shop_Inventory>(Tags::Shop);
  animator = getComponent<eng::Animator>();
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) {
    Player_Inventory = p->getComponent<PlayerInventory>();
    Player_Movement = p->getComponent<PlayerMovement>();
    Player_C2D = p->getComponent<eng::Collider>();
  }
  Android_controls = FindWithTag<Android_Controls>(Tags::Android_Controls);

  KeyCode1_Sprite = imageWithTag(Tags::Weapon_UI_1);
  KeyCode2_Sprite = imageWithTag(Tags::Weapon_UI_2);
  KeyCode_Sprites = {KeyCode1_Sprite, KeyCode2_Sprite};
  for (auto& icon : KeyCode_Sprites)
    if (eng::Image* i = icon.get()) i->setEnabled(false);
  StatusCode1_Sprite = imageWithTag(Tags::Weapon_Status_UI_1);
  StatusCode2_Sprite = imageWithTag(Tags::Weapon_Status_UI_2);
  Status_Code_Sprites = {StatusCode1_Sprite, StatusCode2_Sprite};
  Weapon_Button = imageWithTag(Tags::Weapon_Button);
  Weapon2_Button = imageWithTag(Tags::Weapon2_Button);
  Weapon_Buttons = {Weapon_Button, Weapon2_Button};
  for (auto& marker : Status_Code_Sprites)
    if (eng::Image* m = marker.get()) m->object()->setActive(false);

  Hit_Indicator = FindWithTag(Tags::Hit_Indicator);
  if (eng::Object* h = Hit_Indicator.get()) indicator_transform = &h->transform();
  if (eng::Object* flash = FindWithTag(Tags::MuzzleFlash_Light)) {
    light2D = flash->getComponent<eng::Light2D>();
    MuzzleFlash_Transform = &flash->transform();
    if (eng::Light2D* l = light2D.get()) l->setEnabled(false);
  }
}

void PickupManager::onStart() {
  loadSlots();
  invoke("KeyCode1", kFirstSelectDelay, [this] { KeyCode1(); });
  // The slots are written kSaveDelay after a change, the locker's and the shop's lists at once: a
  // quit in between would store a handed-over weapon twice or not at all. Added after the slots
  // are loaded, so a quit before that cannot store empty slots over the saved ones.
  writeBack_ = eng::Prefs::addWriteBackHandler([ref = eng::Ref<PickupManager>(this)] {
    if (ref) ref->writeSlots();
  });
}

// The two slots come from the first ids the catalogue knows. Every other id read (one it does not
// know today, or one past the two slots) keeps its place for the next write. Only the first
// 2 x maxWeapons ids are read: a longer list is nothing the game writes, and giving each of its
// weapons to the soldier would lay all but two on the ground.
void PickupManager::loadSlots() {
  ItemDatabase* db = ItemDatabase::instance.get();
  const size_t places = 2 * static_cast<size_t>(std::max(maxWeapons, 0));
  size_t read = 0;
  int taken = 0;
  const bool stored = LoadIdList(PrefKeys::Player_Equipped_Weapons, [&](int id) {
    const size_t place = read++;
    if (place >= places) return;
    Item* entry = taken < maxWeapons && db ? db->GetItem(id) : nullptr;
    eng::Object* copy = entry ? entry->Instantiate(transform().position(), transform().rotation(), Player.get()) : nullptr;
    if (!copy) {
      keptIds_.emplace_back(place, id);
      return;
    }
    ++taken;
    ChooseWeapon(copy);
  });
  if (read > places)
    eng::log::warn(std::string("\"") + PrefKeys::Player_Equipped_Weapons + "\" holds " + std::to_string(read) +
                   " ids; read the first " + std::to_string(places) + " (two slots and the ids kept beside them)");
  if (stored) invoke("CheckWeapon", kCheckWeaponDelay, [this] { CheckWeapon(); });
}

void PickupManager::onDestroy() {
  cancelAllInvokes();
  // Leaving the scene (or a restart) within the save delay must not lose the last change.
  if (slotsSavePending_) writeSlots();
  if (writeBack_) eng::Prefs::removeWriteBackHandler(writeBack_);
  writeBack_ = 0;
}

// ---- giving and selecting ----

void PickupManager::ChooseWeapon(eng::Object* weapon) {
  if (weapon) {
    if (Item* item = weapon->getComponent<Item>()) weapon->name = item->name;
    const bool full = static_cast<int>(weapons.size()) > 1;
    if (full) {
      Deposit_Button();
      // The locker takes only the weapon in hand: with none in hand, slot 1 goes in hand and is
      // offered again; where there is no locker, that weapon is put down in front of the soldier.
      // Either way a third weapon is never carried and none is lost.
      auto stillFull = [this] { return static_cast<int>(weapons.size()) >= maxWeapons; };
      if (stillFull() && !currentWeapon) {
        SelectWeapon(0);
        Deposit_Button();
      }
      if (stillFull()) {
        putDown(currentWeapon ? currentWeapon.get() : weapons.front().get());
        KeyCode1();
      }
    }
    weapons.emplace_back(weapon);
    weapon->setActive(false);
    setBody(weapon, true);
    attachAt(weapon, BackPack.get(), BackPack.get());
    invoke("SelectWEAPONS", kChooseSelectDelay, [this] { SelectWEAPONS(); });
    if (full)
      eng::log::info(
          "Weapons Inventory is full, depositing your current equipped excess weapon on your storage to not lose it");
  }
  UIRep();
  SaveSlots();
}

void PickupManager::SelectWEAPONS() { selectAfterPickup(true); }

void PickupManager::selectAfterPickup(bool refill) {
  if (WeaponID_Reference != 0)
    KeyCode2();
  else
    KeyCode1();
  if (PlayerShoot* a = shootOf(weapons.size() > 0 ? weapons[0].get() : nullptr)) Primary_CurrentAmmo = a->CurrentAmmo;
  if (PlayerShoot* b = shootOf(weapons.size() > 1 ? weapons[1].get() : nullptr)) Secondary_CurrentAmmo = b->CurrentAmmo;
  if (Magazine_Holder* mh = Magazine_Holder::SharedInstance.get()) {
    if (refill) {
      mh->Refill_MagHolder();
      mh->Reset_Mag_Capacity();
    }
    mh->Check_PrimaryWeapon_Mag_Capacity();
    mh->Check_SecondaryWeapon_Mag_Capacity();
  }
  if (!refill) {
    // What Reset_AmmO would select, without its refill.
    KeyCode1();
    return;
  }
  if (PlayerInventory* inv = Player_Inventory.get()) inv->Reset_AmmO();
}

void PickupManager::selectSlot(int index, int fireType) {
  // Taking a weapon in hand calls off a reload of the one held and of the one taken: the reload
  // would otherwise run on unseen and hand out its rounds at its end while the weapon fired.
  if (PlayerShoot* before = shootOf(currentWeapon.get())) before->CancelReload();
  if (PlayerShoot* next = shootOf(weapons[static_cast<size_t>(index)].get())) next->CancelReload();
  SelectWeapon(index);
  UIRep();
  Initialize_Animation();
  if (eng::Object* w = currentWeapon.get()) {
    if (PlayerShoot* ps = shootOf(w)) {
      ps->FireType = fireType;
      ps->inInventory = true;
    }
    if (auto* c = w->getComponent<eng::Collider>()) {
      c->setEnabled(true);
      c->setTrigger(true);
    }
  }
  CheckMag();
  const size_t on = static_cast<size_t>(index), off = 1 - on;
  if (eng::Image* m = imageAt(Status_Code_Sprites, on)) m->object()->setActive(true);
  if (eng::Image* m = imageAt(Status_Code_Sprites, off)) m->object()->setActive(false);
  if (PlayerShoot* ps = shootOf(weapons[on].get())) (index == 0 ? Primary_CurrentAmmo : Secondary_CurrentAmmo) = ps->CurrentAmmo;
}

void PickupManager::KeyCode1() {
  if (weapons.empty()) return;
  selectSlot(0, 1);
}

void PickupManager::KeyCode2() {
  if (weapons.size() < 2) return;
  selectSlot(1, 2);
}

void PickupManager::SelectWeapon(int index) {
  eng::Object* entry = index >= 0 && index < static_cast<int>(weapons.size()) ? weapons[index].get() : nullptr;
  if (entry) {
    if (eng::Object* held = currentWeapon.get()) {
      held->sendMessage("SetEXP");
      holster(held);
    }
    currentWeapon = entry;
    attachAt(entry, hand.get(), Weapon_Show_Position.get());
    setShooting(entry, true);
    correctSize(entry);
    drawInHands(entry, true);
    entry->setActive(true);
  } else if (eng::Object* held = currentWeapon.get()) {
    holster(held);
    currentWeapon.reset();
  }
}

void PickupManager::holster(eng::Object* w) {
  setShooting(w, false);
  attachAt(w, BackPack.get(), BackPack.get());
  correctSize(w);
  drawInHands(w, false);
  w->setActive(true);
}

void PickupManager::CheckMag() {
  eng::Object* w = currentWeapon.get();
  if (!w) return;
  w->sendMessage("level_check");
  Magazine_Holder* mh = Magazine_Holder::SharedInstance.get();
  if (!mh) return;
  if (PlayerShoot* ps = shootOf(w)) {
    if (ps->FireType == 1) mh->Check_PrimaryWeapon_Mag_Capacity();
    if (ps->FireType == 2) mh->Check_SecondaryWeapon_Mag_Capacity();
  }
  mh->DestroyAll_MagUI();
  mh->Initiate_Mag_UI();
}

void PickupManager::CheckWeapon() {
  eng::Object* w = currentWeapon.get();
  if (!w) return;
  w->sendMessage("level_check");
  Magazine_Holder* mh = Magazine_Holder::SharedInstance.get();
  PlayerShoot* ps = shootOf(w);
  if (!mh || !ps) return;
  // The magazine lists follow the slots, whatever the weapon's ammunition kind.
  if (ps->FireType == 1) mh->Check_PrimaryWeapon_Mag_Capacity();
  if (ps->FireType == 2) mh->Check_SecondaryWeapon_Mag_Capacity();
}

void PickupManager::Initialize_Animation() {
  eng::Object* w = currentWeapon.get();
  if (!w) return;
  const Item* item = w->getComponent<Item>();
  if (item)
    if (const char* path = AnimatorControllerFor(item->name))
      if (eng::Animator* a = animator.get()) a->setController(path);
  // The reloading flag goes with the reload itself: clearing the flag alone would let the weapon
  // fire while the reload runs on and overwrites its rounds at the end.
  if (PlayerShoot* ps = p_shoot.get()) ps->CancelReload();
}

void PickupManager::setUnarmed() {
  if (eng::Animator* a = animator.get()) a->setController(kUnarmed);
}

// ---- the slot HUD ----

void PickupManager::UIRep() {
  const size_t carried = weapons.size();
  for (size_t i = 0; i < carried && i < 2; ++i) {
    eng::Object* w = weapons[i].get();
    Show_UI* ui = panelOf(w);
    const eng::Color colour = classColour(w);
    if (eng::Image* icon = imageAt(KeyCode_Sprites, i)) {
      icon->setEnabled(true);
      if (ui) icon->setSprite(ui->icon);
    }
    eng::Image* button = imageAt(Weapon_Buttons, i);
    if (button) button->color = colour;
    if (eng::Image* marker = imageAt(Status_Code_Sprites, i)) marker->color = button ? button->color : colour;
    if (eng::Image* icon = imageAt(MENU_KeyCode_Sprites, i)) {
      icon->setEnabled(true);
      if (ui) icon->setSprite(ui->icon);
    }
    if (eng::Image* b = imageAt(MENU_Weapon_Buttons, i)) b->color = colour;
  }
  if (carried <= 1) clearSlotUI(1);
  if (carried == 0) clearSlotUI(0);
}

void PickupManager::clearSlotUI(int slot) {
  const size_t i = static_cast<size_t>(slot);
  if (eng::Image* icon = imageAt(KeyCode_Sprites, i)) {
    icon->setEnabled(false);
    icon->setSprite("");
  }
  eng::Image* button = imageAt(Weapon_Buttons, i);
  if (button) button->color = kWhite;
  if (eng::Image* marker = imageAt(Status_Code_Sprites, i)) marker->color = button ? button->color : kWhite;
  if (eng::Image* icon = imageAt(MENU_KeyCode_Sprites, i)) {
    icon->setEnabled(false);
    icon->setSprite("");
  }
  if (eng::Image* b = imageAt(MENU_Weapon_Buttons, i)) b->color = kWhite;
}

void PickupManager::PurgeMENU_UI() {
  MENU_Weapon_Buttons.clear();
  MENU_KeyCode_Sprites.clear();
}

// ---- every frame ----

bool PickupManager::dropRequested() const {
  const eng::Input& in = object()->engine().subsystem<eng::Input>();
  return in.getButtonDown(dropKey);
}

void PickupManager::update() {
  if (PlayerShoot* ps = p_shoot.get(); ps && ps->CurrentAmmo <= 0) Ammo_Check();
  if (const Android_Controls* controls = Android_controls.get()) {
    if (controls->Select_Primary) KeyCode1();
    if (controls->Select_Secondary) KeyCode2();
  }
  if (eng::Object* w = currentWeapon.get()) {
    p_shoot = shootOf(w);
    if (Show_UI* ui = panelOf(w)) ui->enable_UI = false;
  } else {
    setUnarmed();
  }
  if (dropRequested() && currentWeapon) {
    const PlayerShoot* ps = shootOf(currentWeapon.get());
    if (!ps || !ps->isReloading) DropWeapon();
  }
}

void PickupManager::DropWeapon() {
  eng::Object* w = currentWeapon.get();
  if (!w) return;
  setUnarmed();
  putDown(w);
  currentWeapon.reset();
  UIRep();
  SaveSlots();
}

// Lays a weapon down at the drop point as a free body and takes it out of the slots.
void PickupManager::putDown(eng::Object* w) {
  setShooting(w, false);
  w->transform().setParent(nullptr, true);
  if (const eng::Transform* at = dropPoint.get()) w->transform().setPosition(at->position());
  correctSize(w);
  drawInHands(w, true);
  w->setActive(true);
  keepClearOf(w);
  setBody(w, false);
  const int i = slotOf(w);
  if (i >= 0) weapons.erase(weapons.begin() + i);
  if (currentWeapon.get() == w) currentWeapon.reset();
}

// A weapon lying at the soldier's feet must not be shoved along by his body as he walks over it.
void PickupManager::keepClearOf(eng::Object* w) {
  eng::Collider* self = Player_C2D.get();
  if (!self) return;
  for (eng::Collider* c : w->getComponents<eng::Collider>()) eng::Physics2D::ignoreCollision(self, c, true);
}

int PickupManager::slotOf(const eng::Object* weapon) const {
  for (size_t i = 0; i < weapons.size(); ++i)
    if (weapons[i].get() == weapon) return static_cast<int>(i);
  return -1;
}

// ---- the ground ----

void PickupManager::onTriggerEnter(eng::Collider* other) {
  eng::Object* w = other ? other->object() : nullptr;
  if (!w || !w->compareTag(weaponTag)) return;
  keepClearOf(w);
  Show_UI* ui = panelOf(w);
  const PlayerShoot* ps = shootOf(w);
  if (ui && ps) ui->enable_UI = !ps->inInventory;
}

void PickupManager::onTriggerExit(eng::Collider* other) {
  eng::Object* w = other ? other->object() : nullptr;
  if (!w || !w->compareTag(weaponTag)) return;
  if (Show_UI* ui = panelOf(w)) ui->enable_UI = false;
}

void PickupManager::onTriggerStay(eng::Collider* other) {
  const Android_Controls* controls = Android_controls.get();
  const bool interacting = controls && controls->Interacting;
  eng::Object* w = other ? other->object() : nullptr;
  // The weapon in hand overlaps the soldier too: a weapon he carries is never taken again.
  if (w && w->compareTag(weaponTag) && interacting && slotOf(w) < 0) {
    Show_UI* ui = panelOf(w);
    if (ui && ui->isInteractable) {
      eng::Object* held = currentWeapon.get();
      const PlayerShoot* ps = p_shoot.get();
      if (held && !(ps && ps->isReloading) && weapons.size() >= 2) {
        setUnarmed();
        if (eng::Animator* a = animator.get()) a->setTrigger(kPickup);
        const int index = slotOf(held);
        if (Show_UI* heldUi = panelOf(held)) heldUi->isInteractable_enabled();
        putDown(held);
        WeaponID_Reference = std::max(index, 0);
      }
      if (static_cast<int>(weapons.size()) < maxWeapons) pickUp(w);
    }
  }
  if (interacting) UIRep();
}

void PickupManager::pickUp(eng::Object* w) {
  // Only a weapon found on the ground comes with a refill; one the soldier put down himself and
  // takes back brings what he left in the magazines, so putting it down and up refills nothing.
  const PlayerShoot* ps = shootOf(w);
  const bool found = !ps || !ps->inInventory;
  if (!currentWeapon || weapons.size() == 1)
    if (eng::Animator* a = animator.get()) a->setTrigger(kPickup);
  weapons.emplace_back(w);
  w->setActive(false);
  setBody(w, true);
  w->transform().setParent(hand.get(), true);
  if (const eng::Transform* show = Weapon_Show_Position.get()) {
    w->transform().setPositionAndRotation(show->position(), show->rotation());
    w->transform().setLocalScale(show->localScale());
  }
  invoke("SelectWEAPONS", kPickupSelectDelay, [this, found] { selectAfterPickup(found); });
  SaveSlots();
}

// ---- empty weapons ----

void PickupManager::Ammo_Check() {
  PlayerShoot* ps = p_shoot.get();
  if (!ps) return;
  const Magazine_Holder* mh = Magazine_Holder::SharedInstance.get();
  const PlayerInventory* inv = Player_Inventory.get();
  if (ps->FireType == 1) {
    if (Secondary_CurrentAmmo > 0 || (mh && !mh->PM.empty()))
      eng::log::info("Primary Still has Ammo");
    else if (!ps->isReloading)
      Current_Weapon_Check();
  }
  if (ps->FireType == 2) {
    if (Primary_CurrentAmmo > 0 || (mh && !mh->SM.empty()))
      eng::log::info("Secondary Still has Ammo");
    else if (!ps->isReloading)
      Current_Weapon_Check();
  }
  if (ps->Ammotype == 3) {
    if (ps->CurrentAmmo > 0 || (inv && inv->CurrentBoltActionNShotgunMags > 0))
      eng::log::info("Bolt Action/Shotguns Still has Ammo");
    else if (!ps->isReloading)
      Current_Weapon_Check();
  }
}

void PickupManager::Current_Weapon_Check() {
  if (eng::Object* w = currentWeapon.get()) {
    holster(w);
    currentWeapon.reset();
  }
  setUnarmed();
}

// ---- the gun locker and the shop ----

void PickupManager::Deposit_Button() {
  if (eng::Object* counter = Gunlocker_C2D.get())
    if (auto* locker = counter->getComponent<GunLocker_Inventory>()) locker->DepositWeapon();
}

// The weapon in hand goes to the locker counter, out of the slots; slot 1 is taken in hand.
bool PickupManager::moveHeldToLocker() {
  eng::Object* w = currentWeapon.get();
  eng::Object* counter = Gunlocker_C2D.get();
  if (!w || !counter) return false;
  setUnarmed();
  if (eng::Animator* a = animator.get()) a->setTrigger(kPickup);
  setShooting(w, false);
  if (Show_UI* ui = panelOf(w)) ui->isInteractable_enabled();
  w->transform().setParent(&counter->transform(), true);
  w->transform().setPosition(counter->transform().position());
  const int i = slotOf(w);
  WeaponID_Reference = std::max(i, 0);
  if (auto* locker = counter->getComponent<GunLocker_Inventory>()) {
    locker->weapons.emplace_back(w);
    locker->items.emplace_back(w->getComponent<Item>());
  }
  w->setActive(false);
  if (i >= 0) {
    clearSlotUI(i);
    weapons.erase(weapons.begin() + i);
  }
  isMovingtoGunlocker = true;
  currentWeapon.reset();
  KeyCode1();
  return true;
}

void PickupManager::Move_ToGunLocker() {
  if (!moveHeldToLocker()) return;
  SaveSlots();
  Check_Weapons();
}

void PickupManager::Immediately_Move_ToGunLocker() {
  if (moveHeldToLocker()) {
    SaveSlots();
    if (currentWeapon) startRoutine(depositLater());
  }
  UIRep();
}

eng::Routine PickupManager::depositLater() {
  co_await eng::WaitSeconds(0.2f);
  Deposit_Button();
}

void PickupManager::Check_Weapons() {
  for (auto& ref : weapons)
    if (PlayerShoot* ps = shootOf(ref.get()); ps && ps->Current_Magazine) ps->Magazine_Background_Check();
}

void PickupManager::Move_ToShop() {
  eng::Object* w = currentWeapon.get();
  // Kept across loads, the soldier meets each base's own shop through the counter it hands him.
  if (!Shop)
    if (eng::Object* c = Shop_C2D.get()) Shop = c->getComponent<Shop_Inventory>();
  Shop_Inventory* shop = Shop.get();
  eng::Object* counter = shop ? shop->object() : Shop_C2D.get();
  if (!w || !counter) return;
  setUnarmed();
  if (eng::Animator* a = animator.get()) a->setTrigger(kPickup);
  setShooting(w, false);
  if (Show_UI* ui = panelOf(w)) ui->isInteractable_enabled();
  w->transform().setParent(&counter->transform(), true);
  w->transform().setPosition(counter->transform().position());
  const int i = slotOf(w);
  if (i < 0) {
    currentWeapon.reset();
    KeyCode1();
    return;
  }
  WeaponID_Reference = i;
  if (shop) {
    shop->weapons.emplace_back(w);
    if (const PlayerShoot* ps = shootOf(w)) shop->Price_Float = ps->damage * ps->fireRate * ps->penetrating_Power;
    shop->Add_Dollars();
  }
  w->setActive(false);
  clearSlotUI(i);
  weapons.erase(weapons.begin() + i);
  isMovingtoShop = true;
  currentWeapon.reset();
  KeyCode1();
  SaveSlots();
}

// ---- magazines ----

eng::Routine PickupManager::ResetMag(float duration) {
  co_await eng::WaitSeconds(duration);
  if (Magazine_Holder* mh = Magazine_Holder::SharedInstance.get()) {
    mh->Refill_MagHolder();
    mh->Reset_Mag_Capacity();
    mh->Check_PrimaryWeapon_Mag_Capacity();
    mh->Check_SecondaryWeapon_Mag_Capacity();
  }
}

void PickupManager::ResetMags() { startRoutine(ResetMag(1)); }

void PickupManager::Magazine_Ejection() {
  if (PlayerShoot* ps = shootOf(currentWeapon.get())) ps->Magazine_Ejection();
}

void PickupManager::Magazine_Ejection_Force() {
  if (PlayerShoot* ps = shootOf(currentWeapon.get())) ps->Magazine_Ejection_Forced();
}

// ---- saving ----

void PickupManager::SaveSlots() {
  slotsSavePending_ = true;
  startRoutine(saveSlotsLater());
}

eng::Routine PickupManager::saveSlotsLater() {
  co_await eng::WaitSeconds(kSaveDelay);
  // An earlier routine, or the write-back, may have written this change already.
  if (!slotsSavePending_) co_return;
  writeSlots();
  eng::Prefs::Save();
}

void PickupManager::writeSlots() {
  slotsSavePending_ = false;
  std::vector<int> ids;
  for (const eng::Ref<eng::Object>& w : weapons) {
    const Item* item = w ? w->getComponent<Item>() : nullptr;
    ids.push_back(item ? item->id : 0);
  }
  ids = WithKeptIds(std::move(ids), keptIds_);
  if (ids.empty())
    eng::Prefs::DeleteKey(PrefKeys::Player_Equipped_Weapons);
  else
    eng::Prefs::SetString(PrefKeys::Player_Equipped_Weapons, WriteIdList(ids));
}

// ---- grenades ----

bool PickupManager::Grenade() {
  if (!Grenade_Pool) Grenade_Pool = Object_Pooler_FragGrenades::SharedInstance.get();
  ObjectPool* pool = Grenade_Pool.get();
  eng::Object* g = pool ? pool->GetPooledObject() : nullptr;
  if (!g) return false;
  g->setActive(true);
  const Grenade_Handler* handler = g->getComponent<Grenade_Handler>();
  game::Grenade* fuse = handler ? handler->grenade.get() : nullptr;
  eng::Object* pin = fuse ? fuse->Pin.get() : nullptr;
  eng::Object* lever = fuse ? fuse->Safety.get() : nullptr;
  if (const eng::Transform* show = Weapon_Show_Position.get()) {
    const eng::Vec3 p = show->position();
    const eng::Vec3 at(p.x, p.y, 0);
    g->transform().setPosition(at);
    if (pin) pin->transform().setPosition(at);
    if (lever) lever->transform().setPosition(at);
  }
  eng::Rigidbody2D* body = g->getComponent<eng::Rigidbody2D>();
  eng::Rigidbody2D* pinBody = pin ? pin->getComponent<eng::Rigidbody2D>() : nullptr;
  eng::Rigidbody2D* leverBody = lever ? lever->getComponent<eng::Rigidbody2D>() : nullptr;
  for (eng::Rigidbody2D* rb : {body, pinBody, leverBody}) {
    if (!rb) continue;
    rb->setKinematic(false);
    // A reused copy starts from rest, whatever it was doing when it went back.
    rb->setVelocity(eng::Vec2(0));
    rb->setAngularVelocity(0);
  }
  if (auto* c = g->getComponent<eng::Collider>()) c->setEnabled(true);
  if (auto* sr = g->getComponent<eng::SpriteRenderer>()) sr->setEnabled(true);

  eng::Vec3 d(0);
  if (const eng::Transform* aim = Direction.get()) d = aim->position() - transform().position();
  ThrowDirection = d;
  const float len = glm::length(d);
  const eng::Vec2 dir = len > 0.00001f ? eng::Vec2(d / len) : eng::Vec2(0);
  if (body) body->addForce(dir * kThrowForce);
  if (pinBody) pinBody->addForce(dir * kPinForce);
  if (leverBody) leverBody->addForce(dir * kLeverForce);
  for (eng::Rigidbody2D* rb : {pinBody, leverBody, body})
    if (rb) rb->addAngularImpulse(kThrowSpin);
  if (fuse) fuse->PullPin();
  return true;
}

// ---- shot effects: the callers' way in, carried out by the ShotEffects beside the slots ----

ShotEffects* PickupManager::effects() {
  if (!effects_) effects_ = getComponent<ShotEffects>();
  return effects_.get();
}

void PickupManager::BulletLine(eng::Vec2 Location, eng::Vec2 Muzzle) {
  if (ShotEffects* fx = effects()) fx->BulletLine(Location, Muzzle);
}
void PickupManager::Hit_Effect_Particle(eng::Vec2 Location, eng::Vec2 Origin) {
  if (ShotEffects* fx = effects()) fx->Hit_Effect_Particle(Location, Origin);
}
void PickupManager::Hit_Effect_Particle_non_wound(eng::Vec2 Location, eng::Vec2 Origin) {
  if (ShotEffects* fx = effects()) fx->Hit_Effect_Particle_non_wound(Location, Origin);
}
void PickupManager::DestructionFX(eng::Vec2 Location, eng::Transform* Object) {
  if (ShotEffects* fx = effects()) fx->DestructionFX(Location, Object);
}
void PickupManager::DestructionFX_small(eng::Vec2 Location, eng::Transform* Object) {
  if (ShotEffects* fx = effects()) fx->DestructionFX_small(Location, Object);
}
void PickupManager::DestructionFX_big(eng::Vec2 Location, eng::Transform* Object) {
  if (ShotEffects* fx = effects()) fx->DestructionFX_big(Location, Object);
}
void PickupManager::Slice_DestructionFX(eng::Vec2 Location, eng::Transform* Object) {
  if (ShotEffects* fx = effects()) fx->Slice_DestructionFX(Location, Object);
}
void PickupManager::small_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale) {
  if (ShotEffects* fx = effects()) fx->small_SpentCasing(Location, Scale);
}
void PickupManager::medium_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale) {
  if (ShotEffects* fx = effects()) fx->medium_SpentCasing(Location, Scale);
}
void PickupManager::large_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale) {
  if (ShotEffects* fx = effects()) fx->large_SpentCasing(Location, Scale);
}
void PickupManager::shell_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale) {
  if (ShotEffects* fx = effects()) fx->shell_SpentCasing(Location, Scale);
}
void PickupManager::Casing(eng::Object* SpentCasing, eng::Vec2 Location, eng::Vec3 Scale) {
  if (ShotEffects* fx = effects()) fx->Casing(SpentCasing, Location, Scale);
}
void PickupManager::Hit_Indication(eng::Vec2 Location) {
  if (ShotEffects* fx = effects()) fx->Hit_Indication(Location);
}
void PickupManager::MuzzleEffect(eng::Vec2 Location, eng::Vec2 Origin, eng::Vec2 Direction) {
  if (ShotEffects* fx = effects()) fx->MuzzleEffect(Location, Origin, Direction);
}
// Without the effects an empty routine, which starting ignores.
eng::Routine PickupManager::MuzzleFlash(eng::Ref<eng::Object> Tracer) {
  ShotEffects* fx = effects();
  return fx ? fx->MuzzleFlash(std::move(Tracer)) : eng::Routine();
}
eng::Routine PickupManager::DestructionFX_disable(float _duration, eng::Ref<eng::Object> DestructionFX) {
  ShotEffects* fx = effects();
  return fx ? fx->DestructionFX_disable(_duration, std::move(DestructionFX)) : eng::Routine();
}
eng::Routine PickupManager::_SpentCasingDisable(float _duration, eng::Ref<eng::Object> SpentCasing) {
  ShotEffects* fx = effects();
  return fx ? fx->_SpentCasingDisable(_duration, std::move(SpentCasing)) : eng::Routine();
}

}  // namespace game
