// Clip sampling and the event crossing rule shared by the animator and the clip player.
#include <gtest/gtest.h>

#include "engine/animation/animation_pose.h"
#include "rig.h"

using namespace eng;

// Pins down how a curve is sampled between and beyond its keys, and which events anim::advance
// reports when it moves a clip time by a signed step. The crossed() helper joins the reported
// method names into one string, so a table row checks which events fire, how often and in what
// order, along with the time reached. The last case bounds the work when a step is vastly longer
// than the loop.
TEST(ClipCurve, LinearAndSteppedKeys) {
  auto clip = ClipBuilder("c").rotation("A", {{0, 0}, {1, 10, true}, {2, 30}}).build();
  const ClipCurve& c = clip->curves[0];
  // The true on the middle key makes it stepped: 10 holds from 1 until just before 2, so 1.99
  // still reads 10, while 0.5 is half way from 0 to 10. Times before the first key or after the
  // last take that key's value.
  struct Case {
    float t, z;
  } cases[] = {{-1, 0}, {0, 0}, {0.5f, 5}, {1, 10}, {1.5f, 10}, {1.99f, 10}, {2, 30}, {5, 30}};
  for (auto& k : cases) EXPECT_FLOAT_EQ(c.sample(k.t).z, k.z) << "t=" << k.t;
  EXPECT_FLOAT_EQ(clip->length, 2) << "length comes from the last key when not given";
}

TEST(ClipCurve, SpriteAndActiveNeverInterpolate) {
  auto clip = ClipBuilder("c").sprite("H", {{0, "a"}, {1, "b"}}).active("M", {{0, true}, {1, false}}).build();
  // A sprite curve's sample carries an index into clip->strings in x, not a value to blend, hence
  // the cast. At 0.9 the first key still holds.
  EXPECT_EQ(clip->strings[static_cast<size_t>(clip->curves[0].sample(0.9f).x)], "a");
  EXPECT_EQ(clip->strings[static_cast<size_t>(clip->curves[0].sample(1.0f).x)], "b");
  EXPECT_FLOAT_EQ(clip->curves[1].sample(0.9f).x, 1);
}

namespace {
std::string crossed(const AnimationClip& clip, float t, float d, bool fresh, float* after = nullptr) {
  std::vector<const ClipEvent*> out;
  float r = anim::advance(clip, t, d, fresh, &out);
  if (after) *after = r;
  std::string s;
  for (auto* e : out) s += e->method + " ";
  return s;
}
}  // namespace

TEST(ClipEvents, CrossingsTable) {
  auto once = ClipBuilder("once", 1).event(0, "A").event(0.5f, "B").event(1, "C").build();
  auto loop = ClipBuilder("loop", 1).loop().event(0, "A").event(0.5f, "B").event(1, "C").build();
  // An event at the starting time fires just when fresh is set, and one at the landing time fires
  // on arrival. Moving 2 from 0.25 round a loop of length 1 meets B, C and A twice and ends at
  // 0.25 again.
  struct Case {
    const char* what;
    const AnimationClip* clip;
    float t, d;
    bool fresh;
    const char* expect;
    float after;
  } cases[] = {
      {"fresh start fires the event at the start", once.get(), 0, 0.1f, true, "A ", 0.1f},
      {"later steps do not fire it again", once.get(), 0.1f, 0.1f, false, "", 0.2f},
      {"landing exactly on an event fires it", once.get(), 0.4f, 0.1f, false, "B ", 0.5f},
      {"starting on it does not fire it again", once.get(), 0.5f, 0.1f, false, "", 0.6f},
      {"a clip that plays once stops at its end", once.get(), 0.9f, 0.5f, false, "C ", 1},
      {"and fires nothing more there", once.get(), 1, 0.5f, false, "", 1},
      {"backwards crosses in reverse order", once.get(), 1, -0.75f, false, "B ", 0.25f},
      {"backwards from the end, fresh, fires the end event", once.get(), 1, -0.1f, true, "C ", 0.9f},
      {"backwards to the start", once.get(), 0.25f, -1, false, "A ", 0},
      {"a loop wrapping fires the end, then the start", loop.get(), 0.9f, 0.2f, false, "C A ", 0.1f},
      {"reaching the end exactly counts as the wrap", loop.get(), 0.9f, 0.1f, false, "C A ", 0},
      {"so the next step does not fire the start again", loop.get(), 0, 0.1f, false, "", 0.1f},
      {"two passes in one step fire each event twice", loop.get(), 0.25f, 2, false, "B C A B C A ", 0.25f},
      {"a loop backwards wraps through the start", loop.get(), 0.1f, -0.2f, false, "A C ", 0.9f},
  };
  for (auto& c : cases) {
    float after = -1;
    EXPECT_EQ(crossed(*c.clip, c.t, c.d, c.fresh, &after), c.expect) << c.what;
    // Wrapped times pick up float rounding, as 0.9 + 0.2 - 1 does, so the time is compared with a
    // tolerance while the event string must match exactly.
    EXPECT_NEAR(after, c.after, 1e-5) << c.what;
  }
}

TEST(ClipEvents, TinyLoopUnderHugeStepIsBounded) {
  auto loop = ClipBuilder("tick", 0.001f).loop().event(0.0005f, "B").build();
  std::vector<const ClipEvent*> out;
  float t = anim::advance(*loop, 0, 10, false, &out);
  // A step of 10 over a loop of 0.001 spans about 10000 passes with one event in each, so the
  // limit of 10 shows that the passes reported per step are capped. The time must still land
  // inside the clip.
  EXPECT_LE(out.size(), 10u);
  EXPECT_GE(t, 0);
  EXPECT_LE(t, 0.001f);
}
