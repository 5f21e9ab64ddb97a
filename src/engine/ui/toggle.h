#pragma once
// An on/off switch: a click flips it; its graphic (a check mark) shows while it is on.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/binding.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace eng {

class Toggle : public Component, public PointerTarget {
 public:
  Event<bool> onValueChanged;
  bool interactable = true;
  Ref<Image> graphic;     // shown while on
  Ref<Image> background;  // tinted while pressed or disabled

  bool isOn() const { return on_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  void onCreate() override { applyLook(); }
  void update() override { applyLook(); }
  void pointerDown(const PointerData&) override { pressed_ = true; }
  void pointerUp(const PointerData&) override { pressed_ = false; }
  void pointerClick(const PointerData&) override;
  bool interactive() const override { return interactable; }

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  void applyLook();
  bool on_ = false;
  bool pressed_ = false;
};

}  // namespace eng
