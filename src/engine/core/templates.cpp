/*
 * Maps names to factory functions and runs one on request to build an object hierarchy. Both
 * instantiate overloads call the factory inside a BuildScope that stays open until they return, so
 * the parent and pose are set within the same batch.
 */
#include "engine/core/templates.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {
std::map<std::string, Templates::Factory>& registry() {
  static std::map<std::string, Templates::Factory> r;
  return r;
}
}  // namespace

// Adding a name again replaces its factory.
void Templates::add(const std::string& name, Factory f) { registry()[name] = std::move(f); }
bool Templates::has(const std::string& name) { return registry().count(name) > 0; }
void Templates::clear() { registry().clear(); }

Object* Templates::instantiate(const std::string& name, Object* parent) {
  auto it = registry().find(name);
  if (it == registry().end()) {
    log::error("No template named '" + name + "'");
    return nullptr;
  }
  BuildScope batch;
  Object* o = it->second();
  if (o && parent) o->setParent(parent, false);
  return o;
}

Object* Templates::instantiate(const std::string& name, const Vec3& position, const Quat& rotation,
                               Object* parent) {
  auto it = registry().find(name);
  if (it == registry().end()) {
    log::error("No template named '" + name + "'");
    return nullptr;
  }
  BuildScope batch;
  Object* o = it->second();
  if (!o) return nullptr;
  if (parent) o->setParent(parent, false);
  // The pose is in world space and is converted using the parent the object has now, so this must
  // follow setParent.
  o->transform().setPositionAndRotation(position, rotation);
  return o;
}

}  // namespace eng
