// The desktop and gamepad controls a player expects, on the same virtual axes and buttons that the
// on-screen controls use. README.md ("Controls") lists them; keep the two in step.
#include "engine/input/input.h"

namespace eng {

void Input::useDefaultBindings() {
  clearBindings();
  // Walking: WASD and the arrows; the pad's left stick.
  bindKeys("Horizontal", SDL_SCANCODE_A, SDL_SCANCODE_D);
  bindKeys("Horizontal", SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT);
  bindKeys("Vertical", SDL_SCANCODE_S, SDL_SCANCODE_W);
  bindKeys("Vertical", SDL_SCANCODE_DOWN, SDL_SCANCODE_UP);
  bindPadStick("Horizontal", "Vertical", SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);

  // Firing: the left mouse button where no control took it, the right trigger, and the space bar.
  // Aiming is the aim drive: the mouse pointer or the pad's right stick.
  bindMouseButton("Fire", SDL_BUTTON_LEFT);
  bindKey("Fire", SDL_SCANCODE_SPACE);
  bindPadTrigger("Fire", SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

  bindKey("Reload", SDL_SCANCODE_R);
  bindKey("Interact", SDL_SCANCODE_E);
  bindKey("Primary", SDL_SCANCODE_1);
  bindKey("Secondary", SDL_SCANCODE_2);
  bindKey("Grenade", SDL_SCANCODE_Q);
  bindKey("Kick", SDL_SCANCODE_F);
  bindKey("Drop", SDL_SCANCODE_G);
  bindKey("Sell", SDL_SCANCODE_X);
  bindKey("Safety", SDL_SCANCODE_T);
  bindKey("Flashlight", SDL_SCANCODE_L);
  bindKey("NightVision", SDL_SCANCODE_N);
  bindKey("Pause", SDL_SCANCODE_ESCAPE);

  bindPadButton("Interact", SDL_CONTROLLER_BUTTON_A);
  bindPadButton("Kick", SDL_CONTROLLER_BUTTON_B);
  bindPadButton("Reload", SDL_CONTROLLER_BUTTON_X);
  bindPadButton("Drop", SDL_CONTROLLER_BUTTON_Y);
  bindPadButton("Primary", SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  bindPadButton("Secondary", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  bindPadTrigger("Grenade", SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  bindPadButton("Flashlight", SDL_CONTROLLER_BUTTON_DPAD_UP);
  bindPadButton("NightVision", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  bindPadButton("Sell", SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  bindPadButton("Safety", SDL_CONTROLLER_BUTTON_BACK);
  bindPadButton("Pause", SDL_CONTROLLER_BUTTON_START);
}

}  // namespace eng
