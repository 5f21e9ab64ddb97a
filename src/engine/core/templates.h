#pragma once
// Templates: named factories that build an object hierarchy and set the values a scene editor
// would set. Instantiating builds a fresh copy in one batch, so on-creation calls see the values.
#include <functional>
#include <map>
#include <string>

#include "engine/core/math.h"

namespace eng {

class Object;

class Templates {
 public:
  using Factory = std::function<Object*()>;
  static void add(const std::string& name, Factory f);
  static bool has(const std::string& name);
  static void clear();
  // nullptr (and a log line) for an unknown name.
  static Object* instantiate(const std::string& name, Object* parent = nullptr);
  static Object* instantiate(const std::string& name, const Vec3& position, const Quat& rotation,
                             Object* parent = nullptr);
};

// A template known by name, as a field a behaviour keeps (a prefab reference).
struct Template {
  std::string name;
  Template() = default;
  Template(std::string n) : name(std::move(n)) {}
  Template(const char* n) : name(n) {}
  bool valid() const { return !name.empty() && Templates::has(name); }
  explicit operator bool() const { return valid(); }
  Object* instantiate(Object* parent = nullptr) const { return Templates::instantiate(name, parent); }
  Object* instantiate(const Vec3& p, const Quat& r, Object* parent = nullptr) const {
    return Templates::instantiate(name, p, r, parent);
  }
};

}  // namespace eng
