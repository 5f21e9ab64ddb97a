// The attachments: one template per entry of the attachment catalogue (the object with its record,
// its sprite on the weapon, and for the laser its beam), and the workshop parts every weapon
// template gets (its mounts and its slot buttons).
#include <memory>

#include "content/weapons/weapon_templates_internal.h"
#include "engine/core/core.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "game/core/AttachmentCatalogue.h"
#include "game/core/Roster.h"
#include "game/core/WeaponCatalogue.h"
#include "game/economy/Attachment.h"
#include "game/economy/Attachments.h"
#include "game/weapons/Laser.h"

namespace content::weapons {

using eng::Object;
using eng::Vec2;
using eng::Vec3;

namespace {

// Just above the weapon in hand (35), below the soldier's front arm.
constexpr int kAttachmentOrder = 36;
// Slot buttons: canvas units at 100 to the metre, so a 0.12 m ring under the workshop's close view.
constexpr float kSlotButton = 12;

Object* buildAttachment(const game::AttachmentRecord& r) {
  eng::BuildScope batch;
  Object* o = Object::create(r.name);
  o->setLayer(game::Layers::Weapon);
  auto* a = o->addComponent<game::Attachment>();
  a->id = r.id;
  a->name = r.name;
  a->_class = r._class;
  a->Level = r.Level;
  a->icon = r.icon;
  a->value = r.value;
  a->prefab = eng::Template(r.name);
  if (!r.sprite.empty()) {
    auto* sr = o->addComponent<eng::SpriteRenderer>();
    sr->sprite = r.sprite;
    sr->sortingOrder = kAttachmentOrder;
  }
  if (r.name == "Laser") {
    auto* laser = o->addComponent<game::Laser>();
    Object* beam = Object::create("Beam", o);
    auto* lr = beam->addComponent<eng::LineRenderer>();
    lr->width = 0.012f;
    lr->color = eng::Color(1, 0.1f, 0.1f, 0.75f);
    lr->lit = false;
    lr->sortingOrder = kAttachmentOrder;
    lr->setEnabled(false);
    laser->LR = lr;
  }
  return o;
}

struct MountSlot {
  const char* kind;       // as the catalogue names it
  const char* button;     // the slot button's object name
  eng::Ref<eng::Transform> game::Attachments::*mount;
};
// In the order of the slot buttons: Optic, Grip, Muzzle, Rail_side, Rail_bottom.
const MountSlot kMountSlots[] = {
    {"Optic", "Slot_Optic", &game::Attachments::Optic},
    {"Grip", "Slot_Grip", &game::Attachments::Grip},
    {"Muzzle", "Slot_Muzzle", &game::Attachments::Muzzle},
    {"Rail_Side", "Slot_Rail_Side", &game::Attachments::Rail_side},
    {"Rail_Bottom", "Slot_Rail_Bottom", &game::Attachments::Rail_bottom},
};

}  // namespace

void registerAttachmentTemplates() {
  for (const game::AttachmentRecord& r : game::AttachmentCatalogue::Shared().records()) {
    if (eng::Templates::has(r.name)) continue;
    eng::Templates::add(r.name, [rec = std::make_shared<game::AttachmentRecord>(r)] { return buildAttachment(*rec); });
  }
}

void buildWorkshopParts(Object* weapon, const game::WeaponRecord& r) {
  auto* ws = weapon->addComponent<game::Attachments>();
  if (r.mounts.empty()) return;  // a weapon without mounts has no workshop ("Workshop WIP")
  eng::Canvas* canvas = eng::ui::makeWorldCanvas("Workshop_Canvas", Vec2(100, 60), weapon);
  // Above the workshop screen (and the touch field under the HUD, which takes touches even hidden).
  canvas->sortOrder = 32;
  ws->canvas = canvas;
  int index = 0;
  for (const MountSlot& m : kMountSlots) {
    const game::MountPoint* at = r.mount(m.kind);
    eng::Button* b = nullptr;
    if (at) {
      Object* mount = Object::create(std::string("Mount_") + m.kind, weapon);
      mount->transform().setLocalPosition(Vec3(at->position, 0));
      ws->*m.mount = &mount->transform();
      eng::Image* ring = eng::ui::makeImage(m.button, canvas->object(), eng::Anchor::Center, {0, 0},
                                            {kSlotButton, kSlotButton}, "ui/slot_ring");
      b = ring->object()->addComponent<eng::Button>();
      b->onClick.setMethod(weapon, "ChooseBtn", index);
    }
    ws->buttons.emplace_back(b);
    ++index;
  }
}

}  // namespace content::weapons
