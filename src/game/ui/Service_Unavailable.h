#pragma once
// The banner shown while the connectivity probe gets no answer. It blocks nothing: all progress is
// kept on the device, so the game goes on offline; only the connection-tested actions wait.
#include "engine/core/component.h"
#include "game/core/Roster.h"

namespace game {

class Service_Unavailable : public eng::Component, public Shared<Service_Unavailable> {
 public:
  Service_Unavailable();
  void onStart() override;

  void Enable();
  void Disable();
};

}  // namespace game
