#pragma once
// A blood stain left where blood met the scenery: a random look, size and angle, drawn in front of
// the scene (outside sprite masks) or tinted into the background, gone after ten seconds.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class Splat : public eng::Component {
 public:
  enum SplatLocation { Foreground = 0, Background = 1 };

  eng::Color backgroundTint{0.45f, 0.3f, 0.3f, 0.85f};
  float minSizeMod = 0.8f;
  float maxSizedMod = 1.5f;
  std::vector<std::string> sprites;
  SplatLocation splatLocation = Foreground;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  static constexpr float kLifetime = 10;
  static constexpr int kForegroundOrder = 3;
  static constexpr int kBackgroundOrder = 0;

  Splat();
  ~Splat() override;
  void onCreate() override;

  void Initialize(int location);
  void KillSpalt();

  // Splats in existence: the blood system stops stamping at its cap.
  static int liveCount() { return live_; }

 private:
  void SetSprite();
  void SetSize();
  void SetRotation();
  void SetLocationProperties();
  eng::Routine killLater();

  static inline int live_ = 0;
};

}  // namespace game
