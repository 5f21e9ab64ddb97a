#pragma once
// A controller: parameters, and layers of state machines whose states play clips. It is data,
// immutable once compiled, and shared by every animator that uses it (controllers are resources
// cached by path).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace eng {

// A parameter name with its hash, so hot code can keep a constant and skip hashing:
//   static constexpr eng::AnimParam kSpeed{"Speed"};  anim->setFloat(kSpeed, v);
struct AnimParam {
  uint32_t id;
  std::string_view name;
  static constexpr uint32_t hash(std::string_view s) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
  }
  constexpr AnimParam(std::string_view n) : id(hash(n)), name(n) {}
  constexpr AnimParam(const char* n) : AnimParam(std::string_view(n)) {}
  AnimParam(const std::string& n) : AnimParam(std::string_view(n)) {}
};

enum class ParamType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  uint32_t id = 0;
  ParamType type = ParamType::Float;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode : uint8_t { Greater, Less, Equals, NotEqual, True, False };

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::True;
  float threshold = 0;
  int param = -1;  // compiled
};

struct StateTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;    // normalized: 1 = one full pass of the state
  float duration = 0;    // seconds of cross-fade
  float offset = 0;      // normalized start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only
  int fromState = -1;    // compiled; -1 any state
  int toState = -1;
};

struct AnimatorState {
  std::string name;
  std::string clipKey;  // key in the controller's clip table (or a clip file path)
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying the speed; empty: none
  // Compiled:
  std::shared_ptr<const AnimationClip> clip;
  int speedParam = -1;
  std::vector<uint16_t> curveSlots;  // slot of each clip curve
  std::vector<int> transitions;      // indices into the layer's transitions, in order
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<StateTransition> transitions;
  // Compiled:
  int defaultIndex = 0;
  std::vector<int> anyTransitions;
  int stateIndex(std::string_view name) const;
};

// One animated property of one target below the animator, shared by all clips that key it.
struct AnimSlot {
  std::string path;
  ClipProperty property = ClipProperty::Rotation;
  std::string field;
  uint8_t mask = 0;  // union of the masks of the curves that key it
};

class AnimatorController {
 public:
  std::string name;  // the resource path or builder name, for logs
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  // Clips by key; states refer to them, and a derived controller overrides them by key.
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
  // Slots that no playing state keys go back to their bound value (else they keep what was written).
  bool writeDefaults = false;

  // Compiled.
  std::vector<AnimSlot> slots;

  // Resolves names to indices, builds the slot table. Problems are logged; bad transitions are
  // dropped. Must be called after any change and before use.
  void compile();

  int parameterIndex(uint32_t id) const;
  int parameterIndex(std::string_view name) const { return parameterIndex(AnimParam::hash(name)); }
  int layerIndex(std::string_view name) const;

  // Logs that code asked for a parameter this controller lacks (once per name).
  void warnUnknownParameter(const AnimParam& p) const;

  // Loads a controller by resource path (cached): "Animations/SCAR-L/Player_SCARL" reads
  // assets/animations/SCAR-L/Player_SCARL.controller.json unless assets/animations/index.json maps
  // the path to another file; a path ending in ".json" is a file under assets/animations. A
  // controller put in the resource cache under a path (Resources::put) is found there first.
  static std::shared_ptr<const AnimatorController> load(const std::string& path);
};

// Compact inline controllers:
//   auto c = ControllerBuilder("zombie")
//       .floatParam("Speed").trigger("Attack")
//       .layer("Base").state("Walk", walk, 1, "Speed").state("Bite", bite)
//       .anyTransition("Bite").when("Attack").duration(0.1f)
//       .transition("Bite", "Walk").exitTime(1).duration(0.2f)
//       .build();
class ControllerBuilder {
 public:
  explicit ControllerBuilder(std::string name = "");
  ControllerBuilder& floatParam(std::string name, float def = 0);
  ControllerBuilder& intParam(std::string name, int def = 0);
  ControllerBuilder& boolParam(std::string name, bool def = false);
  ControllerBuilder& trigger(std::string name);
  ControllerBuilder& writeDefaults(bool on = true);
  // Following states and transitions go to this layer.
  ControllerBuilder& layer(std::string name, float weight = 1);
  ControllerBuilder& state(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1,
                           std::string speedParameter = "");
  ControllerBuilder& defaultState(std::string name);
  // Following condition and timing calls apply to this transition.
  ControllerBuilder& transition(std::string from, std::string to);
  ControllerBuilder& anyTransition(std::string to, bool canTransitionToSelf = false);
  // "Speed > 0.1", "Speed < 0.1", "Weapon == 2", "Weapon != 2", "Dead", "!Dead", "Attack" (trigger).
  ControllerBuilder& when(std::string_view condition);
  ControllerBuilder& when(std::string parameter, ConditionMode mode, float threshold = 0);
  ControllerBuilder& exitTime(float normalized);
  ControllerBuilder& duration(float seconds);
  ControllerBuilder& offset(float normalized);
  std::shared_ptr<AnimatorController> build();

 private:
  AnimatorLayer& currentLayer();
  StateTransition* lastTransition();
  int lastTransition_ = -1;  // index in the current layer; indices survive the vector growing
  std::shared_ptr<AnimatorController> c_;
};

// Parses a condition written as text (see ControllerBuilder::when); false when it cannot.
bool parseCondition(std::string_view text, TransitionCondition& out);

}  // namespace eng
