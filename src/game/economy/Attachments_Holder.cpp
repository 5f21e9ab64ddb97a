/*
 * Applies a choice from a workshop list to the weapon in the soldier's hand. Select_Attachment
 * goes from the soldier to its PickupManager, to the current weapon and to that weapon's
 * Attachments component, which does the fitting. A missing weapon ends in a pop-up, while an index
 * outside the list is ignored.
 */
#include "game/economy/Attachments_Holder.h"

#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/economy/Attachment.h"
#include "game/economy/Attachment_Database.h"
#include "game/economy/Attachments.h"
#include "game/ui/Pop_UP.h"

namespace game {

Attachments_Holder::Attachments_Holder() {
  exposeArg("Select_Attachment", [this](const eng::MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) Select_Attachment(*i);
  });
}

void Attachments_Holder::onCreate() { Player = FindWithTag(Tags::Player); }

void Attachments_Holder::Select_Attachment(int num) {
  // The soldier of this scene: a kept soldier may have replaced the one seen on creation.
  if (!Player) Player = FindWithTag(Tags::Player);
  eng::Object* p = Player.get();
  PickupManager* pm = p ? p->getComponent<PickupManager>() : nullptr;
  eng::Object* weapon = pm ? pm->currentWeapon.get() : nullptr;
  if (!weapon) {
    Pop_UP::Show("No WEAPON EQUIPPED", "Kindly Please select a weapon in the inventory to customize");
    return;
  }
  // Filled on the first selection that finds the list empty, so a list set in the scene wins over
  // the catalogue.
  if (Attachments_to_hold.empty() && !kind.empty())
    if (Attachment_Database* db = Attachment_Database::instance.get())
      for (Attachment* a : db->OfKind(kind)) Attachments_to_hold.emplace_back(a);
  if (num < 0 || num >= static_cast<int>(Attachments_to_hold.size())) return;
  if (Attachments* a = weapon->getComponent<Attachments>()) a->Apply_Attachment(Attachments_to_hold[static_cast<size_t>(num)].get());
}

}  // namespace game
