#pragma once
// Keeps the first object of an ID alive across scene loads. A copy built by a later scene finds the
// kept one and switches itself off (it is not destroyed), so a scene can hold its own soldier for
// when it is started on its own. Put it first on its object: it must act before any other
// component of that object runs its on-creation call.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class NoDestroy : public eng::Component {
 public:
  std::string ID;
  // The object kept for each ID, for the life of the program. A destroyed one reads empty, and the
  // next copy created takes its place.
  static inline std::map<std::string, eng::Ref<eng::Object>> _instances;

  void onCreate() override;
};

}  // namespace game
