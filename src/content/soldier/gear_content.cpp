// The soldier's outfit and gear as content: the pieces of every outfit number for each body part,
// the renderers they go on, the night-vision tube overlays and the flashlight.
#include <functional>

#include "content/soldier/soldier_internal.h"
#include "engine/core/core.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "game/arsenal/PlayerInventory.h"

namespace content::soldier {

namespace {

eng::Object* findBelow(eng::Object* root, const std::string& name) {
  for (eng::Object* c : root->children()) {
    if (c->name == name) return c;
    if (eng::Object* d = findBelow(c, name)) return d;
  }
  return nullptr;
}

// The screen-wide tube overlay, hidden until night vision is on. Above the HUD's world but under
// its controls, so the buttons stay usable.
eng::Object* overlay(eng::Object* hud, const char* name, const char* sprite) {
  eng::Canvas* c = eng::ui::makeCanvas(name, 8, hud);
  eng::Image* img = eng::ui::makeImage("Tubes", c->object(), eng::Anchor::Stretch, {0, 0}, {0, 0}, sprite);
  img->raycastTarget = false;
  c->object()->setActive(false);
  return c->object();
}

}  // namespace

void buildGear(eng::Object* root, eng::Object* hand, eng::Object* hud) {
  auto* inv = root->getComponent<game::PlayerInventory>();
  if (!inv) return;
  const SoldierRig& rig = soldierRig();
  struct Piece {
    const char* part;
    std::vector<std::string> game::PlayerInventory::*list;
    eng::Ref<eng::SpriteRenderer> game::PlayerInventory::*renderer;
  };
  const Piece pieces[] = {
      {"head", &game::PlayerInventory::Heads, &game::PlayerInventory::Head},
      {"vest", &game::PlayerInventory::Vests, &game::PlayerInventory::Vest},
      {"body", &game::PlayerInventory::Body, &game::PlayerInventory::Torso},
      {"upper_arm_front", &game::PlayerInventory::Arm1, &game::PlayerInventory::_Arm1},
      {"upper_arm_back", &game::PlayerInventory::Arm2, &game::PlayerInventory::_Arm2},
      {"lower_arm_front", &game::PlayerInventory::Arm1_lower, &game::PlayerInventory::_Arm1_lower},
      {"lower_arm_back", &game::PlayerInventory::Arm2_lower, &game::PlayerInventory::_Arm2_lower},
      {"upper_leg_front", &game::PlayerInventory::Leg1, &game::PlayerInventory::_Leg1},
      {"upper_leg_back", &game::PlayerInventory::Leg2, &game::PlayerInventory::_Leg2},
      {"lower_leg_front", &game::PlayerInventory::Leg1_lower, &game::PlayerInventory::_Leg1_lower},
      {"lower_leg_back", &game::PlayerInventory::Leg2_lower, &game::PlayerInventory::_Leg2_lower},
      {"pelvis", &game::PlayerInventory::Pelvis, &game::PlayerInventory::_Pelvis},
  };
  for (const Piece& p : pieces) {
    for (const SoldierRig::Part& part : rig.parts) {
      if (part.name != p.part) continue;
      for (int n = 0; n < kOutfits; ++n) (inv->*p.list).push_back(outfitSprite(part, n));
      if (eng::Object* o = findBelow(root, part.name)) inv->*p.renderer = o->getComponent<eng::SpriteRenderer>();
    }
  }
  // The head with the visor down: the art's "_down" beside each head.
  for (const std::string& head : inv->Heads) {
    std::string down = head;
    const auto dot = down.rfind(".svg");
    down.insert(dot == std::string::npos ? down.size() : dot, "_down");
    inv->Heads_down.push_back(down);
  }
  // The masked head needs no operator level.
  inv->skull_num = 3;

  inv->SingleTube_Canvas = overlay(hud, "SingleTube_Canvas", "ui/nvg_single");
  inv->DoubleTube_Canvas = overlay(hud, "DoubleTube_Canvas", "ui/nvg_double");
  inv->QuadTube_Canvas = overlay(hud, "QuadTube_Canvas", "ui/nvg_quad");

  // The flashlight throws its light ahead of the aim, past the muzzle.
  eng::Object* torch = eng::Object::create("Flashlight", hand);
  torch->transform().setLocalPosition(eng::Vec3(2.2f, 0, 0));
  auto* light = torch->addComponent<eng::Light2D>();
  light->type = eng::Light2D::Type::Point;
  light->color = eng::Color(1, 0.95f, 0.8f, 1);
  light->intensity = 1.4f;
  light->radius = 3.2f;
  light->glow = 0.15f;
  light->setEnabled(false);
  inv->flashlight = torch;
  inv->flashlight_light = light;
}

}  // namespace content::soldier
