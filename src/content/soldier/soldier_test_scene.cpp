// "Soldier_Test": a strip of ground at night, the soldier with his HUD, and weapons of each kind
// lying ahead of him, to try the controls and the slots on any screen.
#include <string>

#include "content/soldier/soldier_content.h"
#include "content/weapons/weapon_content.h"
#include "engine/core/core.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arsenal/ItemDatabase.h"
#include "game/core/Roster.h"

namespace content::soldier {

using eng::Object;
using eng::Vec2;
using eng::Vec3;

// The templates are registered before anything else because the weapons further down are
// instantiated by name.
void buildSoldierTestScene() {
  registerTemplates();
  eng::BuildScope batch;
  Object* cam = Object::create("Main Camera");
  cam->setTag(game::Tags::MainCamera);
  auto* camera = cam->addComponent<eng::Camera>();
  camera->orthographicSize = 4.2f;
  cam->transform().setPosition(Vec3(1.5f, 2.6f, -10));

  Object* light = Object::create("Global Light");
  auto* global = light->addComponent<eng::Light2D>();
  global->type = eng::Light2D::Type::Global;
  global->color = eng::Color::hex(0x9fb3d9);
  global->intensity = 0.8f;

  Object* ground = Object::create("Ground");
  ground->setTag(game::Tags::Platform);
  ground->setLayer(game::Layers::Ground);
  // The box is one unit high and centred half a unit down, so its top edge lies at y = 0, the
  // height passed below for the soldier's feet. It spans x = -30 to 30.
  ground->transform().setPosition(Vec3(0, -0.5f, 0));
  ground->addComponent<eng::BoxCollider2D>(Vec2(60, 1))->setFriction(0.8f);
  // Ten tiles, 4 units apart, from x = -16 to 20. They only draw; the box on their parent does the
  // colliding and reaches further out on both sides.
  for (int i = -4; i <= 5; ++i) {
    Object* tile = Object::create("Ground_Tile", ground);
    tile->transform().setLocalPosition(Vec3(i * 4.0f, -1.0f, 0));
    auto* sr = tile->addComponent<eng::SpriteRenderer>();
    sr->sprite = "scenery/ground_tile";
    sr->sortingOrder = -5;
  }
  Object* sky = Object::create("Sky");
  sky->transform().setPosition(Vec3(1.5f, 3, 0));
  auto* skySprite = sky->addComponent<eng::SpriteRenderer>();
  skySprite->sprite = "scenery/sky";
  skySprite->sortingOrder = -100;
  skySprite->lit = false;

  Object::create("Item Database")->addComponent<game::ItemDatabase>();
  content::weapons::buildEffectPools();

  // The position is that of his feet: buildSoldier adds the rig's ground offset itself, so y stays
  // 0 here.
  buildSoldier(Vec3(-2.5f, 0, 0));
  const char* lying[] = {"AKM", "M870", "G17"};
  float x = 0.8f;
  for (const char* name : lying) {
    Object* w = eng::Templates::instantiate(name);
    // A null result is skipped before x moves on, so the next weapon takes the free place. With
    // all three present they start at x = 0.8, 2.6 and 4.4.
    if (!w) continue;
    w->transform().setPosition(Vec3(x, 0.3f, 0));
    // The rifle carries a laser sight on its side rail.
    if (std::string(name) == "AKM") content::weapons::fitLaserSight(w);
    x += 1.8f;
  }
}

}  // namespace content::soldier
