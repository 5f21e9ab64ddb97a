#pragma once
// The soldier's two weapon slots: pick-up from the ground while interact is held, swap when both
// slots are full, drop on a key, select slot 1 or 2, take weapons handed over by the locker, the
// shop, the dispenser and the daily reward (ChooseWeapon), keep the slot icons in step, switch the
// animation set between armed and unarmed, holster an empty weapon, and save and restore the slots
// under "Player_Equipped_Weapons".
//
// The same component throws grenades, and is where shooters, blades and grenades ask for their shot
// effects: it forwards them to the ShotEffects beside it (game/weapons/ShotEffects.h), which reads
// the muzzle light, the hit marker, the current weapon and the facing kept here.
//
// The slots are saved after every change of what the soldier carries (a pickup from the ground, a
// swap, a drop, a weapon given through ChooseWeapon), so no weapon is lost at the next start.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/input.h"
#include "game/core/ListCodec.h"

namespace eng {
class Animator;
class Collider;
class Image;
class Light2D;
class Transform;
}  // namespace eng

namespace game {

class Android_Controls;
class ObjectPool;
class PlayerInventory;
class PlayerMovement;
class PlayerShoot;
class Shop_Inventory;
class ShotEffects;
class GunLocker_Inventory;

class PickupManager : public eng::Component {
 public:
  // ---- slots ----
  // The virtual button that drops the weapon in hand; its key (G at first) is in the bindings file.
  std::string dropKey = "Drop";
  std::string weaponTag = "Weapon";
  int maxWeapons = 2;
  // Index 0 is slot 1 ("primary"), index 1 slot 2 ("secondary").
  std::vector<eng::Ref<eng::Object>> weapons;
  eng::Ref<eng::Object> currentWeapon;
  eng::Ref<PlayerShoot> p_shoot;
  int WeaponID_Reference = 0;
  int Primary_CurrentAmmo = 0;
  int Secondary_CurrentAmmo = 0;
  eng::Ref<eng::Transform> hand;
  eng::Ref<eng::Transform> Weapon_Show_Position;
  eng::Ref<eng::Transform> BackPack;
  eng::Ref<eng::Transform> dropPoint;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Object> Gunlocker_C2D;
  eng::Ref<eng::Object> Shop_C2D;
  eng::Ref<game::Shop_Inventory> Shop;
  eng::Ref<eng::Object> Player;
  eng::Ref<game::PlayerInventory> Player_Inventory;
  eng::Ref<game::PlayerMovement> Player_Movement;
  eng::Ref<eng::Collider> Player_C2D;
  eng::Ref<game::Android_Controls> Android_controls;
  std::vector<eng::Ref<eng::Image>> KeyCode_Sprites;
  eng::Ref<eng::Image> KeyCode1_Sprite, KeyCode2_Sprite;
  std::vector<eng::Ref<eng::Image>> Status_Code_Sprites;
  eng::Ref<eng::Image> StatusCode1_Sprite, StatusCode2_Sprite;
  std::vector<eng::Ref<eng::Image>> Weapon_Buttons;
  eng::Ref<eng::Image> Weapon_Button, Weapon2_Button;
  std::vector<eng::Ref<eng::Image>> MENU_Weapon_Buttons;
  std::vector<eng::Ref<eng::Image>> MENU_KeyCode_Sprites;
  bool isMovingtoGunlocker = false;
  bool isMovingtoShop = false;
  // Read by no behaviour; kept for the scene's values.
  eng::Key pickupKey = SDL_SCANCODE_E;
  float range = 100;

  // ---- grenade throw ----
  eng::Ref<eng::Transform> Origin;
  eng::Ref<eng::Transform> Direction;
  eng::Vec3 ThrowDirection{0, 0, 0};
  // The scene's frag-grenade pool (Object_Pooler_FragGrenades), found at the first throw of each
  // scene; a scene without one (the base) throws nothing.
  eng::Ref<game::ObjectPool> Grenade_Pool;

  // ---- what the shot effects place their flash and marker with (found on creation) ----
  eng::Ref<eng::Light2D> light2D;
  eng::Ref<eng::Transform> MuzzleFlash_Transform;
  eng::Ref<eng::Object> Hit_Indicator;
  eng::Ref<eng::Transform> indicator_transform;

  static constexpr const char* kUnarmed = "Animations/Player_UNARMED";
  static constexpr float kSaveDelay = 0.1f;
  static constexpr float kChooseSelectDelay = 0.1f;
  static constexpr float kPickupSelectDelay = 1;
  static constexpr float kCheckWeaponDelay = 1;
  static constexpr float kFirstSelectDelay = 2;
  // The throw: forces (one physics step each) on the grenade, its pin and its lever along the
  // way he faces, and the spin each of them gets.
  static constexpr float kThrowForce = 800;
  static constexpr float kPinForce = 300;
  static constexpr float kLeverForce = 600;
  static constexpr float kThrowSpin = 5;

  PickupManager();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void update() override;
  void onTriggerEnter(eng::Collider* other) override;
  void onTriggerStay(eng::Collider* other) override;
  void onTriggerExit(eng::Collider* other) override;

  // ---- slots ----
  void ChooseWeapon(eng::Object* weapon);
  void SelectWEAPONS();
  void KeyCode1();
  void KeyCode2();
  void SelectWeapon(int index);
  void CheckMag();
  void CheckWeapon();
  void UIRep();
  void Ammo_Check();
  void Current_Weapon_Check();
  void Initialize_Animation();
  void Move_ToGunLocker();
  void Immediately_Move_ToGunLocker();
  void Deposit_Button();
  void Move_ToShop();
  eng::Routine ResetMag(float duration);
  void ResetMags();
  void PurgeMENU_UI();
  void Check_Weapons();
  // Drops the weapon in hand at dropPoint (the drop key).
  void DropWeapon();
  // Writes the carried weapons' ids under "Player_Equipped_Weapons" and flushes, kSaveDelay later.
  // A save still waiting when the game quits, goes to the background or leaves the scene is
  // written at once (the store's write-back), so a weapon picked up just before is never lost.
  void SaveSlots();
  // Writes them now (deletes the key with none carried); the quit's write-back calls it.
  void writeSlots();

  // ---- grenade throw ----
  // Throws a grenade from the pool; false when none left his hand (the pool had none free).
  bool Grenade();

  // ---- reload animation events (forwarded to the weapon in hand) ----
  void Magazine_Ejection();
  void Magazine_Ejection_Force();

  // ---- shot effects (forwarded to ShotEffects; nothing happens without one) ----
  void BulletLine(eng::Vec2 Location, eng::Vec2 Muzzle);
  void Hit_Effect_Particle(eng::Vec2 Location, eng::Vec2 Origin);
  void Hit_Effect_Particle_non_wound(eng::Vec2 Location, eng::Vec2 Origin);
  void DestructionFX(eng::Vec2 Location, eng::Transform* Object);
  void DestructionFX_small(eng::Vec2 Location, eng::Transform* Object);
  void DestructionFX_big(eng::Vec2 Location, eng::Transform* Object);
  void Slice_DestructionFX(eng::Vec2 Location, eng::Transform* Object);
  void small_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale);
  void medium_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale);
  void large_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale);
  void shell_SpentCasing(eng::Vec2 Location, eng::Vec3 Scale);
  void Casing(eng::Object* SpentCasing, eng::Vec2 Location, eng::Vec3 Scale);
  void Hit_Indication(eng::Vec2 Location);
  void MuzzleEffect(eng::Vec2 Location, eng::Vec2 Origin, eng::Vec2 Direction);
  eng::Routine MuzzleFlash(eng::Ref<eng::Object> Tracer);
  eng::Routine DestructionFX_disable(float _duration, eng::Ref<eng::Object> DestructionFX);
  eng::Routine _SpentCasingDisable(float _duration, eng::Ref<eng::Object> SpentCasing);

  // The slot index of a carried weapon, or -1.
  int slotOf(const eng::Object* weapon) const;

 private:
  void holster(eng::Object* weapon);
  void putDown(eng::Object* weapon);
  bool moveHeldToLocker();
  void clearSlotUI(int i);
  void setUnarmed();
  void pickUp(eng::Object* weapon);
  void keepClearOf(eng::Object* weapon);
  eng::Routine saveSlotsLater();
  void loadSlots();
  eng::Routine depositLater();
  void selectSlot(int index, int fireType);
  // SelectWEAPONS; `refill` false leaves the magazines and ammunition counts as they are.
  void selectAfterPickup(bool refill);
  bool dropRequested() const;
  ShotEffects* effects();

  // Stored slot ids not taken into the slots (unknown to the catalogue today, or past the two
  // slots), kept in their places for the next write.
  KeptIds keptIds_;
  eng::Ref<ShotEffects> effects_;
  bool slotsSavePending_ = false;
  int writeBack_ = 0;
};

}  // namespace game
