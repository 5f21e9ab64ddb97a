/*
 * Builds a showcase scene in code and animates it with small components. buildDemoScene sets up
 * the light and camera first, then the backdrop, props, characters and effects, and last the text
 * panel. buildCast hands back the rifle's muzzle and a zombie's torso, and buildEffects places the
 * tracer, sparks and blood from those two, so the characters must be built and posed before the
 * effects. From then on Burst times the shots, Spinner and Sway move their objects, and Label
 * draws its panel as a renderer overlay.
 */
#include "content/demo_scene.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/zombies/zombie_content.h"
#include "engine/core/core.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_forces.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game/zombies/SplatParticle.h"
#include "game/zombies/SplatRaycaster.h"

namespace content {
namespace {

using eng::Color;
using eng::Object;
using eng::ParticleSystem;
using eng::SpriteRenderer;
using eng::Vec2;
using eng::Vec3;
using eng::Ref;

constexpr float kGround = -3.0f;  // the street's surface

// The sprite path of a rig's "zombie/walker_a/head.svg".
std::string spritePath(std::string file) {
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) file.resize(file.size() - 4);
  return file;
}

// A sprite's named point in its local units (pivot at the origin, y up).
Vec2 spritePoint(const std::string& sprite, const std::string& name) {
  // Points are in picture pixels with y down, 100 to a unit, hence the division and the flipped y.
  // With the pivot at (50, 80), a point at (150, 30) becomes (1, 0.5).
  const eng::SpriteInfo& info = eng::spriteInfo(sprite);
  for (auto& [n, p] : info.points)
    if (n == name) return {(p.x - info.pivot.x) / 100.0f, (info.pivot.y - p.y) / 100.0f};
  // An unknown name gives the pivot itself, so whatever is attached there sits at the sprite's
  // origin.
  return {0, 0};
}

// Adds a renderer to an existing object and returns it, so callers can set size or flip in the
// same statement.
SpriteRenderer* sprite(Object* o, const std::string& path, int order, bool lit = true) {
  auto* sr = o->addComponent<SpriteRenderer>();
  sr->sprite = path;
  sr->sortingOrder = order;
  sr->lit = lit;
  return sr;
}

Object* place(const char* name, Vec2 pos, Object* parent = nullptr) {
  Object* o = Object::create(name, parent);
  o->transform().setLocalPosition(Vec3(pos, 0));
  return o;
}

// A character from its rig file, standing with its feet on the street; parts turned by `angles`.
Object* buildRig(const std::string& rig, const char* name, float x, int orderBase,
                 const std::map<std::string, float>& angles) {
  std::string text;
  if (!eng::Resources::readText("data/rigs/" + rig + ".json", text)) {
    eng::log::warn("Demo: no rig " + rig);
    return nullptr;
  }
  // With exceptions switched off, broken JSON yields a discarded value, which the next line turns
  // into a null result.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("parts")) return nullptr;
  // The root stands above the street by the rig's own offset; with the default 0.9 its height is
  // -3 + 0.9 = -2.1.
  Object* root = place(name, {x, kGround + doc.value("ground_offset", 0.9f)});
  std::map<std::string, Object*> parts;
  for (const auto& p : doc["parts"]) {
    std::string partName = p.value("name", "part");
    Object* parent = root;
    if (p.contains("parent") && p["parent"].is_string()) {
      // Only parts already built can be found, so a rig has to list a parent before its children;
      // otherwise the part hangs on the root.
      auto it = parts.find(p["parent"].get<std::string>());
      if (it != parts.end()) parent = it->second;
    }
    Vec2 joint(0, 0);
    if (p.contains("joint") && p["joint"].size() == 2) joint = {p["joint"][0].get<float>(), p["joint"][1].get<float>()};
    Object* o = place(partName.c_str(), joint, parent);
    // Adding the base moves a whole figure in front of or behind others while its parts keep their
    // order among themselves.
    sprite(o, spritePath(p.value("sprite", "")), orderBase + p.value("order", 0));
    auto a = angles.find(partName);
    if (a != angles.end()) o->transform().setLocalEulerAngles(Vec3(0, 0, a->second));
    parts[partName] = o;
  }
  return root;
}

// Turns its object about z, or about y (a card turning in the light).
struct Spinner : eng::Component {
  Vec3 degreesPerSecond{0, 0, 90};
  void update() override {
    Vec3 e = transform().localEulerAngles() + degreesPerSecond * eng::deltaTime();
    transform().setLocalEulerAngles(e);
  }
};

// Sways the camera's target along the street.
struct Sway : eng::Component {
  float width = 3, period = 8;
  Vec2 origin{0, 0};
  // Read once at the start, so the object must be placed before then; update swings around this
  // point rather than adding to the last position.
  void onStart() override { origin = transform().position2(); }
  void update() override {
    // One full swing takes period seconds. With 8 and width 3, at 2 seconds t is pi/2, so x is 3
    // to the right; y runs at twice the rate and is back at its middle.
    float t = eng::gameTime() * 2 * eng::kPi / period;
    transform().setPosition(Vec3(origin.x + std::sin(t) * width, origin.y + std::sin(2 * t) * 0.3f, 0));
  }
};

// Fires the rifle: a short flash, its light and a tracer, then a pause; each shot throws sparks.
struct Burst : eng::Component {
  // The light and flash stay empty when the soldier could not be built, so update tests each
  // reference before use.
  Ref<eng::Light2D> light;
  Ref<SpriteRenderer> flash;
  Ref<eng::LineRenderer> tracer;
  Ref<ParticleSystem> sparks, blood, smoke;
  float every = 0.5f;
  float shown = 0.12f;
  float clock = 0;
  void update() override {
    float before = clock;
    // fmod wraps the clock, and a smaller value than before marks a new round: 0.49 + 0.02 = 0.51
    // wraps to 0.01, which fires. The flash then stays on until the clock reaches 0.12.
    clock = std::fmod(clock + eng::deltaTime(), every);
    bool on = clock < shown;
    if (clock < before) {  // a new round
      if (sparks) sparks->emit(24);
      if (blood) blood->emit(22);
      if (smoke) smoke->emit(2);
    }
    if (light) light->intensity = on ? 1.4f : 0.0f;
    if (flash) flash->visible = on;
    if (tracer) tracer->setEnabled(on);
  }
};

// An interface panel with text, drawn over the world and never tinted.
struct Label : eng::Component {
  // The first line is the title, the others use the smaller body font. build renders them into
  // textures, so set them before the first draw.
  std::vector<std::string> lines;
  int overlay = 0;
  TTF_Font* title = nullptr;
  TTF_Font* body = nullptr;
  int fontHeight = 0;
  // textures and sizes run in parallel, one entry for each rendered line, and the panel owns the
  // textures.
  std::vector<SDL_Texture*> textures;
  std::vector<SDL_Rect> sizes;

  void onEnable() override {
    // The callback holds this, so onDisable must take the overlay out before the component goes
    // away.
    overlay = eng::Renderer::of(object()->engine()).addOverlay(100, [this](SDL_Renderer* r) { draw(r); });
  }
  void onDisable() override {
    eng::Renderer::of(object()->engine()).removeOverlay(overlay);
    release();
  }
  // Runs on rebuild, disable and destroy alike; emptying the lists and nulling the fonts keeps a
  // second call from freeing anything twice.
  void release() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    textures.clear();
    sizes.clear();
    if (title) TTF_CloseFont(title);
    if (body) TTF_CloseFont(body);
    title = body = nullptr;
  }
  void build(SDL_Renderer* r, int h) {
    release();
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    std::string font = eng::Resources::assetPath("fonts/DejaVuSans-Bold.ttf");
    // Sizes are designed for a height of 1080: at 540, k is 0.5 and the fonts open at 24 and 14.
    float k = h / 1080.0f;
    title = TTF_OpenFont(font.c_str(), std::max(8, static_cast<int>(48 * k)));
    body = TTF_OpenFont(font.c_str(), std::max(8, static_cast<int>(28 * k)));
    if (!title || !body) {
      eng::log::warn("Demo: the interface font could not be opened");
      return;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      SDL_Color white{255, 255, 255, 255}, soft{190, 200, 220, 255};
      SDL_Surface* s = TTF_RenderUTF8_Blended(i == 0 ? title : body, lines[i].c_str(), i == 0 ? white : soft);
      if (!s) continue;
      textures.push_back(SDL_CreateTextureFromSurface(r, s));
      sizes.push_back({0, 0, s->w, s->h});
      SDL_FreeSurface(s);
    }
    // Records the height these textures were made for. It starts at 0, so the first draw builds
    // the text, and later ones rebuild it when the output height differs.
    fontHeight = h;
  }
  void draw(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    if (h != fontHeight) build(r, h);
    if (textures.empty()) return;
    float k = h / 1080.0f;
    int pad = static_cast<int>(24 * k), x = static_cast<int>(72 * k), y = static_cast<int>(64 * k);
    int pw = 0, ph = 0;
    // The panel is as wide as its widest line and as high as all lines together, plus padding on
    // both sides.
    for (const SDL_Rect& s : sizes) {
      pw = std::max(pw, s.w);
      ph += s.h;
    }
    SDL_Rect panel{x, y, pw + 2 * pad, ph + 2 * pad};
    // The panel's alpha of 204 needs blending; without it the fill would cover the world
    // completely.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0x10, 0x14, 0x1c, 204);
    SDL_RenderFillRect(r, &panel);
    SDL_SetRenderDrawColor(r, 0xff, 0xd6, 0x8a, 255);  // the accent stripe
    SDL_Rect stripe{x, y, std::max(2, static_cast<int>(6 * k)), panel.h};
    SDL_RenderFillRect(r, &stripe);
    int ty = y + pad;
    for (size_t i = 0; i < textures.size(); ++i) {
      SDL_Rect dst{x + pad, ty, sizes[i].w, sizes[i].h};
      SDL_RenderCopy(r, textures[i], nullptr, &dst);
      ty += sizes[i].h;
    }
  }
  void onDestroy() override { release(); }
};

void buildBackdrop() {
  Object* sky = place("Sky", {0, 0.5f});
  sprite(sky, "scenery/sky_dusk", -100)->size = {1.6f, 1.6f};
  sprite(place("Moon", {9.5f, 3.9f}), "scenery/moon", -95, false);  // glows on its own
  sprite(place("City", {0, -0.6f}), "scenery/city_far", -90)->size = {1.4f, 1.4f};
  sprite(place("Ruins", {0, -1.2f}), "scenery/ruins_near", -80)->size = {1.4f, 1.4f};
  for (int i = -4; i <= 4; ++i) {
    // Nine tiles 3.96 apart have their centres from -15.84 to 15.84, past the follow camera's
    // limits of 11 on either side.
    Object* tile = place("Ground", {i * 3.96f, kGround - 1.385f});  // overlapped: the edges are soft
    sprite(tile, "scenery/ground_tile", -10);
  }
  // The street is solid: blood lands on it.
  Object* street = place("Street", {0, kGround - 0.5f});
  // The box is 1 high and centred 0.5 below kGround, so its top edge lies exactly at street level,
  // -3.
  street->addComponent<eng::BoxCollider2D>(Vec2(40, 1));
  Object* car = place("Burnt Car", {7.0f, kGround + 0.62f});
  sprite(car, "scenery/burnt_car", -20)->flipX = true;  // flipped: faces the other way
  Object* lamp = place("Street Lamp", {-8.0f, kGround + 2.13f});
  sprite(lamp, "scenery/street_lamp", -30);
  // Hung on the lamp at the sprite's "light" point, so moving the lamp takes the glow along.
  Object* lampLight = place("Lamp Light", spritePoint("scenery/street_lamp", "light"), lamp);
  auto* l = lampLight->addComponent<eng::Light2D>();
  l->color = Color::hex(0xffd68a);
  l->radius = 3.5f;
  l->intensity = 0.9f;
  l->glow = 0.35f;
}

void buildProps() {
  sprite(place("Sandbags", {-3.6f, kGround + 0.28f}), "props/sandbags", 10);
  Object* crate = place("Crate", {3.2f, kGround + 0.4f});
  crate->transform().setLocalEulerAngles(Vec3(0, 0, 18));  // knocked askew
  sprite(crate, "props/crate", 10);
  Object* barrel = place("Barrel", {4.4f, kGround + 0.05f});
  barrel->transform().setLocalEulerAngles(Vec3(0, 0, 90));  // rolled over
  sprite(barrel, "props/barrel_blue", 11);
  // A spinning jerrycan and a sign turning about the vertical axis (a tilt, drawn narrower).
  Object* can = place("Jerrycan", {1.2f, 2.2f});
  sprite(can, "props/jerrycan", 12);
  can->addComponent<Spinner>()->degreesPerSecond = {0, 0, 120};
  Object* sign = place("Sign", {2.4f, 2.2f});
  sprite(sign, "props/hanging_sign", 12);
  sign->addComponent<Spinner>()->degreesPerSecond = {0, 70, 0};

  // A container with a window: a zombie behind it shows only through the masked window.
  Object* container = place("Container", {-6.2f, kGround + 1.23f});
  sprite(container, "props/container", -5);
  Object* window = place("Window", {-6.0f, kGround + 1.5f});
  // The window frame repeats this position, tilt and size by hand, so the two must be changed
  // together.
  window->transform().setLocalEulerAngles(Vec3(0, 0, 8));
  window->addComponent<eng::SpriteMask>()->size = {1.3f, 0.8f};
  // The window's frame: a closed line around the mask.
  auto* frame = place("Window Frame", {-6.0f, kGround + 1.5f})->addComponent<eng::LineRenderer>();
  frame->transform().setLocalEulerAngles(Vec3(0, 0, 8));
  // The points are relative to the object, so its 8-degree tilt turns the frame as well.
  frame->useWorldSpace = false;
  // Half the mask's size each way, 0.65 by 0.4, with the first corner repeated to close the line.
  frame->points = {{-0.65f, -0.4f, 0}, {0.65f, -0.4f, 0}, {0.65f, 0.4f, 0}, {-0.65f, 0.4f, 0}, {-0.65f, -0.4f, 0}};
  frame->width = 0.06f;
  frame->color = Color::hex(0x1b1d24);
  frame->sortingOrder = -3;
  Object* lurker = buildRig("walker_b", "Lurker", -6.0f, -4, {{"head", -15}});
  if (lurker) {
    lurker->transform().setLocalPosition(Vec3(-6.0f, kGround + 0.95f, 0));
    // Each part has its own renderer, so a part left out here would show outside the window.
    for (auto* sr : lurker->getComponentsInChildren<SpriteRenderer>())
      sr->maskInteraction = eng::MaskInteraction::VisibleInsideMask;
  }
}

// targetOut is always written, null when the mirrored zombie is missing, but muzzleOut is set only
// with the soldier, so the caller must pass it in as null.
void buildCast(Object*& muzzleOut, Object*& targetOut) {
  // The soldier, aiming the rifle; his arm angles come from the rig's rifle pose.
  std::map<std::string, float> aim = {{"upper_arm_front", 20.7f + 8}, {"lower_arm_front", 116.6f},
                                      {"upper_arm_back", 78.9f + 8},  {"lower_arm_back", 21.1f}};
  // The upper arms carry 8 degrees more than the rig's pose, matching the tilt of the Aim pivot
  // that holds the rifle: change all three together.
  Object* soldier = buildRig("soldier", "Player", -1.6f, 100, aim);
  if (soldier) {
    Object* body = soldier->findChild("body");
    Object* pivot = place("Aim", {-0.01f, 0.42f}, body);
    pivot->transform().setLocalEulerAngles(Vec3(0, 0, 8));
    // The rifle's place is given in the body's coordinates; subtracting the pivot's gives (0.34,
    // -0.04), so the tilt turns it about the pivot.
    Object* gun = place("Rifle", Vec2(0.33f, 0.38f) - Vec2(-0.01f, 0.42f), pivot);
    sprite(gun, "weapons/akm", 135);
    Object* muzzle = place("Muzzle", spritePoint("weapons/akm", "muzzle"), gun);
    // buildEffects finds this object by its name; order 136 puts it just over the rifle at 135.
    sprite(place("Flash", {0, 0}, muzzle), "fx/muzzle_flash", 136, false);
    muzzleOut = muzzle;
  }

  // Zombies: one walking in, one mirrored (facing the other way), one tilted as it turns, one falling.
  std::map<std::string, float> reach = {{"upper_arm_r", 95}, {"lower_arm_r", 15}, {"upper_arm_l", 80},
                                        {"lower_arm_l", 20}, {"upper_leg_r", 15}, {"upper_leg_l", -12},
                                        {"lower_leg_l", -10}};
  Object* a = buildRig("walker_a", "Zombie Mirrored", 4.6f, 0, reach);
  if (a) a->transform().setLocalScale(Vec3(-1, 1, 1));  // faces left, towards the soldier
  targetOut = a ? a->findChild("torso") : nullptr;
  Object* b = buildRig("runner", "Zombie Tilted", 6.2f, 0, reach);
  // The cosine of 230 degrees is about -0.64: the minus mirrors the figure, and it shows at 64% of
  // its width.
  if (b) b->transform().setLocalEulerAngles(Vec3(0, 230, 0));  // turned past edge-on: mirrored and narrow
  Object* c = buildRig("brute", "Zombie Falling", 8.4f, 0, reach);
  if (c) {
    c->transform().setLocalEulerAngles(Vec3(0, 180, 35));  // mirrored by the turn, toppling
    c->transform().setLocalPosition(Vec3(8.4f, kGround + 0.7f, 0));
  }
  Object* d = buildRig("walker_c", "Zombie", -4.8f, 0, reach);
  (void)d;
}

// Either argument may be null, and fixed points then stand in for it. World positions are read
// once here, so the tracer, sparks and blood do not follow later movement of the figures.
void buildEffects(Object* muzzle, Object* target) {
  Object* fx = Object::create("Effects");
  auto* burst = fx->addComponent<Burst>();

  if (muzzle) {
    auto* light = place("Muzzle Light", {0.2f, 0}, muzzle)->addComponent<eng::Light2D>();
    light->color = Color::hex(0xffb347);
    light->radius = 2.6f;
    light->glow = 0.55f;
    burst->light = light;
    burst->flash = muzzle->findChild("Flash")->getComponent<SpriteRenderer>();
  }
  Vec2 from = muzzle ? muzzle->transform().position2() : Vec2(0, 0);
  Vec2 to = target ? target->transform().position2() + Vec2(0, 0.25f) : Vec2(5, -2);
  auto* tracer = place("Tracer", {0, 0})->addComponent<eng::LineRenderer>();
  // The tracer object sits at the origin, so world positions serve directly as its points.
  tracer->points = {Vec3(from, 0), Vec3(to, 0)};
  tracer->width = 0.035f;
  tracer->endWidth = 0.015f;
  tracer->color = Color::hex(0xfff3b0);
  tracer->endColor = Color(1.0f, 0.6f, 0.18f, 0.5f);
  tracer->sortingOrder = 150;
  tracer->lit = false;
  burst->tracer = tracer;

  // Sparks off the zombie, aimed back and up by x and y turns of the emitter.
  Object* sparkAt = place("Sparks", to);
  sparkAt->transform().setLocalEulerAngles(Vec3(-60, -90, 0));
  auto* sparks = sparkAt->addComponent<ParticleSystem>();
  // Burst calls emit for each round, so the system must not start by itself.
  sparks->main.playOnAwake = false;
  sparks->main.simulationSpace = eng::SimulationSpace::World;
  sparks->main.startLifetime = {0.3f, 0.7f};
  sparks->main.startSpeed = {2.5f, 6.0f};
  sparks->main.startSize = {0.07f, 0.16f};
  sparks->main.gravityModifier = 0.6f;
  sparks->main.startColor = Color::hex(0xfff3b0);
  sparks->shape.angle = 28;
  sparks->shape.radius = 0.02f;
  sparks->colorOverLifetime.enabled = true;
  sparks->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 1), Color(1.0f, 0.45f, 0.1f, 0));
  sparks->renderer.blend = eng::ParticleBlend::Additive;
  sparks->renderer.lit = false;
  sparks->renderer.sortingOrder = 160;
  burst->sparks = sparks;

  // Blood thrown out of the far side; where it lands it leaves splats (collision events).
  Object* bloodAt = place("Blood", to + Vec2(0.1f, 0));
  bloodAt->transform().setLocalEulerAngles(Vec3(-35, 90, 0));
  auto* blood = bloodAt->addComponent<ParticleSystem>();
  blood->main.playOnAwake = false;
  blood->main.simulationSpace = eng::SimulationSpace::World;
  blood->main.startLifetime = 1.6f;
  blood->main.startSpeed = {1.5f, 4.0f};
  blood->main.startSize = {0.05f, 0.12f};
  blood->main.gravityModifier = 1.0f;
  blood->main.startColor = Color::hex(0xa3161c);
  blood->main.startColorMax = Color::hex(0x6e0f12);
  blood->main.randomColor = true;
  blood->shape.angle = 25;
  blood->shape.radius = 0.05f;
  blood->renderer.sprite = "fx/blood_drop";
  blood->renderer.sortingOrder = 90;
  blood->collision.enabled = true;
  blood->collision.lifetimeLoss = 1;
  blood->collision.sendCollisionMessages = true;
  // The template is registered before the two components below name it through kSplat.
  content::zombies::registerSplatTemplate();
  auto* stamper = bloodAt->addComponent<game::SplatParticle>();
  stamper->splatParticles = blood;
  stamper->splatPrefab = content::zombies::kSplat;
  // A click on the scenery stamps one too, with a burst of the same blood.
  auto* tapper = place("Splat_Tapper", to)->addComponent<game::SplatRaycaster>();
  // Shares the blood system with the stamper, so a change to its settings shows in both shots and
  // clicks.
  tapper->splatParticles = blood;
  tapper->splatPrefab = content::zombies::kSplat;
  tapper->splatHolder = &place("Splats", Vec2(0))->transform();
  burst->blood = blood;

  // Smoke drifting from the burnt car, pushed by a wind zone.
  Object* smokeAt = place("Smoke", {7.2f, kGround + 1.0f});
  smokeAt->transform().setLocalEulerAngles(Vec3(-90, 0, 0));
  auto* smoke = smokeAt->addComponent<ParticleSystem>();
  smoke->main.simulationSpace = eng::SimulationSpace::World;
  smoke->main.startLifetime = {3.0f, 4.5f};
  smoke->main.startSpeed = {0.3f, 0.7f};
  smoke->main.startSize = {0.6f, 1.0f};
  smoke->main.startRotation = {0, 360};
  smoke->main.startAngularVelocity = {-20, 20};
  smoke->main.startColor = Color(0.55f, 0.55f, 0.6f, 0.55f);
  // Smoke has a steady rate of its own, 5 a second; Burst adds 2 puffs per half-second round, 4
  // more a second.
  smoke->emission.rateOverTime = 5;
  smoke->shape.angle = 15;
  smoke->shape.radius = 0.4f;
  smoke->sizeOverLifetime.enabled = true;
  smoke->sizeOverLifetime.size = eng::Curve(0.6f, 2.2f);
  smoke->colorOverLifetime.enabled = true;
  smoke->colorOverLifetime.color = eng::Gradient(Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0));
  smoke->renderer.sprite = "fx/smoke";
  smoke->renderer.sortingOrder = -15;
  burst->smoke = smoke;
  auto* wind = place("WindZone", {0, 0})->addComponent<eng::WindZone>();
  wind->mode = eng::WindZone::Mode::Directional;
  wind->transform().setLocalEulerAngles(Vec3(0, 0, 170));  // a breeze towards the soldier
  wind->windMain = 0.35f;
  wind->windTurbulence = 0.15f;
}

void buildCamera() {
  Object* camObj = place("Main Camera", {0, 0});
  camObj->transform().setLocalPosition(Vec3(0, 0, -10));
  camObj->setTag("MainCamera");
  auto* cam = camObj->addComponent<eng::Camera>();
  cam->orthographicSize = 5;
  cam->backgroundColor = Color::hex(0x0f1626);

  // With Sway's reach of 3 and 0.3, the target moves between x -2.4 and 3.6 and between y 0.1 and
  // 0.7.
  Object* target = place("Camera_Follow", {0.6f, 0.4f});
  target->addComponent<Sway>();
  Object* rig = Object::create("Follow Camera");
  rig->setTag("Follow_Camera");
  auto* follow = rig->addComponent<eng::FollowCamera>();
  follow->follow = &target->transform();
  follow->lookAt = &target->transform();
  follow->damping = {0.6f, 0.6f};
  follow->noiseAmplitude = 0.6f;
  follow->confiner.areas = {{{-11.0f, kGround - 2.5f}, {11.0f, 6.0f}}};
}

}  // namespace

void buildDemoScene() {
  // Lives until the function returns, so the whole scene is created within this scope.
  eng::BuildScope build;
  auto* night = Object::create("Global Light")->addComponent<eng::Light2D>();
  night->type = eng::Light2D::Type::Global;
  night->color = Color(0.72f, 0.74f, 1.0f);  // dusk: cool and dim
  night->intensity = 0.8f;
  buildCamera();
  buildBackdrop();
  buildProps();
  Object* muzzle = nullptr;
  Object* target = nullptr;
  buildCast(muzzle, target);
  buildEffects(muzzle, target);
  auto* label = Object::create("Demo Label")->addComponent<Label>();
  label->lines = {"Render demo", "Dusk light tints the world; this panel is not tinted",
                  "Turned, mirrored and tilted sprites, a masked window",
                  "Muzzle light, tracer, sparks, wind-blown smoke, blood splats"};
}

}  // namespace content
