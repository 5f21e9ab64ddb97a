#pragma once
// Opens web addresses from buttons (each button passes its address).
#include <string>

#include "engine/core/component.h"

namespace game {

class Hyperlinks : public eng::Component {
 public:
  Hyperlinks();
  void OpenLink(const std::string& Link);
};

}  // namespace game
