#pragma once
// The weapon catalogue as data (assets/data/weapons.json): per weapon its id (stored in saved id
// lists), its unique name (per-weapon keys, animation set, object name), rarity, the operator level
// the shop asks for, the values of its PlayerShoot component, its attachment mount points and its
// sprite. Whoever builds the weapon templates reads the records from here.
//
// Loading checks every field. A bad entry is logged by name and skipped, the rest load; an
// unreadable file gives an empty catalogue and one error line. Nothing throws.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

// The values a weapon template sets on its PlayerShoot (names as the component spells them).
struct PlayerShootValues {
  int firemode = 0;  // 1 one shot per call, 2 burst, 3 pump-action, 4 bolt-action, 5 melee, else automatic
  float fireRate = 5;
  int BulletCount = 1;
  float timeBetweenShots = 5;
  float damage = 25;
  float hitForce = 400;
  float range = 100;
  int penetrating_Power = 1;
  int MaxAmmo = 30;
  int Ammotype = 1;  // 1 rifle magazines, 2 pistol magazines, 3 loose rounds, 0 none (melee)
  int Wound_Category = 2;
  int Caliber_Category = 2;
  float recoil_multiplier = 0.1f;
  float reloadTime = 1;
  float reloadTime_Tactical = 1;
  float loadTime = 0.11f;
  std::string WeaponClass;
};

// An attachment mount point: its kind ("Optic", "Grip", "Muzzle", "Rail_Bottom", "Rail_Side") and
// its position in the weapon's local space (world units from the sprite's pivot, y up, muzzle to
// the right).
struct MountPoint {
  std::string kind;
  eng::Vec2 position{0, 0};
};

struct WeaponRecord {
  int id = 0;
  std::string name;
  std::string description;
  int rarity = 1;
  int Level = 0;        // operator level the shop asks for
  std::string sprite;   // under assets/sprites, without the extension
  PlayerShootValues PlayerShoot;
  std::vector<MountPoint> mounts;

  const MountPoint* mount(std::string_view kind) const;
};

class WeaponCatalogue {
 public:
  static constexpr const char* DefaultPath = "data/weapons.json";
  static constexpr std::string_view MountKinds[] = {"Optic", "Grip", "Muzzle", "Rail_Bottom", "Rail_Side"};

  // source names the data in log lines.
  static WeaponCatalogue Parse(std::string_view json, std::string_view source = DefaultPath);
  // A file under the asset root.
  static WeaponCatalogue Load(const std::string& relativePath = DefaultPath);
  // The game's catalogue, loaded once.
  static const WeaponCatalogue& Shared();

  const std::vector<WeaponRecord>& records() const { return records_; }
  const WeaponRecord* byId(int id) const;
  const WeaponRecord* byName(std::string_view name) const;
  bool empty() const { return records_.empty(); }

 private:
  std::vector<WeaponRecord> records_;
};

}  // namespace game
