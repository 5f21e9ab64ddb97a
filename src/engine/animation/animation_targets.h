#pragma once
// Which component fields colour, sprite and named float keys reach. SpriteRenderer's colour and
// sprite are known from the start; other modules add theirs (an interface image's colour, a light's
// intensity) once at start-up, before controllers are assigned:
//   eng::registerColorTarget<eng::Image>(&eng::Image::color);
//   eng::registerFloatTarget<eng::Light2D>("intensity", &eng::Light2D::intensity);
// A key on an object reaches the first registered field whose component the object has.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

// A field of a live component: the component (for its lifetime) and the field's address.
struct FieldRef {
  Tracked* owner = nullptr;
  void* field = nullptr;
};
using FieldFinder = std::function<FieldRef(Object*)>;

void registerColorFinder(FieldFinder f);
void registerSpriteFinder(FieldFinder f);
void registerFloatFinder(const std::string& name, FieldFinder f);

template <class T>
void registerColorTarget(Color T::*member) {
  registerColorFinder([member](Object* o) -> FieldRef {
    if (T* c = o->getComponent<T>()) return {c, &(c->*member)};
    return {};
  });
}
template <class T>
void registerSpriteTarget(std::string T::*member) {
  registerSpriteFinder([member](Object* o) -> FieldRef {
    if (T* c = o->getComponent<T>()) return {c, &(c->*member)};
    return {};
  });
}
template <class T>
void registerFloatTarget(const std::string& name, float T::*member) {
  registerFloatFinder(name, [member](Object* o) -> FieldRef {
    if (T* c = o->getComponent<T>()) return {c, &(c->*member)};
    return {};
  });
}

// Used by the binder.
FieldRef findColorField(Object* o);
FieldRef findSpriteField(Object* o);
FieldRef findFloatField(Object* o, const std::string& name);

}  // namespace eng
