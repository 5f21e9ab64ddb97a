/*
 * Turns a variant name into a Rig. loadRig answers from a static cache and on a miss calls parse,
 * which reads the variant's JSON and converts its values through vec2, collider and spritePath. A
 * file that cannot be opened, is not valid JSON or leaves no usable part is replaced by
 * fallbackRig. Later edits to a file are not seen while the program runs.
 */
#include "content/zombies/rig.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace content::zombies {

namespace {

using json = nlohmann::json;

std::string spritePath(std::string s) {
  // The size is tested before the subtraction, or a string under 4 characters would wrap the
  // unsigned start index. "a.svg" becomes "a", while a bare ".svg" stays as it is.
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".svg") == 0) s.resize(s.size() - 4);
  return s;
}

// Callers pass json() as the default for an absent key, and that null fails the array test and
// gives the fallback. An array such as [1] or [1, "x"] falls back as a whole, not per axis.
eng::Vec2 vec2(const json& j, eng::Vec2 fallback = eng::Vec2(0)) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

std::optional<RigCollider> collider(const json& j) {
  if (!j.is_object()) return std::nullopt;
  RigCollider c;
  std::string type = j.value("type", std::string("box"));
  if (type == "circle") {
    c.type = RigCollider::Type::Circle;
    c.center = vec2(j.value("center", json()));
    c.radius = j.value("radius", 0.1f);
  } else if (type == "capsule") {
    c.type = RigCollider::Type::Capsule;
    c.a = vec2(j.value("a", json()));
    c.b = vec2(j.value("b", json()));
    c.radius = j.value("radius", 0.1f);
  } else {
    // Reached for "box", for no type and for an unknown one; c.type is already Box by default.
    // Without "half" the box is 0.2 by 0.2.
    c.center = vec2(j.value("center", json()));
    c.half = vec2(j.value("half", json()), eng::Vec2(0.1f));
  }
  return c;
}

// A plain humanoid in case a rig file is missing: the game stays playable with placeholder art.
Rig fallbackRig(const std::string& variant) {
  Rig r;
  r.name = variant;
  r.height = 1.9f;
  // Matches the legs below: 0.04 down to the hip, 0.41 to the knee, 0.4 to the shin capsule's
  // lower end and 0.066 for its radius make 0.916.
  r.groundOffset = 0.92f;
  r.root = "pelvis";
  auto add = [&](std::string n, std::string parent, eng::Vec2 joint, int order, float lo, float hi, RigCollider c) {
    RigPart p;
    p.name = n;
    p.sprite = "zombie/" + variant + "/" + n;
    p.parent = std::move(parent);
    p.joint = joint;
    p.order = order;
    p.hasLimits = !p.parent.empty();
    p.lower = lo;
    p.upper = hi;
    p.collider = c;
    r.parts.push_back(p);
  };
  RigCollider box;
  box.half = {0.15f, 0.11f};
  RigCollider torso{RigCollider::Type::Capsule, {}, {}, {0, 0.08f}, {0, 0.4f}, 0.15f};
  RigCollider head{RigCollider::Type::Circle, {0, 0.22f}, {}, {}, {}, 0.15f};
  RigCollider arm{RigCollider::Type::Capsule, {}, {}, {0, -0.02f}, {0, -0.31f}, 0.066f};
  RigCollider fore{RigCollider::Type::Capsule, {}, {}, {0, -0.02f}, {0, -0.43f}, 0.054f};
  RigCollider thigh{RigCollider::Type::Capsule, {}, {}, {0, -0.03f}, {0, -0.38f}, 0.086f};
  RigCollider shin{RigCollider::Type::Capsule, {}, {}, {0, -0.03f}, {0, -0.4f}, 0.066f};
  // Parents go in before their children, the order Rig::parts promises.
  add("pelvis", "", {0, 0}, 30, 0, 0, box);
  add("torso", "pelvis", {0, 0.08f}, 40, -45, 25, torso);
  add("head", "torso", {0.04f, 0.5f}, 50, -40, 35, head);
  add("upper_arm_l", "torso", {-0.05f, 0.41f}, 11, -70, 170, arm);
  add("lower_arm_l", "upper_arm_l", {0, -0.33f}, 10, -5, 145, fore);
  add("upper_leg_l", "pelvis", {-0.04f, -0.04f}, 21, -45, 110, thigh);
  add("lower_leg_l", "upper_leg_l", {0, -0.41f}, 20, -140, 5, shin);
  add("upper_arm_r", "torso", {0, 0.42f}, 71, -70, 170, arm);
  add("lower_arm_r", "upper_arm_r", {0, -0.33f}, 70, -5, 145, fore);
  add("upper_leg_r", "pelvis", {0.01f, -0.04f}, 61, -45, 110, thigh);
  add("lower_leg_r", "upper_leg_r", {0, -0.41f}, 60, -140, 5, shin);
  return r;
}

Rig parse(const std::string& variant) {
  std::string text;
  if (!eng::Resources::readText("data/rigs/" + variant + ".json", text)) {
    eng::log::error("Rig '" + variant + "' is missing; using a plain one");
    return fallbackRig(variant);
  }
  // With false as the last argument a syntax error gives a discarded value and does not throw, so
  // is_discarded has to be checked.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("parts") || !j["parts"].is_array()) {
    eng::log::error("Rig '" + variant + "' cannot be read; using a plain one");
    return fallbackRig(variant);
  }
  Rig r;
  r.name = j.value("name", variant);
  r.height = j.value("height", 1.8f);
  r.groundOffset = j.value("ground_offset", 0.9f);
  r.root = j.value("root", std::string("pelvis"));
  for (const json& jp : j["parts"]) {
    if (!jp.is_object() || !jp.contains("name")) continue;
    RigPart p;
    p.name = jp.value("name", std::string());
    p.sprite = spritePath(jp.value("sprite", std::string()));
    if (jp.contains("parent") && jp["parent"].is_string()) p.parent = jp["parent"].get<std::string>();
    p.joint = vec2(jp.value("joint", json()));
    p.order = jp.value("order", 0);
    if (jp.contains("limits") && jp["limits"].is_array() && jp["limits"].size() == 2) {
      p.hasLimits = true;
      p.lower = jp["limits"][0].get<float>();
      p.upper = jp["limits"][1].get<float>();
    }
    if (jp.contains("collider")) p.collider = collider(jp["collider"]);
    p.armor = jp.value("armor", false);
    r.parts.push_back(std::move(p));
  }
  if (j.contains("wounds") && j["wounds"].is_object())
    for (auto it = j["wounds"].begin(); it != j["wounds"].end(); ++it)
      r.wounds[it.key()] = {spritePath(it.value().value("stump", std::string())),
                            spritePath(it.value().value("end", std::string()))};
  if (r.parts.empty()) return fallbackRig(variant);
  return r;
}

}  // namespace

// The first of several parts with one name wins. The pointer leads into parts, so it may dangle
// once that vector changes.
const RigPart* Rig::part(const std::string& n) const {
  for (const RigPart& p : parts)
    if (p.name == n) return &p;
  return nullptr;
}

const Rig& loadRig(const std::string& variant) {
  static std::map<std::string, Rig> cache;
  auto it = cache.find(variant);
  if (it != cache.end()) return it->second;
  // Map nodes do not move, so references handed out earlier stay valid as more rigs are added.
  // Fallback rigs are cached too, so a missing file is logged once per variant.
  return cache.emplace(variant, parse(variant)).first->second;
}

}  // namespace content::zombies
