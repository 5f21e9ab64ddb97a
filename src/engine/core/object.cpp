/*
 * Implements a scene object's tag, layer, active state, place in the hierarchy and components. An
 * object is active in the hierarchy when its own flag and its parent's hierarchy state are both
 * on; that result is stored, and refreshActive pushes it down to components and children. The
 * engine is told of tag changes, activations and new components, in an order that matters to what
 * it can read from the object.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

Object::Object(Engine* engine, std::string n) : name(std::move(n)), engine_(engine), transform_(this) {}

Object::~Object() = default;

Object* Object::create(std::string name, Object* parent) {
  return Engine::current().createObject(std::move(name), parent);
}

void Object::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  // The engine gets the old tag as an argument, since tag() already returns the new one here.
  engine_->tagChanged(this, old);
}

void Object::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("Layer " + std::to_string(layer) + " is out of range");
    return;
  }
  layer_ = layer;
  for (const auto& c : components_) c->onLayerChanged();
}

void Object::setLayer(std::string_view layerName) {
  int l = engine_->layerFromName(layerName);
  if (l < 0) {
    log::error("Unknown layer '" + std::string(layerName) + "'");
    return;
  }
  layer_ = l;
  for (const auto& c : components_) c->onLayerChanged();
}

void Object::setActive(bool on) {
  if (on == activeSelf_) return;
  activeSelf_ = on;
  bool parentActive = !parent() || parent()->activeInHierarchy();
  bool was = activeInHierarchy_;
  bool now = on && parentActive;
  // Under an inactive parent only activeSelf_ changes; the stored flag takes effect when an
  // ancestor's refreshActive reaches this object.
  if (was == now) return;
  if (now) {
    refreshActive(parentActive);
    engine_->objectActivated(this);
  } else {
    // Deactivation is reported while the flags below still read active, activation only after they
    // are refreshed.
    engine_->objectDeactivated(this);
    refreshActive(parentActive);
  }
}

void Object::refreshActive(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (const auto& c : components_) c->refreshActiveAndEnabled();
  for (Transform* c : transform_.children()) c->object()->refreshActive(activeInHierarchy_);
}

void Object::setParent(Object* p, bool keepWorld) {
  bool was = activeInHierarchy_;
  bool parentActive = !p || p->activeInHierarchy();
  bool now = activeSelf_ && parentActive;
  // Same order as in setActive, with the move in between: deactivation is reported under the old
  // parent, activation under the new one.
  if (was && !now) engine_->objectDeactivated(this);
  transform_.setParent(p ? &p->transform() : nullptr, keepWorld);
  refreshActive(parentActive);
  if (!was && now) engine_->objectActivated(this);
}

void Object::onParentChanged() {}

std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  for (Transform* t : transform_.children()) out.push_back(t->object());
  return out;
}

Object* Object::findChild(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? t->object() : nullptr;
}

std::string Object::path() const {
  std::string p = name;
  for (Object* o = parent(); o; o = o->parent()) p = o->name + "/" + p;
  return p;
}

bool Object::sendMessage(std::string_view method) {
  bool any = false;
  // Index loop: a method may add components.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) any |= components_[i]->callMethod(method);
  // True if at least one component had the method; a match doesn't stop the loop, so later
  // components are still called.
  return any;
}

void Object::keepAcrossLoads() {
  Object* root = this;
  while (root->parent()) root = root->parent();
  // Only the root's flag counts, as keptAcrossLoads climbs to the root too; moving a child under
  // another root makes it follow that root's flag.
  root->kept_ = true;
}

bool Object::keptAcrossLoads() const {
  const Object* root = this;
  while (root->parent()) root = root->parent();
  return root->kept_;
}

// Expects c to be in components_ already, as addComponent does. The owner is set first because the
// steps after it may use it. While the engine is building, or the object is inactive, runCreate
// isn't called here.
void Object::attach(Component* c) {
  c->object_ = this;
  c->refreshActiveAndEnabled();
  componentWants_ |= c->wants_;
  engine_->registerComponent(c);
  if (!engine_->building() && activeInHierarchy_) engine_->runCreate(this);
}

// Recomputes the mask from scratch, since attach only ever adds bits.
void Object::refreshComponentWants() {
  unsigned w = 0;
  for (const auto& c : components_) w |= c->wants_;
  componentWants_ = w;
}

}  // namespace eng
