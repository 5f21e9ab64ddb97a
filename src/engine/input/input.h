#pragma once
// Virtual axes and buttons fed by touch, mouse, keyboard, gamepad and scripts.
//
// Everything that reaches the game goes through named virtual axes ("Horizontal") and buttons
// ("Reload"). Each feeder writes as its own source; an axis reads the source with the largest
// magnitude (a script override wins over all), a button is held while any source holds it.
//
// Pointers: every finger, the left mouse button and each scripted finger is one pointer with an id.
// Their events are queued as they arrive and handed to the router (the interface) in frame step 3,
// right before the components' every-frame calls, so a button's handlers run before the behaviours
// that read its flags. Screen positions are pixels of the rendered frame, origin top-left, y down.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

using Key = SDL_Scancode;

// Pointer ids: touches are 0, 1, 2... (lowest free), the mouse is kMouseFinger, scripted fingers
// start at kScriptFinger.
constexpr int kMouseFinger = -1;
constexpr int kScriptFinger = 1000;

enum class PointerKind { Down, Move, Up, Wheel };

struct PointerEvent {
  PointerKind kind = PointerKind::Down;
  int finger = 0;
  Vec2 position{0, 0};  // screen pixels
  Vec2 wheel{0, 0};     // wheel steps (Wheel only); y > 0 scrolls away from the user
  bool mouse = false;
};

// What the interface did with a pointer that went down.
enum class PointerUse {
  None,     // nothing there
  Field,    // a touch field took it (the game world's own surface)
  Control,  // a button, stick, slider, list or a panel that blocks touches took it
};

class Input : public Subsystem {
 public:
  using Source = int;
  // Built-in sources; widgets ask for their own with newSource().
  static constexpr Source kScriptSource = 1;
  static constexpr Source kMouseAimSource = 2;
  static constexpr Source kPadAimSource = 3;

  Input();
  ~Input() override;

  Source newSource() { return nextSource_++; }

  // ---- feeding (queued until the next frame's input step) ----
  // SDL keyboard, mouse, touch and game-controller events.
  void handleEvent(const SDL_Event& e);
  void pointerDown(int finger, Vec2 screen, bool mouse = false);
  void pointerMove(int finger, Vec2 screen, bool mouse = false);
  void pointerUp(int finger, Vec2 screen, bool mouse = false);
  void wheel(Vec2 screen, Vec2 steps);
  // A finger down now and up one frame later, at one point (what a quick real tap does).
  void tap(Vec2 screen);
  // A free scripted finger id.
  int newScriptFinger() { return nextScriptFinger_++; }
  void keyDown(Key k);
  void keyUp(Key k);
  // Controller state as SDL reports it: sticks and triggers -1..1 (y down), buttons on/off.
  void padAxis(SDL_GameControllerAxis axis, float value);
  void padButton(SDL_GameControllerButton button, bool down);
  // A mouse button at a screen point; the left one is also a finger (kMouseFinger).
  void mouseButton(Uint8 button, bool down, Vec2 screen);

  // The rendered frame's size in pixels, and the window's size in the points that mouse events use.
  void setScreenSize(int w, int h);
  void setWindowSize(int w, int h);
  // The size mouse coordinates are given in: the window's, or the frame's when there is no window.
  int mouseSpaceWidth() const { return windowW_ > 0 ? windowW_ : screenW_; }
  int mouseSpaceHeight() const { return windowH_ > 0 ? windowH_ : screenH_; }
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }

  // ---- virtual axes ----
  float getAxis(const std::string& name) const;
  // The axis as every source but one sees it (an on-screen stick showing what others push).
  float getAxisExcept(const std::string& name, Source except) const;
  void setAxis(const std::string& name, Source source, float value);
  // A script's value: wins over every source until cleared.
  void overrideAxis(const std::string& name, float value);
  void clearOverride(const std::string& name);
  bool overridden(const std::string& name) const;

  // ---- virtual buttons ----
  bool getButton(const std::string& name) const;
  // Went down / up during this frame's input step.
  bool getButtonDown(const std::string& name) const;
  bool getButtonUp(const std::string& name) const;
  bool heldExcept(const std::string& name, Source except) const;
  void pressButton(const std::string& name, Source source);
  void releaseButton(const std::string& name, Source source);
  // Every source lets go (a scene change, focus lost).
  void releaseAll();

  // ---- raw devices ----
  bool getKey(Key k) const;
  bool getKeyDown(Key k) const;
  bool getKeyUp(Key k) const;
  Vec2 mousePosition() const { return mouse_; }
  // Fingers on the screen now (the pressed mouse counts as one).
  int touchCount() const { return static_cast<int>(fingers_.size()); }
  bool fingerDown(int finger) const { return fingers_.count(finger) > 0; }
  Vec2 fingerPosition(int finger) const;
  std::vector<int> fingerIds() const;
  // The interface's verdict on the finger when it went down.
  PointerUse fingerUse(int finger) const;
  bool padConnected() const { return !pads_.empty(); }

  // ---- bindings ----
  void bindKeys(const std::string& axis, Key negative, Key positive);
  void bindKey(const std::string& button, Key key);
  // Mouse presses that no control took (on a touch field or on nothing).
  void bindMouseButton(const std::string& button, Uint8 sdlButton);
  void bindPadStick(const std::string& horizontal, const std::string& vertical, SDL_GameControllerAxis x,
                    SDL_GameControllerAxis y);
  void bindPadButton(const std::string& button, SDL_GameControllerButton b);
  void bindPadTrigger(const std::string& button, SDL_GameControllerAxis trigger);
  void clearBindings();
  // WASD/arrows walk, mouse aims and fires, R E 1 2 Q F G Esc; the gamepad likewise (see README).
  void useDefaultBindings();

  // Desktop and gamepad aim: the mouse (once it moves) or the pad's aim stick push the aim axes in
  // their direction at restLength, and at full length while the fire button is held, so an aim stick
  // that fires past a threshold fires with them too.
  struct AimDrive {
    bool enabled = true;
    std::string horizontal = "Horizontal_Aim";
    std::string vertical = "Vertical_Aim";
    std::string fire = "Fire";
    float restLength = 0.5f;
    SDL_GameControllerAxis padX = SDL_CONTROLLER_AXIS_RIGHTX;
    SDL_GameControllerAxis padY = SDL_CONTROLLER_AXIS_RIGHTY;
  } aim;
  // The screen point the mouse aims from (the game sets it to its shooter); the centre when unset.
  void setAimOrigin(Vec2 screen);
  Vec2 aimOrigin() const;
  // The mouse is the aiming device (it moved since the last touch or pad aim).
  bool mouseAiming() const { return mouseAiming_; }

  float padDeadZone = 0.2f;

  // The interface: gets every queued pointer event in the input step.
  std::function<PointerUse(const PointerEvent&)> router;

  // Increases once per frame's input step.
  uint64_t inputFrame() const { return frame_; }

  void preUpdate() override;
  void endOfFrame() override;

 private:
  struct Queued {
    enum Type { Pointer, Key, PadAxis, PadButton, MouseButton, ReleaseKeys } type = Pointer;
    PointerEvent pointer;
    int code = 0;
    float value = 0;
    bool down = false;
    uint64_t due = 0;  // the input frame it applies in (0: the next one)
  };
  struct Edge {
    bool held = false;
    uint64_t downFrame = 0, upFrame = 0;
  };
  struct ButtonState {
    std::vector<Source> holders;
    Edge edge;
  };
  struct Finger {
    Vec2 position{0, 0};
    PointerUse use = PointerUse::None;
    bool mouse = false;
  };
  struct KeyAxis {
    std::string axis;
    Key negative, positive;
    Source source;
  };
  struct KeyButton {
    std::string button;
    Key key;
    Source source;
  };
  struct MouseButton {
    std::string button;
    Uint8 sdl;
    Source source;
  };
  struct PadStick {
    std::string horizontal, vertical;
    SDL_GameControllerAxis x, y;
    Source source;
  };
  struct PadButtonBinding {
    std::string button;
    int code;  // SDL_GameControllerButton, or an axis for triggers
    bool trigger;
    Source source;
  };

  // Presses made inside a frame count for it; presses between frames count for the next one.
  uint64_t stamp() const { return inFrame_ ? frame_ : frame_ + 1; }
  void queue(Queued q);
  void apply(const Queued& q);
  void applyPointer(const PointerEvent& e);
  void applyBindings();
  void applyAim();
  Vec2 mouseToScreen(int x, int y) const;
  Vec2 padStick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;
  void setEdge(Edge& e, bool held);

  std::vector<Queued> queue_;
  std::map<std::string, std::map<Source, float>> axes_;
  std::map<std::string, float> overrides_;
  std::map<std::string, ButtonState> buttons_;
  std::map<int, Edge> keys_;
  std::map<int, Finger> fingers_;
  std::map<SDL_FingerID, int> touchIds_;
  std::map<int, float> padAxes_;
  std::map<int, bool> padButtons_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::vector<KeyAxis> keyAxes_;
  std::vector<KeyButton> keyButtons_;
  std::vector<MouseButton> mouseButtons_;
  std::vector<PadStick> padSticks_;
  std::vector<PadButtonBinding> padButtonBindings_;
  std::map<Uint8, bool> mouseHeld_;     // mouse buttons held down on the screen
  std::map<Uint8, bool> mouseFiring_;   // mouse buttons whose press no control took
  Vec2 mouse_{0, 0};
  Vec2 aimOrigin_{0, 0};
  bool aimOriginSet_ = false;
  bool mouseAiming_ = false;
  // Where the pad, the mouse or the fire key last aimed: the pad and the fire key aim there.
  Vec2 lastAim_{1, 0};
  int screenW_ = 1920, screenH_ = 1080;
  int windowW_ = 0, windowH_ = 0;
  uint64_t frame_ = 0;
  bool inFrame_ = false;
  PointerUse fingerUseOnDown_ = PointerUse::None;
  Source nextSource_ = 100;
  int nextScriptFinger_ = kScriptFinger;
};

}  // namespace eng
