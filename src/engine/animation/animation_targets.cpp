/*
 * Keeps lists of finder functions that locate an object's colour, sprite and named float fields,
 * filled by the register calls and searched by the find calls. Finders run in the order they were
 * registered, and the first to return a field wins.
 */
#include "engine/animation/animation_targets.h"

#include <map>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {
struct Registry {
  std::vector<FieldFinder> color;
  std::vector<FieldFinder> sprite;
  std::map<std::string, std::vector<FieldFinder>, std::less<>> floats;
  // SpriteRenderer goes in first, so on an object that has one, its colour and sprite win over
  // finders registered later.
  Registry() {
    color.push_back([](Object* o) -> FieldRef {
      if (auto* r = o->getComponent<SpriteRenderer>()) return {r, &r->color};
      return {};
    });
    sprite.push_back([](Object* o) -> FieldRef {
      if (auto* r = o->getComponent<SpriteRenderer>()) return {r, &r->sprite};
      return {};
    });
  }
};
// Built on first use, so registering from a static initialiser works too.
Registry& registry() {
  static Registry r;
  return r;
}
FieldRef first(const std::vector<FieldFinder>& finders, Object* o) {
  for (const FieldFinder& f : finders)
    if (FieldRef r = f(o); r.field) return r;
  return {};
}
}  // namespace

void registerColorFinder(FieldFinder f) { registry().color.push_back(std::move(f)); }
void registerSpriteFinder(FieldFinder f) { registry().sprite.push_back(std::move(f)); }
void registerFloatFinder(const std::string& name, FieldFinder f) { registry().floats[name].push_back(std::move(f)); }

FieldRef findColorField(Object* o) { return first(registry().color, o); }
FieldRef findSpriteField(Object* o) { return first(registry().sprite, o); }
FieldRef findFloatField(Object* o, const std::string& name) {
  auto& floats = registry().floats;
  auto it = floats.find(name);
  return it == floats.end() ? FieldRef{} : first(it->second, o);
}

}  // namespace eng
