#pragma once
// The soldier's spare magazines: two lists, one for the slot-1 weapon and one for the slot-2
// weapon, oldest first, filled up to Magazine_Holder_Capacity; and the row of magazine icons on the
// HUD for the weapon in hand.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace eng {
class Image;
class Transform;
}  // namespace eng

namespace game {

class Magazine;
class PickupManager;
class PlayerShoot;
class Primary_Magazine;
class Secondary_Magazine;

class Magazine_Holder : public eng::Component {
 public:
  static inline eng::Ref<Magazine_Holder> SharedInstance;

  eng::Template PrimaryMag_Prefab;
  eng::Template SecondaryMag_Prefab;
  // The icon: an image whose first child carries the round count label.
  eng::Template MagUI_Prefab;
  std::vector<eng::Ref<eng::Image>> MagUIs;
  eng::Ref<eng::Transform> MagUI_Holder;
  std::vector<eng::Ref<Primary_Magazine>> PM;
  std::vector<eng::Ref<Secondary_Magazine>> SM;
  int PM_Count = 0;
  int SM_Count = 0;
  int Magazine_Holder_Capacity = 0;
  eng::Ref<eng::Object> Player;
  eng::Ref<game::PickupManager> Player_PickupManager;

  // Icons leave this long after the row is cleared.
  static constexpr float kIconLinger = 0.1f;
  static constexpr float kFirstIconsDelay = 1;

  Magazine_Holder();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void update() override;

  void Refill_MagHolder();
  void Reset_Mag_Capacity();
  void Check_PrimaryWeapon_Mag_Capacity();
  void Check_SecondaryWeapon_Mag_Capacity();
  void Reset_Mags();
  void Initiate_Mag_UI();
  void DestroyAll_MagUI();
  eng::Routine DestroyUI(eng::Ref<eng::Object> ui);
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

  // The spares of a slot (FireType 2: SM, any other: PM), as the reloads use them.
  int SpareCount(int fireType) const;
  // The oldest live spare, taken out of the list; nothing when there is none.
  Magazine* TakeFirst(int fireType);
  // Back at the head of the list (a reload called off returns what it took).
  void PutFront(int fireType, Magazine* m);
  // To the end of the list. A magazine of the other kind is replaced by one of the list's own
  // kind holding its rounds, so the two kinds never mix; returns the magazine now in the list.
  Magazine* PutBack(int fireType, Magazine* m);
  // Takes m out of the list; false when it is not in it.
  bool Remove(int fireType, Magazine* m);

 private:
  PlayerShoot* currentShoot() const;
  PlayerShoot* slotShoot(size_t slot) const;
};

}  // namespace game
