#pragma once
// A clip player: holds named clips and plays one at a time on its object, writing what the clip
// keys and firing its events, with no state machine and no blending. Asking for the clip that is
// already playing does not restart it (a Hold clip counts as playing once it reached its end).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_pose.h"
#include "engine/animation/animation_system.h"

namespace eng {

class SimpleAnimation : public AnimationPlayer {
 public:
  float speed = 1;
  // Played on the first frame when set (the first clip added unless another is named).
  bool playAutomatically = false;
  std::string defaultClip;

  // Under its own name unless another is given; a clip of the same name is replaced.
  void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = "");
  // A clip file under assets/animations (cached).
  bool addClip(const std::string& path, std::string name);
  bool hasClip(std::string_view name) const;

  // Starts the clip from its beginning unless it is the one playing; false when there is no such clip.
  bool play(std::string_view name);
  bool play();
  // Stops where it is; the pose written so far stays.
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(std::string_view name) const;
  // The clip playing (or last played), empty when none.
  std::string_view currentClip() const;
  float time() const { return time_; }
  // Looks the clips' targets up again (after the hierarchy below changed).
  void rebind();

  void onStart() override;
  void advance(float dt) override;

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::vector<anim::BoundTarget> targets;  // one per curve
    bool bound = false;
  };
  int find(std::string_view name) const;
  void bindEntry(Entry& e);
  void pose(Entry& e);

  std::vector<Entry> clips_;
  int playing_ = -1;
  int last_ = -1;
  float time_ = 0;
  bool fresh_ = false;
  std::vector<const ClipEvent*> events_;
};

}  // namespace eng
