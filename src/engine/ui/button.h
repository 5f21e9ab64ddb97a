#pragma once
// A button: handlers for pointer down, pointer up and click, an interactable flag and a pressed look
// (a tint of its image). Not interactable, its labels dim too, so a dark button with a bright
// label does not read as live. It can also answer a virtual button, so a key or a pad button presses it
// exactly as a finger does.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/binding.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"

namespace eng {

class Button : public Component, public PointerTarget {
 public:
  Binding onPointerDown;
  Binding onPointerUp;
  Binding onClick;
  bool interactable = true;
  // The image tinted for the pressed and disabled looks; its own image when unset.
  Ref<Image> targetGraphic;
  Color normalTint{1, 1, 1, 1};
  Color pressedTint{0.72f, 0.72f, 0.72f, 1};
  Color disabledTint{0.55f, 0.55f, 0.55f, 0.55f};
  // The labels under it while it is not interactable.
  Color disabledLabelTint{0.7f, 0.7f, 0.7f, 0.5f};
  // A virtual button (e.g. "Reload") whose key or pad button presses this button; holding this
  // button holds that virtual button too.
  std::string virtualButton;

  // A finger (or key) is holding it.
  bool pressed() const { return holders_ > 0; }
  void setInteractable(bool on) { interactable = on; }

  void onCreate() override;
  void onDisable() override;
  void update() override;

  void pointerDown(const PointerData& d) override;
  void pointerUp(const PointerData& d) override;
  void pointerClick(const PointerData& d) override;
  bool interactive() const override { return interactable; }

  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

  // Presses and lets go without a finger (keys, pads and scripts through the interface).
  void press();
  void release(bool click);
  Input::Source source() const { return source_; }

 private:
  friend class UiSystem;
  void applyTint();
  int holders_ = 0;
  bool keyHeld_ = false;      // its virtual button is held by a key, pad or script
  bool keyPressing_ = false;  // and that pressed it
  bool labelsDimmed_ = false;
  Input::Source source_ = 0;
};

}  // namespace eng
