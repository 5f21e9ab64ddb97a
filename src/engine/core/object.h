#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Component;
class Engine;

class Object : public Tracked {
 public:
  Object(Engine* engine, std::string name);
  ~Object() override;

  // Makes an object in the current engine; under a parent when one is given.
  static Object* create(std::string name = "Object", Object* parent = nullptr);

  std::string name;

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  int layer() const { return layer_; }
  void setLayer(int layer);
  // By layer name; an unknown name leaves the layer as it is and logs.
  void setLayer(std::string_view layerName);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const { return transform_.parent() ? transform_.parent()->object() : nullptr; }
  void setParent(Object* parent, bool keepWorld = true);
  std::vector<Object*> children() const;
  // A descendant by name or '/'-joined path.
  Object* findChild(std::string_view path) const;
  // "root/child/grandchild".
  std::string path() const;

  // Components.
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Calls f(T*) for each live component of type T, in order, without building a list.
  template <class T, class F>
  void forEachComponent(F&& f) const;
  // The same over this object and its descendants, depth first, in getComponentsInChildren's order.
  // f must not add or remove children on the way.
  template <class T, class F>
  void forEachComponentInChildren(F&& f, bool includeInactive = false) const;
  // This object and its descendants; inactive descendants only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or destroyed: lets a system keep what it found on the
  // object until the set changes.
  uint32_t componentsVersion() const { return componentsVersion_; }
  // The hooks and callbacks any of its components may still want (Component's bits, or'ed): a
  // contact no component of either party handles is passed over without a look at each one. It
  // may hold bits of components destroyed since, never miss one that is wanted.
  unsigned componentWants() const { return componentWants_; }

  // Calls a method registered by name on every component of this object that has it.
  // Returns whether any did.
  bool sendMessage(std::string_view method);
  template <class Arg>
  bool sendMessage(std::string_view method, Arg&& arg);

  // Survives scene loads (applies to the whole hierarchy of its root).
  void keepAcrossLoads();
  bool keptAcrossLoads() const;
  // The id of the scene this object belongs to (see SceneManager).
  int sceneId() const { return sceneId_; }

  // When an ancestor is destroyed, this object is detached to the scene root and deactivated
  // instead of going with it (a pooled copy hung under a limb goes back to its pool).
  void setDetachOnParentDestroy(bool on) { detachOnParentDestroy_ = on; }
  bool detachOnParentDestroy() const { return detachOnParentDestroy_; }

  bool destroyPending() const { return destroyPending_; }
  Engine& engine() const { return *engine_; }
  uint64_t order() const { return order_; }

  void onParentChanged();

 private:
  friend class Engine;
  friend class Component;
  void attach(Component* c);
  void refreshActive(bool parentActive);
  void refreshComponentWants();

  Engine* engine_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool kept_ = false;
  bool destroyPending_ = false;
  bool detachOnParentDestroy_ = false;
  int sceneId_ = 0;
  uint64_t order_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentsVersion_ = 0;
  unsigned componentWants_ = 0;
  // getComponent's last answer, valid while componentsVersion_ is lookupVersion_.
  mutable const std::type_info* lookupType_ = nullptr;
  mutable void* lookupFound_ = nullptr;
  mutable uint32_t lookupVersion_ = 0;
};

}  // namespace eng

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace eng {

template <class T, class... Args>
T* Object::addComponent(Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  components_.push_back(std::move(c));
  ++componentsVersion_;
  attach(raw);
  return raw;
}

template <class T>
T* Object::getComponent() const {
  // Behaviours ask the same object for the same type step after step (a trigger for the health of
  // each limb in it): the last answer holds until a component is added or destroyed.
  if (lookupType_ == &typeid(T) && lookupVersion_ == componentsVersion_) return static_cast<T*>(lookupFound_);
  T* found = nullptr;
  for (auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
  lookupType_ = &typeid(T);
  lookupVersion_ = componentsVersion_;
  lookupFound_ = found;
  return found;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T, class F>
void Object::forEachComponent(F&& f) const {
  for (auto& c : components_)
    if (!c->destroyed_)
      if (auto* t = dynamic_cast<T*>(c.get())) f(t);
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* ch : transform_.children())
    if (T* t = ch->object()->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T, class F>
void Object::forEachComponentInChildren(F&& f, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  forEachComponent<T>(f);
  for (Transform* ch : transform_.children()) ch->object()->forEachComponentInChildren<T>(f, includeInactive);
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  forEachComponentInChildren<T>([&](T* t) { out.push_back(t); }, includeInactive);
  return out;
}

template <class T>
T* Object::getComponentInParent() const {
  for (const Object* o = this; o; o = o->parent())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class Arg>
bool Object::sendMessage(std::string_view method, Arg&& arg) {
  bool any = false;
  // Made once: forwarding inside the loop would hand every component after the first a moved-from
  // argument (an empty string).
  const MethodArg a(std::forward<Arg>(arg));
  for (size_t i = 0; i < components_.size(); ++i) any |= components_[i]->callMethod(method, a);
  return any;
}

}  // namespace eng
