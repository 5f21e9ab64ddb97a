// Transitions, triggers, exit times, cross-fades and state speeds.
#include <gtest/gtest.h>

#include "rig.h"

using namespace eng;
using animtest::Rig;

namespace {

// Each state poses the hip at its own angle, so the pose tells which state plays.
std::shared_ptr<const AnimationClip> pose(const char* name, float angle, float length = 1, bool loop = true) {
  ClipBuilder b(name, length);
  // Equal keys at both ends hold one angle throughout, yet the clip keeps a length that exit times
  // and normalized time can be measured against.
  b.rotation("Hip", {{0, angle}, {length, angle}});
  if (loop) b.loop();
  return b.build();
}

constexpr float kDt = 1.0f / 60.0f;

}  // namespace

TEST(Transitions, FireOnTheirConditions) {
  struct Case {
    const char* condition;
    const char* param;
    ParamType type;
    // Floats carry the values for every parameter type: the int rows are cast and the bool rows
    // compared with 0. The Speed rows use the threshold itself as the first value, so 0.5 must
    // satisfy neither "> 0.5" nor "< 0.5".
    float before, after;  // value that must not fire, then one that must
  } cases[] = {
      {"Speed > 0.5", "Speed", ParamType::Float, 0.5f, 0.6f},
      {"Speed < 0.5", "Speed", ParamType::Float, 0.5f, 0.4f},
      {"Dead", "Dead", ParamType::Bool, 0, 1},
      {"!Dead", "Dead", ParamType::Bool, 1, 0},
      {"Weapon == 2", "Weapon", ParamType::Int, 1, 2},
      {"Weapon != 2", "Weapon", ParamType::Int, 2, 3},
      {"Attack", "Attack", ParamType::Trigger, 0, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.condition);
    Rig rig;
    ControllerBuilder b("t");
    switch (c.type) {
      case ParamType::Float: b.floatParam(c.param, c.before); break;
      case ParamType::Int: b.intParam(c.param, static_cast<int>(c.before)); break;
      case ParamType::Bool: b.boolParam(c.param, c.before != 0); break;
      // A trigger is declared without a starting value, so `before` plays no part in this row.
      case ParamType::Trigger: b.trigger(c.param); break;
    }
    auto ctrl = b.layer("Base").state("Idle", pose("idle", 0)).state("Other", pose("other", 40))
                    .transition("Idle", "Other").when(c.condition).build();
    rig.animator->setController(ctrl);
    // Two steps with the first value in place show that the transition stays quiet on later frames
    // too, not just on the one that starts the controller.
    rig.animator->advance(kDt);
    rig.animator->advance(kDt);
    EXPECT_TRUE(rig.animator->currentStateInfo().isName("Idle"));
    switch (c.type) {
      case ParamType::Float: rig.animator->setFloat(c.param, c.after); break;
      case ParamType::Int: rig.animator->setInteger(c.param, static_cast<int>(c.after)); break;
      case ParamType::Bool: rig.animator->setBool(c.param, c.after != 0); break;
      case ParamType::Trigger: rig.animator->setTrigger(c.param); break;
    }
    rig.animator->advance(kDt);
    EXPECT_TRUE(rig.animator->currentStateInfo().isName("Other"));
    rig.animator->advance(kDt);
    EXPECT_NEAR(rig.hipAngle(), 40, 1e-3) << "the new state's clip poses the hip";
  }
}

TEST(Transitions, TriggerIsConsumedOnceAndWaitsUntilUsed) {
  Rig rig;
  // Idle -> Bite and Bite -> Idle both listen to the same trigger: one set moves only one step.
  auto ctrl = ControllerBuilder("zombie")
                  .trigger("Attack").boolParam("Ready")
                  .layer("Base").state("Idle", pose("idle", 0)).state("Bite", pose("bite", 30))
                  .transition("Idle", "Bite").when("Attack").when("Ready")
                  .transition("Bite", "Idle").when("Attack")
                  .build();
  rig.animator->setController(ctrl);
  rig.animator->setTrigger("Attack");
  // Ready was declared without a value and reads as false here. Both conditions of Idle -> Bite
  // must hold together, so Attack alone does not move the machine.
  rig.animator->advance(kDt);
  EXPECT_TRUE(rig.animator->currentStateInfo().isName("Idle")) << "the other condition holds it back";
  EXPECT_TRUE(rig.animator->getBool("Attack")) << "an unused trigger stays set";

  rig.animator->setBool("Ready", true);
  rig.animator->advance(kDt);
  EXPECT_TRUE(rig.animator->currentStateInfo().isName("Bite"));
  EXPECT_FALSE(rig.animator->getBool("Attack")) << "consumed by the transition that used it";
  // Bite -> Idle needs nothing but Attack. Were the trigger still set after the first transition,
  // one of these steps would lead back to Idle.
  for (int i = 0; i < 10; ++i) rig.animator->advance(kDt);
  EXPECT_TRUE(rig.animator->currentStateInfo().isName("Bite")) << "one trigger, one transition";

  rig.animator->setTrigger("Attack");
  // Set and reset both happen between two steps, so the machine never evaluates its transitions
  // while the trigger is up.
  rig.animator->resetTrigger("Attack");
  rig.animator->advance(kDt);
  EXPECT_TRUE(rig.animator->currentStateInfo().isName("Bite")) << "a reset trigger fires nothing";
}

TEST(Transitions, AnyStateDoesNotRestartItsTargetUnlessAsked) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "to self" : "not to self");
    Rig rig;
    auto ctrl = ControllerBuilder("c").boolParam("Dead")
                    .layer("Base").state("Idle", pose("idle", 0)).state("Dead", pose("dead", 90, 1, false))
                    .anyTransition("Dead", toSelf).when("Dead")
                    .build();
    rig.animator->setController(ctrl);
    // The flag stays true for the whole run, so the any-state condition holds on every step, also
    // while Dead itself is playing. Only toSelf decides whether Dead is then entered again.
    rig.animator->setBool("Dead", true);
    // Without toSelf the first step enters Dead and the other 29 play it, which gives 29/60 =
    // 0.483 of its 1 s clip. With toSelf each step enters it anew and its time stays near 0.
    for (int i = 0; i < 30; ++i) rig.animator->advance(kDt);
    EXPECT_TRUE(rig.animator->currentStateInfo().isName("Dead"));
    if (toSelf)
      EXPECT_LT(rig.animator->currentStateInfo().normalizedTime, 0.05f) << "restarted every frame";
    else
      EXPECT_NEAR(rig.animator->currentStateInfo().normalizedTime, 29 * kDt, 1e-3) << "entered after frame 1";
  }
}

TEST(Transitions, ExitTimeOnceAndPerLoop) {
  // A shot (once, 0.5 s) returns to idle at its end; a walk loop (1 s) leaves at 0.5 of any pass
  // once its condition holds.
  Rig rig;
  auto ctrl = ControllerBuilder("c").trigger("Shoot").boolParam("Stop")
                  .layer("Base").state("Walk", pose("walk", 0)).state("Shoot", pose("shoot", 20, 0.5f, false))
                  .state("Idle", pose("idle", 45))
                  .transition("Walk", "Shoot").when("Shoot")
                  .transition("Shoot", "Walk").exitTime(1)
                  .transition("Walk", "Idle").when("Stop").exitTime(0.5f)
                  .build();
  rig.animator->setController(ctrl);
  rig.animator->setTrigger("Shoot");
  // This step takes the transition and leaves Shoot at its start, so the count below begins at
  // time 0.
  rig.animator->advance(kDt);
  ASSERT_TRUE(rig.animator->currentStateInfo().isName("Shoot"));
  int frames = 0;
  // Shoot has no condition on its way out, just exit time 1: 30 steps of 1/60 s are 0.5 s, the
  // whole clip. The limit of 100 ends the loop if the state is never left.
  while (rig.animator->currentStateInfo().isName("Shoot") && frames < 100) {
    rig.animator->advance(kDt);
    ++frames;
  }
  EXPECT_EQ(frames, 30) << "left when its 0.5 s had played";

  // Into the walk's first pass; the condition comes true after 0.5 of it, so it waits a pass.
  for (int i = 0; i < 40; ++i) rig.animator->advance(kDt);
  // The walk now stands at 40/60 = 0.667 of its first pass, beyond the exit point of 0.5. The next
  // exit point is at 1.5 passes, 90 steps after the walk began, so about 50 are left.
  rig.animator->setBool("Stop", true);
  frames = 0;
  while (rig.animator->currentStateInfo().isName("Walk") && frames < 200) {
    rig.animator->advance(kDt);
    ++frames;
  }
  // One frame of slack is allowed because summed steps of 1/60 can land just before or just after
  // the exit point.
  EXPECT_NEAR(frames, 50, 1) << "left at 1.5 passes";
}

TEST(Transitions, CrossFadeBlendsOverItsDuration) {
  Rig rig;
  auto ctrl = ControllerBuilder("c").boolParam("Go")
                  .layer("Base").state("A", pose("a", 0)).state("B", pose("b", 60))
                  .transition("A", "B").when("Go").duration(0.5f)
                  .build();
  rig.animator->setController(ctrl);
  rig.animator->advance(kDt);
  rig.animator->setBool("Go", true);
  // This step starts the fade. The 15 steps that follow are 0.25 s of its 0.5 s, so the hip should
  // be midway between 0 and 60.
  rig.animator->advance(kDt);
  EXPECT_TRUE(rig.animator->isInTransition());
  EXPECT_TRUE(rig.animator->nextStateInfo().isName("B"));
  for (int i = 0; i < 15; ++i) rig.animator->advance(kDt);
  EXPECT_NEAR(rig.hipAngle(), 30, 0.5f) << "half way through the fade";
  // Now 30 steps have run since the fade began, its full 0.5 s. B must have become the current
  // state and must pose the hip alone.
  for (int i = 0; i < 15; ++i) rig.animator->advance(kDt);
  EXPECT_FALSE(rig.animator->isInTransition());
  EXPECT_TRUE(rig.animator->currentStateInfo().isName("B"));
  EXPECT_NEAR(rig.hipAngle(), 60, 1e-3);
}

TEST(Transitions, CrossFadeOfAPropertyOnlyTheSourceKeysReturnsToRest) {
  Rig rig;
  // The thigh gets its own angle before the controller is set, so that 10 is the value it rests at
  // when no clip keys it.
  rig.thigh->transform().setLocalEulerAngles({0, 0, 10});
  auto a = ClipBuilder("a", 1).loop().rotation("Hip/Thigh", {{0, 50}}).rotation("Hip", {{0, 0}}).build();
  // This clip leaves the thigh unkeyed, so the fade has no target angle from B and must use the
  // resting one: half way is (50 + 10) / 2 = 30.
  auto b = ClipBuilder("b", 1).loop().rotation("Hip", {{0, 40}}).build();
  auto ctrl = ControllerBuilder("c").boolParam("Go")
                  .layer("Base").state("A", a).state("B", b)
                  .transition("A", "B").when("Go").duration(0.5f)
                  .build();
  rig.animator->setController(ctrl);
  rig.animator->advance(kDt);
  EXPECT_NEAR(rig.thighAngle(), 50, 1e-3);
  rig.animator->setBool("Go", true);
  rig.animator->advance(kDt);
  for (int i = 0; i < 15; ++i) rig.animator->advance(kDt);
  EXPECT_NEAR(rig.thighAngle(), 30, 0.5f) << "half way from 50 back to its bound 10";
  // 20 more steps make 35, past the 30 that the fade lasts. The thigh must keep its resting angle
  // afterwards and not stick at the last blended one.
  for (int i = 0; i < 20; ++i) rig.animator->advance(kDt);
  EXPECT_NEAR(rig.thighAngle(), 10, 1e-3) << "the last fade frame lands on the bound value";
}

TEST(StateSpeed, FloatParameterMultipliesAndNegativePlaysBackwards) {
  Rig rig;
  // The hip turns 100 degrees per second of clip time, so its angle shows the clip time directly:
  // 0.25 s reads as 25.
  auto walk = ClipBuilder("walk", 1).loop().rotation("Hip", {{0, 0}, {1, 100}}).build();
  auto ctrl = ControllerBuilder("c").floatParam("Speed", 1)
                  .layer("Base").state("Walk", walk, 0.5f, "Speed").build();
  rig.animator->setController(ctrl);
  rig.animator->setFloat("Speed", 2);
  for (int i = 0; i < 15; ++i) rig.animator->advance(kDt);  // 0.25 s x 0.5 x 2
  EXPECT_NEAR(rig.animator->currentStateInfo().time, 0.25f, 1e-4);
  EXPECT_NEAR(rig.hipAngle(), 25, 1e-2);
  // The new value acts on the state already playing, without entering it again: 0.5 x -2 runs the
  // clip at -1, from 0.25 s back to 0.15 s after 6 steps.
  rig.animator->setFloat("Speed", -2);
  for (int i = 0; i < 6; ++i) rig.animator->advance(kDt);  // 0.1 s back
  EXPECT_NEAR(rig.animator->currentStateInfo().time, 0.15f, 1e-4);
  for (int i = 0; i < 12; ++i) rig.animator->advance(kDt);  // 0.2 s back: wraps round to 0.95
  EXPECT_NEAR(rig.animator->currentStateInfo().time, 0.95f, 1e-4);
  // The state's speed and the parameter still give -1 here, so the clip stands still only if this
  // factor is applied as well.
  rig.animator->speed = 0;
  rig.animator->advance(kDt);
  EXPECT_NEAR(rig.animator->currentStateInfo().time, 0.95f, 1e-4) << "the animator's own speed multiplies too";
}

TEST(StateSpeed, NonLoopingClipBackwardsStartsFromItsEnd) {
  Rig rig;
  auto rise = ClipBuilder("rise", 1).rotation("Hip", {{0, 0}, {1, 90}}).build();
  auto ctrl = ControllerBuilder("c").layer("Base").state("Fall", rise, -1).build();
  rig.animator->setController(ctrl);
  // At speed -1 the clip begins at its end, 1 s, and this step brings it back to 0.75 s, where the
  // hip is at 0.75 x 90 = 67.5.
  rig.animator->advance(0.25f);
  EXPECT_NEAR(rig.hipAngle(), 67.5f, 1e-2);
  // Normalized time counts how much has been played, not the place in the clip: 0.25 here, while
  // the pose is taken at 0.75.
  EXPECT_NEAR(rig.animator->currentStateInfo().normalizedTime, 0.25f, 1e-4);
}

TEST(Parameters, UnknownNamesAreIgnoredWithOneLogLine) {
  Rig rig;
  rig.animator->setController(ControllerBuilder("c").floatParam("Speed").layer("Base").state("A", pose("a", 0)).build());
  // Capturing begins after the controller is set, so just the lines from the calls below are
  // collected.
  log::Capture cap;
  for (int i = 0; i < 5; ++i) {
    rig.animator->setFloat("Sped", 1);
    rig.animator->setTrigger("Sped");
  }
  // The read of the unknown name comes before the lines are counted, so it too must add none: ten
  // writes and this read share one line.
  EXPECT_EQ(rig.animator->getFloat("Sped"), 0);
  int lines = 0;
  for (auto& l : cap.lines()) lines += l.text.find("\"Sped\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(Parameters, ValuesCarryOverASwapButTriggersDoNot) {
  Rig rig;
  auto a = ControllerBuilder("a").floatParam("Speed").trigger("Shoot").boolParam("Dead")
               .layer("Base").state("A", pose("a", 0)).build();
  // Dead is a bool in the first controller and an int here. The name matches but the type does
  // not, so the stored true must not come over as 1.
  auto b = ControllerBuilder("b").floatParam("Speed").trigger("Shoot").intParam("Dead")
               .layer("Base").state("B", pose("b", 0)).build();
  rig.animator->setController(a);
  rig.animator->setFloat("Speed", 3);
  rig.animator->setTrigger("Shoot");
  rig.animator->setBool("Dead", true);
  rig.animator->setController(b);
  EXPECT_EQ(rig.animator->getFloat("Speed"), 3);
  EXPECT_FALSE(rig.animator->getBool("Shoot"));
  EXPECT_EQ(rig.animator->getInteger("Dead"), 0) << "a parameter of another type starts at its default";
}

TEST(Parameters, HashedConstantsAddressTheSameParameter) {
  Rig rig;
  rig.animator->setController(ControllerBuilder("c").floatParam("Speed").layer("Base").state("A", pose("a", 0)).build());
  // The constant is built at compile time, yet it must reach the same parameter as the plain
  // string used to read the value back.
  static constexpr AnimParam kSpeed{"Speed"};
  rig.animator->setFloat(kSpeed, 2.5f);
  EXPECT_EQ(rig.animator->getFloat("Speed"), 2.5f);
}

TEST(ControllerCompile, BadTransitionsAreDroppedWithALogLine) {
  // The capture has to exist before build is called, since the bad transitions are reported while
  // the controller is being built.
  log::Capture cap;
  // Four of the five transitions are dropped: one leads to an unknown state, one tests an
  // undeclared parameter, one has neither condition nor exit time, and the any-state one has an
  // exit time but no condition. The last one is kept.
  auto ctrl = ControllerBuilder("c").floatParam("Speed")
                  .layer("Base").state("A", nullptr).state("B", nullptr)
                  .transition("A", "Nowhere").when("Speed > 1")
                  .transition("A", "B").when("Speeed > 1")
                  .transition("A", "B")
                  .anyTransition("B").exitTime(0.5f)
                  .transition("A", "B").when("Speed > 1")
                  .build();
  ASSERT_EQ(ctrl->layers[0].transitions.size(), 1u);
  // The survivor must be listed under its source state as well as in the layer's own list.
  EXPECT_EQ(ctrl->layers[0].states[0].transitions.size(), 1u);
  EXPECT_EQ(cap.lines().size(), 4u);
}

TEST(ControllerCompile, ConditionText) {
  struct Case {
    const char* text;
    bool ok;
    const char* param;
    ConditionMode mode;
    float threshold;
  } cases[] = {
      {"Speed > 0.1", true, "Speed", ConditionMode::Greater, 0.1f},
      {"Speed<-1", true, "Speed", ConditionMode::Less, -1},
      {"Weapon == 3", true, "Weapon", ConditionMode::Equals, 3},
      {"Weapon != 3", true, "Weapon", ConditionMode::NotEqual, 3},
      {" !Dead ", true, "Dead", ConditionMode::False, 0},
      {"Near_Check", true, "Near_Check", ConditionMode::True, 0},
      {"Speed > fast", false, "", ConditionMode::True, 0},
      {"> 1", false, "", ConditionMode::True, 0},
      {"", false, "", ConditionMode::True, 0},
  };
  for (auto& c : cases) {
    TransitionCondition t;
    ASSERT_EQ(parseCondition(c.text, t), c.ok) << c.text;
    // Where the text is refused, the row's parameter, mode and threshold are mere fillers and are
    // not compared.
    if (!c.ok) continue;
    EXPECT_EQ(t.parameter, c.param) << c.text;
    EXPECT_EQ(t.mode, c.mode) << c.text;
    EXPECT_FLOAT_EQ(t.threshold, c.threshold) << c.text;
  }
}

TEST(Transitions, OffsetStartsPartWayAndCountsTowardsTheExitTime) {
  Rig rig;
  auto swing = ClipBuilder("swing", 1).rotation("Hip", {{0, 0}, {1, 100}}).build();
  auto ctrl = ControllerBuilder("c").trigger("Go")
                  .layer("Base").state("Idle", nullptr).state("Swing", swing)
                  .transition("Idle", "Swing").when("Go").offset(0.5f)
                  .transition("Swing", "Idle").exitTime(1)
                  .build();
  rig.animator->setController(ctrl);
  rig.animator->setTrigger("Go");
  // The step that takes the transition already poses the hip at the offset: half of the 1 s clip,
  // 50 of 100 degrees.
  rig.animator->advance(kDt);
  EXPECT_NEAR(rig.hipAngle(), 50, 1e-3);
  int frames = 0;
  // From 0.5 the clip needs 30 steps to reach exit time 1. If the exit time were counted from
  // entry without the offset, it would take 60.
  while (rig.animator->currentStateInfo().isName("Swing") && frames < 100) {
    rig.animator->advance(kDt);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
}
