#pragma once
// Plays a controller on its object: keeps the parameter values, runs each layer's state machine,
// blends the layers (each over the ones below it, by its weight, for what it keys) and writes the
// pose to the descendants the clips name. Clip events call methods by name on this object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_pose.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator_controller.h"

namespace eng {

// A snapshot; name points into the controller and is valid while that controller lives.
struct AnimatorStateInfo {
  std::string_view name;     // empty when there is no state
  float normalizedTime = 0;  // progress through the state: 1 = one full pass, in either direction
  float time = 0;            // position in the clip, seconds
  float length = 0;          // clip length, seconds
  bool loop = false;
  bool isName(std::string_view n) const { return name == n; }
};

class Animator : public AnimationPlayer {
 public:
  // Multiplies every state's speed.
  float speed = 1;

  // Setting the controller that is already set does nothing. A new controller starts every layer
  // in its default state; float, int and bool values carry over to parameters of the same name
  // and type, triggers do not.
  void setController(std::shared_ptr<const AnimatorController> controller);
  void setController(std::shared_ptr<AnimatorController> controller) {
    setController(std::shared_ptr<const AnimatorController>(std::move(controller)));
  }
  void setController(const char* path) { setController(std::string(path)); }
  void setController(std::nullptr_t) { setController(std::shared_ptr<const AnimatorController>()); }
  // By resource path (cached). A path that does not load keeps the current controller; asking
  // again for the path last asked for does nothing, so this is cheap to call every frame.
  void setController(const std::string& path);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters. Names the controller does not have are ignored (logged once per name).
  void setFloat(const AnimParam& p, float v);
  float getFloat(const AnimParam& p) const;
  void setInteger(const AnimParam& p, int v);
  int getInteger(const AnimParam& p) const;
  void setBool(const AnimParam& p, bool v);
  bool getBool(const AnimParam& p) const;
  // Stays set until a transition that uses it fires, or it is reset.
  void setTrigger(const AnimParam& p);
  void resetTrigger(const AnimParam& p);
  bool hasParameter(const AnimParam& p) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int layerIndex(std::string_view name) const;
  // Weights outside 0..1 blend as the nearer end; the value set is kept as given.
  void setLayerWeight(int layer, float weight);
  float getLayerWeight(int layer) const;

  // Jumps to a state now (no cross-fade); layer -1: the first layer that has the state.
  void play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void crossFade(std::string_view state, float seconds, int layer = -1);

  AnimatorStateInfo currentStateInfo(int layer = 0) const;
  AnimatorStateInfo nextStateInfo(int layer = 0) const;  // during a cross-fade
  bool isInTransition(int layer = 0) const;

  // Looks the animated descendants up again (after the hierarchy below changed). Otherwise they
  // are looked up once per controller, before its first pose.
  void rebind();

  // Advances by dt seconds (before `speed`) and writes the pose; the animation pass calls it.
  void advance(float dt) override;

 private:
  struct Playback {
    int state = -1;
    float time = 0;     // clip seconds
    double played = 0;  // passes since the state was entered
    double prevPlayed = 0;
    bool fresh = true;  // nothing advanced yet: events at the start time still fire
    uint32_t cursors = 0;  // the state's first key cursor in cursors_
  };
  struct LayerRun {
    float weight = 1;
    Playback cur;
    Playback next;  // the cross-fade destination when fading
    float fadeElapsed = 0, fadeDuration = 0;
    bool fading = false;
  };
  // What the pose passes touch for every slot each frame, kept to one cache line (and aligned
  // to one, not straddling two) so a crowd's slots stay in cache.
  struct alignas(64) Slot {
    void* target = nullptr;               // Transform, Object or field (anim::rawTarget)
    const Tracked::Life* life = nullptr;  // held by the binding; a dead one when unbound
    ClipProperty property = ClipProperty::Rotation;
    uint8_t mask = 0;
    uint32_t accMark = 0, layerMark = 0, nextMark = 0;
    Vec4 acc{0.0f}, layer{0.0f};
  };
  // The rest of a slot: read when a blend reaches below every layer, for sprites, and on rebinding.
  struct SlotBinding {
    anim::BoundTarget target;
    Vec4 rest{0.0f};
    std::string restSprite;
    const std::string* accSprite = nullptr;
    const std::string* layerSprite = nullptr;
  };

  void assign(std::shared_ptr<const AnimatorController> controller);
  int param(const AnimParam& p) const;
  Vec4 baseOf(size_t slot) const;
  const std::string* baseSpriteOf(size_t slot) const;
  float effectiveSpeed(const AnimatorState& s) const;
  void enter(LayerRun& run, Playback& pb, int layer, int state, float normalizedTime);
  void advancePlayback(LayerRun& run, Playback& pb, int layer, float dt, bool collectEvents);
  bool conditionsHold(const StateTransition& t) const;
  bool exitTimeReached(const StateTransition& t, const Playback& pb, const AnimatorState& s) const;
  void checkTransitions(int layer);
  void startTransition(int layer, const StateTransition& t);
  void stepLayer(int layer, float dt);
  void bindSlots();
  void evaluate();
  // Where a state's sampled values go: the layer's pose, the cross-fade's destination over it,
  // or (a layer at full weight, not fading) straight over what lies below.
  enum class Into : uint8_t { Layer, Next, Over };
  void sampleInto(const Playback& pb, int layer, Into into, float fade);
  void dispatchEvents();

  std::shared_ptr<const AnimatorController> controller_;
  std::string requestedPath_;
  bool pathTried_ = false;
  std::vector<float> values_;  // per parameter
  std::vector<LayerRun> layers_;
  std::vector<Slot> slots_;
  std::vector<SlotBinding> bindings_;  // per slot
  // Where each state's curves keep their key cursors: stateCursors_[layerStates_[layer] + state].
  std::vector<uint32_t> cursors_, stateCursors_, layerStates_;
  bool bound_ = false;
  uint32_t accStamp_ = 0, layerStamp_ = 0;
  std::vector<const ClipEvent*> events_;
};

}  // namespace eng
