// Clip events call methods by name on the animator's object, once per pass, through the frame.
#include <gtest/gtest.h>

#include <cmath>

#include "rig.h"

using namespace eng;
using animtest::Recorder;
using animtest::Rig;

// Runs whole engine frames and counts the calls that clip events make on the components of the
// animator's object. Most cases follow one path: a controller is built and set, frames of 1/60 s
// advance it, and the Recorder's counts are compared with the passes that fit in that time. The
// later cases cover when the animation pass runs within a frame, and what holds a clip still: a
// non-finite speed, a disabled animator, an inactive object or a zero time scale.
TEST(AnimationEvents, OncePerPassOfALoopingState) {
  Rig rig;
  auto walk = ClipBuilder("walk", 0.5f).loop().rotation("Hip", {{0, 0}}).event(0.25f, "Step").build();
  rig.animator->setController(ControllerBuilder("walker").layer("Base").state("Walk", walk).build());
  rig.frames(60);  // 1 s: two passes
  // The event sits at 0.25 of a 0.5 s loop, so one second crosses it at 0.25 s and 0.75 s. The
  // next 30 frames add the crossing at 1.25 s.
  EXPECT_EQ(rig.recorder->count("Step"), 2);
  rig.frames(30);
  EXPECT_EQ(rig.recorder->count("Step"), 3);
}

TEST(AnimationEvents, OncePerPassBackwardsAndAtBothEnds) {
  Rig rig;
  auto walk = ClipBuilder("walk", 0.5f).loop()
                  .rotation("Hip", {{0, 0}})
                  .event(0, "Start").event(0.25f, "Step").event(0.5f, "End")
                  .build();
  // The last argument names the parameter that drives the state's speed, so a default of -1 plays
  // the clip backwards from its first frame.
  rig.animator->setController(ControllerBuilder("c").floatParam("Speed", -1)
                                  .layer("Base").state("Walk", walk, 1, "Speed").build());
  // Backwards the state starts at the clip's end: that end fires as it starts, then each pass
  // crosses the step, then the start and (wrapping) the end again.
  rig.frames(60);
  // Step is crossed at 0.25 s and 0.75 s. Start and End fire together at each wrap, at 0.5 s and 1
  // s, and End has one more call from the start of the state.
  EXPECT_EQ(rig.recorder->count("Step"), 2);
  EXPECT_EQ(rig.recorder->count("Start"), 2);
  EXPECT_EQ(rig.recorder->count("End"), 3);
  // A further 15 frames reach 1.25 s, half way through the third pass, so Step gains a call and
  // End does not.
  rig.frames(15);
  EXPECT_EQ(rig.recorder->count("Step"), 3);
  EXPECT_EQ(rig.recorder->count("End"), 3);
}

TEST(AnimationEvents, EventsCarryTheirArgumentAndReachEveryComponent) {
  Rig rig;
  auto* second = rig.root->addComponent<Recorder>();
  second->setEnabled(false);  // disabled components hear events too
  auto clip = ClipBuilder("c", 1).event(0.1f, "Say", std::string("reload")).event(0.2f, "Say", 3).build();
  rig.animator->setController(ControllerBuilder("c").layer("Base").state("A", clip).build());
  rig.frames(30);
  // Half a second covers both events at 0.1 and 0.2. The check is fatal because the next lines
  // index args.
  ASSERT_EQ(rig.recorder->args.size(), 2u);
  EXPECT_EQ(std::get<std::string>(rig.recorder->args[0]), "reload");
  // std::get throws when the variant holds another type, so this also proves the integer was not
  // turned into a float or a string.
  EXPECT_EQ(std::get<int>(rig.recorder->args[1]), 3);
  EXPECT_EQ(second->count("Say"), 2);
}

TEST(AnimationEvents, ALayerWithNoWeightStaysSilent) {
  Rig rig;
  auto reload = ClipBuilder("reload", 0.5f).loop().event(0.25f, "ReloadCheck").build();
  rig.animator->setController(
      ControllerBuilder("c").layer("Base").state("Idle", nullptr).layer("Upper", 0).state("Reload", reload).build());
  // Two full passes of the 0.5 s loop go by at weight 0, so the silence is not for want of time.
  rig.frames(60);
  EXPECT_EQ(rig.recorder->count("ReloadCheck"), 0);
  rig.animator->setLayerWeight(1, 1);
  // Thirty frames are exactly one loop, which crosses the event once wherever in the clip the
  // layer stands when its weight is raised.
  rig.frames(30);
  EXPECT_EQ(rig.recorder->count("ReloadCheck"), 1);
}

TEST(AnimationEvents, AHandlerMaySwapTheControllerMidPass) {
  Rig rig;
  auto a = ClipBuilder("a", 0.5f).event(0.1f, "Hit").event(0.2f, "Step").build();
  auto other = ControllerBuilder("other").layer("Base").state("B", nullptr).build();
  rig.animator->setController(ControllerBuilder("first").layer("Base").state("A", a).build());
  struct Swapper : Component {
    std::shared_ptr<AnimatorController> to;
    void onCreate() override {
      // The handler replaces the controller while the events of the same step are still being
      // delivered, which would break delivery that relied on the old controller staying in place.
      expose("Hit", [this] { object()->getComponent<Animator>()->setController(to); });
    }
  };
  // The exposed lambda reads the member when Hit fires, so setting it after addComponent is early
  // enough.
  rig.root->addComponent<Swapper>()->to = other;
  rig.engine.frame(0.3);  // both events in one step
  EXPECT_EQ(rig.animator->controller(), other);
  EXPECT_EQ(rig.recorder->count("Hit"), 1);
  EXPECT_EQ(rig.recorder->count("Step"), 1) << "what the step crossed is still delivered";
}

// A speed worked out from a NaN (a zero-length vector normalised) must not stall the frame: the
// looping clip's passes never ended before. The state holds where it is and plays on once the
// speed is a number again.
TEST(AnimationEvents, ANonFiniteSpeedHoldsTheClip) {
  for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
    SCOPED_TRACE(bad);
    Rig rig;
    auto walk = ClipBuilder("walk", 0.5f).loop().rotation("Hip", {{0, 0}, {0.5f, 90}}).event(0.25f, "Step").build();
    rig.animator->setController(ControllerBuilder("c").floatParam("Speed", 1)
                                    .layer("Base").state("Walk", walk, 1, "Speed").build());
    rig.frames(6);
    // Six frames reach about 0.1 s, short of the event at 0.25, so a Step counted while the speed
    // is bad would mean that time had moved.
    const float held = rig.animator->currentStateInfo().time;
    rig.animator->setFloat("Speed", bad);
    rig.frames(30);
    EXPECT_EQ(rig.animator->currentStateInfo().time, held);
    EXPECT_TRUE(std::isfinite(rig.hipAngle()));
    EXPECT_EQ(rig.recorder->count("Step"), 0);
    rig.animator->setFloat("Speed", 1);
    // Fifteen more frames go from about 0.1 s to 0.35 s, past the event once and short of the
    // loop's end.
    rig.frames(15);
    EXPECT_EQ(rig.recorder->count("Step"), 1);
  }
}

TEST(AnimationPass, OnlyEnabledAnimatorsOnActiveObjectsAdvance) {
  Rig rig;
  auto walk = ClipBuilder("walk", 1).loop().rotation("Hip", {{0, 0}, {1, 100}}).build();
  rig.animator->setController(ControllerBuilder("c").layer("Base").state("Walk", walk).build());
  rig.frames(6);
  const float t0 = rig.animator->currentStateInfo().time;
  EXPECT_NEAR(t0, 0.1f, 1e-4);
  rig.animator->setEnabled(false);
  rig.frames(6);
  // Exact equality is meant here: a paused animator must leave the time untouched, not merely
  // close.
  EXPECT_EQ(rig.animator->currentStateInfo().time, t0);
  rig.animator->setEnabled(true);
  rig.root->setActive(false);
  rig.frames(6);
  EXPECT_EQ(rig.animator->currentStateInfo().time, t0);
  rig.root->setActive(true);
  rig.frames(6);
  // Of the 24 frames run, just the first 6 and the last 6 count, giving 12/60 = 0.2 s. The time
  // spent paused is not caught up afterwards.
  EXPECT_NEAR(rig.animator->currentStateInfo().time, 0.2f, 1e-4);
}

TEST(AnimationPass, RunsAfterUpdateAndBeforeLateUpdate) {
  // A behaviour that sets a trigger in its update sees the new state in its after-frame call.
  struct Driver : Component {
    Animator* anim = nullptr;
    bool seen = false;
    void update() override { anim->setTrigger("Attack"); }
    void lateUpdate() override { seen = anim->currentStateInfo().isName("Bite"); }
  };
  Rig rig;
  rig.animator->setController(ControllerBuilder("c").trigger("Attack")
                                  .layer("Base").state("Idle", nullptr).state("Bite", nullptr)
                                  .transition("Idle", "Bite").when("Attack").build());
  auto* d = rig.root->addComponent<Driver>();
  d->anim = rig.animator;
  // One frame is enough to tell the order: if the pass ran before update, or after lateUpdate, the
  // state seen would still be Idle.
  rig.frames(1);
  EXPECT_TRUE(d->seen);
}

TEST(AnimationPass, UnscaledPlayersIgnoreTheTimeScale) {
  Rig rig;
  auto fade = ClipBuilder("fade", 10).alpha("", {{0, 0}, {10, 1}}).build();
  auto* player = rig.head->addComponent<SimpleAnimation>();
  player->addClip(fade);
  player->unscaledTime = true;
  auto walk = ClipBuilder("walk", 10).rotation("Hip", {{0, 0}, {10, 100}}).build();
  rig.animator->setController(ControllerBuilder("c").layer("Base").state("A", walk).build());
  // A zero scale stops scaled time altogether, so the animator stays at exactly 0 while the
  // unscaled player gains 60/60 = 1 s. Both clips last 10 s, so neither reaches its end.
  rig.engine.time().timeScale = 0;
  player->play("fade");
  rig.frames(60);
  EXPECT_NEAR(player->time(), 1, 1e-3);
  EXPECT_EQ(rig.animator->currentStateInfo().time, 0);
}
