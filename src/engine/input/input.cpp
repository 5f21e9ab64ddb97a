/*
 * Turns device events and scripted input into named axes and buttons that the game polls. Feeding
 * calls only queue; preUpdate() advances the frame counter and applies what is due to raw state:
 * keys, pad values, mouse buttons and fingers, with pointer events passed to the router on the
 * way. It then runs the bindings over that raw state, and the aim drive last because it reads the
 * fire button the bindings have just set. Button and key edges are stored as frame numbers, so
 * "went down" and "went up" hold until the next step without being reset. endOfFrame() must close
 * each step, or later presses are stamped with a frame that is already over.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

Input::Input() = default;

Input::~Input() {
  // Each stored pad owes exactly one close, because handleEvent() closes a repeated open at once.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// ---- feeding ----

void Input::queue(Queued q) {
  // preUpdate() raises frame_ before it compares, so frame_ + 1 is the very next step: an event
  // queued by a handler in frame 5 applies in frame 6.
  if (q.due == 0) q.due = frame_ + 1;
  queue_.push_back(std::move(q));
}

void Input::pointerDown(int finger, Vec2 screen, bool mouse) {
  Queued q;
  q.pointer = {PointerKind::Down, finger, screen, {0, 0}, mouse};
  queue(q);
}

void Input::pointerMove(int finger, Vec2 screen, bool mouse) {
  Queued q;
  q.pointer = {PointerKind::Move, finger, screen, {0, 0}, mouse};
  queue(q);
}

void Input::pointerUp(int finger, Vec2 screen, bool mouse) {
  Queued q;
  q.pointer = {PointerKind::Up, finger, screen, {0, 0}, mouse};
  queue(q);
}

void Input::wheel(Vec2 screen, Vec2 steps) {
  Queued q;
  q.pointer = {PointerKind::Wheel, kMouseFinger, screen, steps, true};
  queue(q);
}

void Input::tap(Vec2 screen) {
  int f = newScriptFinger();
  pointerDown(f, screen);
  Queued up;
  up.pointer = {PointerKind::Up, f, screen, {0, 0}, false};
  // With frame_ at 10 the finger goes down in step 11 and up in step 12.
  up.due = frame_ + 2;  // the finger rests one frame, so behaviours that read "pressed" see it
  queue(up);
}

void Input::keyDown(Key k) {
  Queued q;
  q.type = Queued::Key;
  q.code = k;
  q.down = true;
  queue(q);
}

void Input::keyUp(Key k) {
  Queued q;
  q.type = Queued::Key;
  q.code = k;
  q.down = false;
  queue(q);
}

void Input::padAxis(SDL_GameControllerAxis axis, float value) {
  Queued q;
  q.type = Queued::PadAxis;
  q.code = axis;
  // SDL's lowest axis value, -32768, divided by 32767 falls just below -1, so it is trimmed here.
  q.value = std::clamp(value, -1.0f, 1.0f);
  queue(q);
}

void Input::padButton(SDL_GameControllerButton button, bool down) {
  Queued q;
  q.type = Queued::PadButton;
  q.code = button;
  q.down = down;
  queue(q);
}

void Input::mouseButton(Uint8 button, bool down, Vec2 screen) {
  Queued q;
  q.type = Queued::MouseButton;
  q.code = button;
  q.down = down;
  // One queue entry carries both the button and its pointer event, so apply() can route the finger
  // first and then decide whether the press fires.
  q.pointer = {down ? PointerKind::Down : PointerKind::Up, kMouseFinger, screen, {0, 0}, true};
  queue(q);
}

void Input::setScreenSize(int w, int h) {
  // A zero or negative size keeps the last good one, which the touch scaling and the default aim
  // origin depend on.
  if (w <= 0 || h <= 0) return;
  screenW_ = w;
  screenH_ = h;
}

void Input::setWindowSize(int w, int h) {
  // Zero is accepted here and means no window size is known; mouseToScreen() then leaves
  // coordinates unscaled.
  windowW_ = w;
  windowH_ = h;
}

Vec2 Input::mouseToScreen(int x, int y) const {
  // Mouse events come in window points; a high-density display renders more pixels than that.
  float sx = windowW_ > 0 ? static_cast<float>(screenW_) / windowW_ : 1.0f;
  // A window 960 points wide showing a 1920 pixel frame gives a factor of 2, so x = 100 becomes
  // 200.
  float sy = windowH_ > 0 ? static_cast<float>(screenH_) / windowH_ : 1.0f;
  return {x * sx, y * sy};
}

void Input::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // A repeat that arrived after ReleaseKeys would otherwise count as a fresh press.
      if (!e.key.repeat) keyDown(e.key.keysym.scancode);
      break;
    case SDL_KEYUP:
      keyUp(e.key.keysym.scancode);
      break;
    case SDL_MOUSEMOTION:
      // Touches also arrive as synthetic mouse events; the finger events carry them already.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointerMove(kMouseFinger, mouseToScreen(e.motion.x, e.motion.y), true);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      mouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, mouseToScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // The wheel event is placed at mouse_, the position as of the last applied event, so motion
      // still waiting in the queue is not counted. A flipped direction is turned back, so y > 0
      // keeps one meaning.
      wheel(mouse_, Vec2(e.wheel.preciseX, e.wheel.preciseY) * sign);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, 0 to 1, so they scale by the frame
      // size and not by mouseToScreen().
      Vec2 p(e.tfinger.x * screenW_, e.tfinger.y * screenH_);
      auto it = touchIds_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger still on record ends the old touch first, which keeps downs
        // and ups paired and frees its id for the search below.
        if (it != touchIds_.end()) {
          pointerUp(it->second, p);
          touchIds_.erase(it);
        }
        int id = 0;
        // Finds the lowest id not in use: with 0 and 2 taken, 0 is rejected, 1 is free, and the
        // break leaves the loop before ++id can move past it.
        for (bool taken = true; taken; ++id) {
          taken = false;
          for (auto& [sdlId, ours] : touchIds_)
            if (ours == id) taken = true;
          if (!taken) break;
        }
        touchIds_[e.tfinger.fingerId] = id;
        pointerDown(id, p);
      } else if (it != touchIds_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          pointerMove(it->second, p);
        } else {
          pointerUp(it->second, p);
          touchIds_.erase(it);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id. The
      // map is keyed by instance id so that removal can find the pad.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // The same pad can be announced twice. SDL counts opens, so this close gives back only the
        // extra one and the stored handle stays valid.
        if (pads_.count(id)) {
          SDL_GameControllerClose(pad);
        } else {
          pads_[id] = pad;
          log::info(std::string("Gamepad connected: ") + SDL_GameControllerName(pad));
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // A pad pulled out mid-press must not leave the soldier walking or firing.
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) padAxis(static_cast<SDL_GameControllerAxis>(a), 0);
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) padButton(static_cast<SDL_GameControllerButton>(b), false);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      padAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(static_cast<SDL_GameControllerButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while another window has the focus never reach us.
        Queued q;
        // Queued rather than done at once, so key events that arrived earlier are applied first
        // and cannot press a key again after the release.
        q.type = Queued::ReleaseKeys;
        queue(q);
      }
      break;
    default:
      break;
  }
}

// ---- the input step ----

void Input::preUpdate() {
  // The counter moves before anything is applied, so events due at the old frame_ + 1 match now
  // and edges made by handlers carry this frame's number.
  ++frame_;
  inFrame_ = true;
  // Apply what is due in arrival order; what handlers queue meanwhile waits for its own frame.
  std::vector<Queued> due, later;
  // queue_ is replaced before any event is applied, because a handler may call a feeding method
  // and grow it while the due events are being walked.
  for (auto& q : queue_) (q.due <= frame_ ? due : later).push_back(std::move(q));
  queue_ = std::move(later);
  for (auto& q : due) apply(q);
  applyBindings();
  applyAim();
}

// From here until the next preUpdate(), stamp() returns frame_ + 1, so a press made between frames
// shows as "down" in the coming frame instead of being missed.
void Input::endOfFrame() { inFrame_ = false; }

void Input::apply(const Queued& q) {
  switch (q.type) {
    case Queued::Pointer:
      applyPointer(q.pointer);
      break;
    case Queued::Key:
      setEdge(keys_[q.code], q.down);
      break;
    case Queued::PadAxis:
      // Pads share these values, keyed by axis alone, so the latest report wins whichever pad sent
      // it.
      padAxes_[q.code] = q.value;
      break;
    case Queued::PadButton:
      padButtons_[q.code] = q.down;
      break;
    case Queued::MouseButton:
      // Any mouse button updates the position, so a click without prior motion still aims at the
      // right point.
      mouse_ = q.pointer.position;
      if (q.code == SDL_BUTTON_LEFT) {
        // The left button is a finger; it fires only where no control took it.
        applyPointer(q.pointer);
        // Must follow applyPointer(), which sets fingerUseOnDown_ on a press. On a release q.down
        // is false, so the result is false whatever that verdict was.
        mouseFiring_[q.code] = q.down && fingerUseOnDown_ != PointerUse::Control;
      } else {
        mouseFiring_[q.code] = q.down;
      }
      if (q.down) mouseAiming_ = true;
      break;
    case Queued::ReleaseKeys:
      // Only raw state is cleared here; the virtual buttons and axes bound to it let go when
      // applyBindings() runs later in the same step.
      for (auto& [k, e] : keys_) setEdge(e, false);
      for (auto& [b, on] : mouseFiring_) on = false;
      break;
  }
}

void Input::applyPointer(const PointerEvent& e) {
  if (e.mouse) mouse_ = e.position;
  switch (e.kind) {
    case PointerKind::Down: {
      // A down for a finger already down gets an up first, so the router sees matched pairs.
      if (fingers_.count(e.finger)) applyPointer({PointerKind::Up, e.finger, e.position, {0, 0}, e.mouse});
      if (!e.mouse && e.finger < kScriptFinger) mouseAiming_ = false;  // a real touch: this is a phone
      Finger& f = fingers_[e.finger];
      f.position = e.position;
      f.mouse = e.mouse;
      // The finger is in the map before the router runs, so handlers can ask for its position and
      // count it. Its use is known only from the return value, so fingerUse() still says None
      // during the call.
      PointerUse use = router ? router(e) : PointerUse::None;
      auto it = fingers_.find(e.finger);
      if (it != fingers_.end()) it->second.use = use;
      fingerUseOnDown_ = use;
      break;
    }
    case PointerKind::Move: {
      if (e.mouse) mouseAiming_ = true;
      auto it = fingers_.find(e.finger);
      if (it == fingers_.end()) break;  // the mouse hovering
      it->second.position = e.position;
      if (router) router(e);
      break;
    }
    case PointerKind::Up: {
      auto it = fingers_.find(e.finger);
      if (it == fingers_.end()) break;
      it->second.position = e.position;
      // Routed before the erase, so handlers of the release can still read the finger and its
      // final position.
      if (router) router(e);
      fingers_.erase(e.finger);
      break;
    }
    case PointerKind::Wheel:
      if (router) router(e);
      break;
  }
}

// Treats the two axes as one vector, so the dead zone is round and direction is kept. With a dead
// zone of 0.2, a push of 0.6 to the right gives (0.6 - 0.2) / 0.8 = 0.5. A full diagonal of (1, 1)
// is capped at length 1, about (0.71, 0.71). An axis that has never reported reads as 0.
Vec2 Input::padStick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
  auto read = [&](int a) {
    auto it = padAxes_.find(a);
    return it == padAxes_.end() ? 0.0f : it->second;
  };
  Vec2 v(read(x), -read(y));  // SDL's y points down, our axes up
  float len = glm::length(v);
  if (len <= padDeadZone) return {0, 0};
  // Rescale so the value starts at 0 just past the dead zone and still reaches 1.
  float scaled = std::min(1.0f, (len - padDeadZone) / (1.0f - padDeadZone));
  return v / len * scaled;
}

// Polls raw state every step instead of reacting to events. Pressing a held button again changes
// nothing, and each binding has its own source, so letting go of one key leaves a button held by
// another. Opposite keys held together cancel to 0.
void Input::applyBindings() {
  for (auto& b : keyAxes_)
    setAxis(b.axis, b.source, (getKey(b.positive) ? 1.0f : 0.0f) - (getKey(b.negative) ? 1.0f : 0.0f));
  for (auto& b : keyButtons_) {
    if (getKey(b.key)) {
      pressButton(b.button, b.source);
    } else {
      releaseButton(b.button, b.source);
    }
  }
  for (auto& b : mouseButtons_) {
    auto it = mouseFiring_.find(b.sdl);
    if (it != mouseFiring_.end() && it->second) {
      pressButton(b.button, b.source);
    } else {
      releaseButton(b.button, b.source);
    }
  }
  for (auto& s : padSticks_) {
    Vec2 v = padStick(s.x, s.y);
    setAxis(s.horizontal, s.source, v.x);
    setAxis(s.vertical, s.source, v.y);
  }
  for (auto& b : padButtonBindings_) {
    bool on = false;
    if (b.trigger) {
      auto it = padAxes_.find(b.code);
      // A trigger is analog, so it counts as pressed only past half travel.
      on = it != padAxes_.end() && it->second > 0.5f;
    } else {
      auto it = padButtons_.find(b.code);
      on = it != padButtons_.end() && it->second;
    }
    if (on) {
      pressButton(b.button, b.source);
    } else {
      releaseButton(b.button, b.source);
    }
  }
}

void Input::applyAim() {
  if (!aim.enabled) {
    // Zeros are written rather than nothing, since an axis keeps each source's last value and the
    // aim would stay pushed after being disabled.
    for (Source s : {kMouseAimSource, kPadAimSource}) {
      setAxis(aim.horizontal, s, 0);
      setAxis(aim.vertical, s, 0);
    }
    return;
  }
  bool fire = getButton(aim.fire);
  auto heldBy = [this](Source source) {
    // Looks at who holds the fire button, because a press from the pad or a key must aim along
    // lastAim_, while a mouse press has its own direction.
    auto& h = buttons_[aim.fire].holders;
    return std::find(h.begin(), h.end(), source) != h.end();
  };
  bool padFire = false;
  for (auto& b : padButtonBindings_)
    if (b.button == aim.fire && heldBy(b.source)) padFire = true;
  // A fire key (Space) fires at once, where the aim last pointed, before the mouse has ever moved.
  bool keyFire = false;
  for (auto& b : keyButtons_)
    if (b.button == aim.fire && heldBy(b.source)) keyFire = true;

  Vec2 pad = padStick(aim.padX, aim.padY);
  Vec2 padOut(0, 0);
  if (glm::length(pad) > 0) {
    // Only the direction is kept: how far the stick is pushed past the dead zone does not affect
    // the aim's strength.
    lastAim_ = glm::normalize(pad);
    mouseAiming_ = false;
  }
  // With restLength 0.5 and lastAim_ at (1, 0), a pushed stick gives (0.5, 0), and (1, 0) while
  // fire is held. A pad fire button works with the stick at rest; a fire key does so only while
  // the mouse is not aiming.
  if (glm::length(pad) > 0 || padFire || (keyFire && !mouseAiming_))
    padOut = lastAim_ * (fire ? 1.0f : aim.restLength);

  Vec2 mouseOut(0, 0);
  if (mouseAiming_) {
    Vec2 d = mouse_ - aimOrigin();
    // Screen y points down and the axes point up.
    d.y = -d.y;
    // Within a pixel of the origin there is no usable direction, and normalizing a zero vector
    // would give NaN.
    if (glm::length(d) > 1.0f) {
      // The pad and the fire key go on from where the mouse left the aim.
      lastAim_ = glm::normalize(d);
      mouseOut = lastAim_ * (fire ? 1.0f : aim.restLength);
    }
  }
  // Both sources are written each step, zeros included, so a device that stops aiming drops out of
  // the axis.
  setAxis(aim.horizontal, kPadAimSource, padOut.x);
  setAxis(aim.vertical, kPadAimSource, padOut.y);
  setAxis(aim.horizontal, kMouseAimSource, mouseOut.x);
  setAxis(aim.vertical, kMouseAimSource, mouseOut.y);
}

void Input::setAimOrigin(Vec2 screen) {
  aimOrigin_ = screen;
  aimOriginSet_ = true;
}

Vec2 Input::aimOrigin() const {
  // Until an origin is set, the centre is worked out on each call and so follows a change of
  // screen size.
  return aimOriginSet_ ? aimOrigin_ : Vec2(screenW_ * 0.5f, screenH_ * 0.5f);
}

// ---- axes ----

float Input::getAxis(const std::string& name) const { return getAxisExcept(name, 0); }

float Input::getAxisExcept(const std::string& name, Source except) const {
  auto o = overrides_.find(name);
  // An override is returned even to a caller that excludes a source.
  if (o != overrides_.end()) return o->second;
  auto it = axes_.find(name);
  if (it == axes_.end()) return 0;
  float best = 0;
  // Sources are compared by magnitude and never summed: -0.8 and 0.5 read as -0.8. On a tie such
  // as 1 and -1, the lower source number wins, as the map is walked in order and the test is
  // strict.
  for (auto& [src, v] : it->second)
    if (src != except && std::fabs(v) > std::fabs(best)) best = v;
  return best;
}

void Input::setAxis(const std::string& name, Source source, float value) {
  // An infinity would beat every other source and a NaN would spread into the game's math, so both
  // become 0.
  if (!std::isfinite(value)) value = 0;
  axes_[name][source] = value;
}

void Input::overrideAxis(const std::string& name, float value) {
  // An override of 0 still counts and holds the axis still until clearOverride().
  overrides_[name] = std::isfinite(value) ? value : 0.0f;
}

void Input::clearOverride(const std::string& name) { overrides_.erase(name); }

bool Input::overridden(const std::string& name) const { return overrides_.count(name) > 0; }

// ---- buttons ----

void Input::setEdge(Edge& e, bool held) {
  // Stamps change only when the state does, so repeated calls are harmless. A key pressed and
  // released within one step has both stamps on the same frame: it reads as gone down and gone up,
  // but not held.
  if (held && !e.held) e.downFrame = stamp();
  if (!held && e.held) e.upFrame = stamp();
  e.held = held;
}

bool Input::getButton(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.edge.held;
}

bool Input::getButtonDown(const std::string& name) const {
  auto it = buttons_.find(name);
  // Unused stamps are 0, which would match frame_ before the first step; the frame_ > 0 test rules
  // that out.
  return it != buttons_.end() && it->second.edge.downFrame == frame_ && frame_ > 0;
}

bool Input::getButtonUp(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.edge.upFrame == frame_ && frame_ > 0;
}

bool Input::heldExcept(const std::string& name, Source except) const {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  for (Source s : it->second.holders)
    if (s != except) return true;
  return false;
}

void Input::pressButton(const std::string& name, Source source) {
  ButtonState& b = buttons_[name];
  // A source is listed once however often it presses, so a single release removes it.
  if (std::find(b.holders.begin(), b.holders.end(), source) == b.holders.end()) b.holders.push_back(source);
  setEdge(b.edge, true);
}

void Input::releaseButton(const std::string& name, Source source) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return;
  auto& h = it->second.holders;
  h.erase(std::remove(h.begin(), h.end(), source), h.end());
  // The button goes up only when its last holder leaves. If sources 100 and 101 both hold it,
  // releasing 100 makes no edge and releasing 101 does.
  setEdge(it->second.edge, !h.empty());
}

void Input::releaseAll() {
  for (auto& [name, b] : buttons_) {
    b.holders.clear();
    setEdge(b.edge, false);
  }
  // Keys are cleared along with the buttons, or applyBindings() would press their buttons again in
  // the next step. A key still physically down stays released until it is let go and pressed anew.
  for (auto& [k, e] : keys_) setEdge(e, false);
  mouseFiring_.clear();
}

// ---- raw devices ----

bool Input::getKey(Key k) const {
  auto it = keys_.find(k);
  return it != keys_.end() && it->second.held;
}

bool Input::getKeyDown(Key k) const {
  auto it = keys_.find(k);
  return it != keys_.end() && it->second.downFrame == frame_ && frame_ > 0;
}

bool Input::getKeyUp(Key k) const {
  auto it = keys_.find(k);
  return it != keys_.end() && it->second.upFrame == frame_ && frame_ > 0;
}

Vec2 Input::fingerPosition(int finger) const {
  auto it = fingers_.find(finger);
  // An unknown finger gives (0, 0), which is also a real corner of the screen, so check
  // fingerDown() where the difference matters.
  return it == fingers_.end() ? Vec2(0, 0) : it->second.position;
}

std::vector<int> Input::fingerIds() const {
  std::vector<int> out;
  // Ids come out in ascending order: the mouse at -1, then touches, then scripted fingers.
  for (auto& [id, f] : fingers_) out.push_back(id);
  return out;
}

PointerUse Input::fingerUse(int finger) const {
  auto it = fingers_.find(finger);
  return it == fingers_.end() ? PointerUse::None : it->second.use;
}

// ---- bindings ----

void Input::bindKeys(const std::string& axis, Key negative, Key positive) {
  // Every binding takes a new source, so two key pairs on one axis, such as A/D and the arrows, do
  // not overwrite each other and together still give at most 1.
  keyAxes_.push_back({axis, negative, positive, newSource()});
}

void Input::bindKey(const std::string& button, Key key) { keyButtons_.push_back({button, key, newSource()}); }

void Input::bindMouseButton(const std::string& button, Uint8 sdlButton) {
  mouseButtons_.push_back({button, sdlButton, newSource()});
}

void Input::bindPadStick(const std::string& horizontal, const std::string& vertical, SDL_GameControllerAxis x,
                         SDL_GameControllerAxis y) {
  padSticks_.push_back({horizontal, vertical, x, y, newSource()});
}

void Input::bindPadButton(const std::string& button, SDL_GameControllerButton b) {
  padButtonBindings_.push_back({button, b, false, newSource()});
}

void Input::bindPadTrigger(const std::string& button, SDL_GameControllerAxis trigger) {
  // code holds an axis here and a button in bindPadButton(); the flag tells applyBindings() which
  // map to look in.
  padButtonBindings_.push_back({button, trigger, true, newSource()});
}

// Bindings must withdraw their values before the lists are cleared, because the lists are the only
// record of their sources. Otherwise a key held during a rebind would leave its axis pushed or its
// button held with nothing to release it. Other sources, such as widgets and scripts, keep theirs.
void Input::clearBindings() {
  auto dropAxes = [&](const std::string& axis, Source s) {
    auto it = axes_.find(axis);
    if (it != axes_.end()) it->second.erase(s);
  };
  for (auto& b : keyAxes_) dropAxes(b.axis, b.source);
  for (auto& s : padSticks_) {
    dropAxes(s.horizontal, s.source);
    dropAxes(s.vertical, s.source);
  }
  for (auto& b : keyButtons_) releaseButton(b.button, b.source);
  for (auto& b : mouseButtons_) releaseButton(b.button, b.source);
  for (auto& b : padButtonBindings_) releaseButton(b.button, b.source);
  keyAxes_.clear();
  keyButtons_.clear();
  mouseButtons_.clear();
  padSticks_.clear();
  padButtonBindings_.clear();
}

}  // namespace eng
