#pragma once
// A weapon's workshop component: its own level and experience, its five attachment slots and the
// fitting of attachments by weapon level, and its slot buttons on a world canvas that follows it.
//
// Each weapon keeps its own bar fill; the workshop's read-outs and bar are shared, and show the
// weapon that ran level_check last (found again there, so a weapon kept across scenes finds the
// read-outs of the scene it is in). The level is read before the stored attachments are re-fitted,
// quietly; each fitting by hand is stored at once and flushed when the workshop closes.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/routine.h"
#include "game/core/ListCodec.h"

namespace eng {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace eng

namespace game {

class Attachment;
class Item;
class PickupManager;
class PlayerShoot;

class Attachments : public eng::Component {
 public:
  eng::Ref<eng::Canvas> canvas;
  // The slot buttons in the order Optic, Grip, Muzzle, Rail_side, Rail_bottom (empty where the
  // weapon has no mount).
  std::vector<eng::Ref<eng::Button>> buttons;
  eng::Ref<eng::Object> pop_up;
  eng::Ref<eng::Text> pop_text;
  eng::Ref<eng::Text> level_text;
  eng::Ref<eng::Text> Exp_text;
  eng::Ref<eng::Text> weapon_name;
  eng::Ref<eng::Image> EXP_bar;
  float xp = 0;
  int lvl = 0;
  float initial_xp_multiplier = 0.001f;
  eng::Ref<eng::Transform> Optic, Grip, Muzzle, Rail_bottom, Rail_side;
  eng::Ref<eng::Object> Optic_Object, Grip_Object, Muzzle_Object, Rail_bottom_object, Rail_side_object;
  eng::Ref<game::Item> item;
  eng::Ref<PlayerShoot> Ps;
  eng::Ref<eng::Object> Player;
  eng::Ref<PickupManager> PM;
  std::vector<eng::Ref<Attachment>> attachments;
  std::vector<eng::Ref<eng::Object>> attached_attachments;
  std::vector<std::string> itemIds;
  std::string CurrentString;

  static constexpr eng::Color kRed{1, 0, 0, 1};
  static constexpr eng::Color kGreen{0, 1, 0, 1};
  static constexpr float kPopUpSeconds = 2;

  Attachments();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void update() override;
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

  void level_check();
  void Level_up_handler(float exp_recieved);
  void SetEXP();
  void SetLvl();
  void Apply_Attachment(Attachment* tmpl);
  void ChooseBtn(int i);
  void Activate_Buttons();
  void Disable_Buttons();
  void SaveInventory();
  void Save_prefs();
  void LoadInventory();
  eng::Routine Pop_up(std::string text, eng::Color colour);

  // The weapon's own progress within its level, 0..1.
  float fill() const { return fill_; }
  // The id fitted in a slot (the kind's empty id when nothing is).
  int fittedId(AttachmentSlot slot) const;
  // The mount of a slot button index (0 Optic, 1 Grip, 2 Muzzle, 3 Rail_side, 4 Rail_bottom).
  eng::Transform* mountOfButton(int i) const;

 private:
  struct Slot {
    eng::Ref<eng::Transform>* mount;
    eng::Ref<eng::Object>* fitted;
  };
  Slot slot(AttachmentSlot s);
  const eng::Ref<eng::Object>& fittedRef(AttachmentSlot s) const;
  void fit(Attachment* tmpl, bool quiet);
  void message(const char* text, eng::Color colour, bool quiet);
  void findReadouts();
  void readStoredLevel();
  void show();
  void placeCanvas();
  bool inHand() const;

  float fill_ = 0;
  float template_xp_multiplier_ = 0.001f;
  bool levelRead_ = false;
  bool loading_ = false;
  int writeBack_ = 0;
};

// The slot of an attachment kind ("Optic", "Grip", "Muzzle", "Rail_Bottom", "Rail_Side"); false
// for anything else.
bool AttachmentSlotOfKind(const std::string& kind, AttachmentSlot& out);

}  // namespace game
