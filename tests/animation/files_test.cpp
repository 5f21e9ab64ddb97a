// Controllers and clips as files under assets/animations, loaded by resource path and cached.
#include <gtest/gtest.h>

#include "rig.h"

using namespace eng;
using animtest::AssetDir;
using animtest::Rig;

namespace {

// Writes controller and clip JSON into a temporary asset root, loads it by resource path and
// checks the parsed result, the sharing through the cache and the playback. AssetDir has to exist
// before anything is loaded, since it switches the root and clears the cache, and it puts the root
// back when it goes. Most cases start from writeRifle, whose carbine derives from the rifle, so
// shared and overridden parts can be told apart. Broken input is judged by what is kept and by how
// many log lines appear.
constexpr float kDt = 1.0f / 60.0f;

const char* kIdle = R"({"wrap": "loop", "length": 1, "curves": [{"path": "Hip", "rotation": [[0, 5], [1, 5]]}]})";
// The hip turns 100 degrees a second, while the thigh's stepped key holds 0 until 0.25 and then
// jumps to 30, so the two angles test linear and stepped keys in a single pose.
const char* kReload = R"({
  "length": 0.5,
  "curves": [{"path": "Hip", "rotation": [[0, 0], [0.5, 50]]},
             {"path": "Hip/Thigh", "rotation": [[0, 0, "step"], [0.25, 30]]}],
  "events": [{"time": 0.25, "method": "ReloadCheck"}]
})";

// A rifle controller and a carbine that only swaps its reload clip.
void writeRifle(AssetDir& dir) {
  dir.write("soldier/clips/idle.clip.json", kIdle);
  dir.write("soldier/clips/rifle_reload.clip.json", kReload);
  dir.write("soldier/clips/carbine_reload.clip.json",
            R"({"length": 0.5, "curves": [{"path": "Hip", "rotation": [[0, 0], [0.5, 90]]}]})");
  // The parameters use each accepted form: a bare number, the word trigger, a bool, and an object
  // that spells out type and default. Base names its default state, while Upper leaves it out and
  // so starts in its first state, Empty.
  dir.write("soldier/rifle.controller.json", R"({
    "parameters": {"Speed": 0, "Reload": "trigger", "Dead": false, "Weapon": {"type": "int", "default": 2}},
    "clips": {"idle": "soldier/clips/idle.clip.json", "reload": "soldier/clips/rifle_reload.clip.json"},
    "layers": [
      {"name": "Base", "default": "Idle",
       "states": [{"name": "Idle", "clip": "idle"}, {"name": "Dead", "clip": null}],
       "transitions": [{"from": "*", "to": "Dead", "when": "Dead", "duration": 0.1}]},
      {"name": "Upper", "weight": 1,
       "states": [{"name": "Empty"}, {"name": "Reload", "clip": "reload", "speed": 1}],
       "transitions": [{"from": "Empty", "to": "Reload", "when": ["Reload"]},
                       {"from": "Reload", "to": "Empty", "exitTime": 1}]}
    ]
  })");
  // The file holds just the differences from its base. Clips are replaced by their alias, and a
  // state is addressed as layer/state, here to double the reload speed.
  dir.write("Carbine/Player_Carbine.controller.json", R"({
    "base": "soldier/rifle.controller.json",
    "clips": {"reload": "soldier/clips/carbine_reload.clip.json"},
    "states": {"Upper/Reload": {"speed": 2}}
  })");
}

}  // namespace

TEST(ControllerFiles, LoadByResourcePathAndCache) {
  AssetDir dir;
  writeRifle(dir);
  // The resource path drops to Carbine/Player_Carbine under the animations folder, and the
  // controller suffix is added by the loader.
  auto a = AnimatorController::load("Animations/Carbine/Player_Carbine");
  ASSERT_TRUE(a);
  // This compares shared pointers, so it holds only if the second load returns the very same
  // object.
  EXPECT_EQ(a, AnimatorController::load("Animations/Carbine/Player_Carbine")) << "cached by path";
  ASSERT_EQ(a->layers.size(), 2u);
  // The carbine file declares no parameters or layers, so these counts come from the base.
  EXPECT_EQ(a->parameters.size(), 4u);
  EXPECT_EQ(a->parameters[a->parameterIndex("Weapon")].type, ParamType::Int);
  EXPECT_EQ(a->parameters[a->parameterIndex("Weapon")].defaultValue, 2);
  EXPECT_EQ(a->parameters[a->parameterIndex("Speed")].type, ParamType::Float) << "a bare number is a float";
  EXPECT_EQ(a->layers[1].states[1].speed, 2);
}

TEST(ControllerFiles, ADerivedControllerSharesTheClipsItDoesNotOverride) {
  AssetDir dir;
  writeRifle(dir);
  auto rifle = AnimatorController::load("soldier/rifle.controller.json");
  auto carbine = AnimatorController::load("Animations/Carbine/Player_Carbine");
  ASSERT_TRUE(rifle && carbine);
  // Pointer equality again: deriving reuses the base's clip object instead of parsing the idle
  // file a second time.
  EXPECT_EQ(rifle->layers[0].states[0].clip, carbine->layers[0].states[0].clip) << "one idle clip in memory";
  EXPECT_NE(rifle->layers[1].states[1].clip, carbine->layers[1].states[1].clip);
  EXPECT_EQ(carbine->layers[1].states[1].clip->name, "carbine_reload");
  EXPECT_EQ(rifle->layers[1].states[1].speed, 1) << "the base is not changed by what derives from it";
}

TEST(ControllerFiles, AnIndexMapsGameResourcePathsToFiles) {
  AssetDir dir;
  writeRifle(dir);
  dir.write("controllers.json", R"({"Animations/SCAR-L/Player_SCARL": "soldier/rifle.controller.json"})");
  // No file bears this path, so the load can succeed only through the entry in controllers.json.
  auto scar = AnimatorController::load("Animations/SCAR-L/Player_SCARL");
  ASSERT_TRUE(scar);
  EXPECT_EQ(scar->layers[1].states[1].clip->name, "rifle_reload");
}

TEST(ControllerFiles, SwapByPathIsCachedAndTheSameControllerIsANoOp) {
  AssetDir dir;
  writeRifle(dir);
  Rig rig;
  rig.animator->setController("soldier/rifle.controller.json");
  auto first = rig.animator->controller();
  ASSERT_TRUE(first);
  rig.animator->setTrigger("Reload");
  // Six steps bring the reload to about 0.1 s of its 0.5 s, far enough in for a restart to show up
  // as a changed time.
  for (int i = 0; i < 6; ++i) rig.animator->advance(kDt);
  ASSERT_TRUE(rig.animator->currentStateInfo(1).isName("Reload"));
  const float t = rig.animator->currentStateInfo(1).time;

  // The soldier sets the same controller every frame while unarmed: nothing restarts.
  for (int i = 0; i < 3; ++i) rig.animator->setController("soldier/rifle.controller.json");
  // The overload that takes a controller pointer has to recognise the current one just as the path
  // overload does.
  rig.animator->setController(first);
  EXPECT_TRUE(rig.animator->currentStateInfo(1).isName("Reload"));
  EXPECT_EQ(rig.animator->currentStateInfo(1).time, t);

  // By now the rifle, its idle and its reload clip are cached, so the later difference counts just
  // what the carbine brings in.
  const size_t cached = Resources::cachedCount();
  rig.animator->setController("Animations/Carbine/Player_Carbine");
  rig.animator->setController("soldier/rifle.controller.json");
  EXPECT_EQ(rig.animator->controller(), first) << "swapping back finds the cached controller";
  rig.animator->setController("Animations/Carbine/Player_Carbine");
  EXPECT_EQ(Resources::cachedCount(), cached + 2) << "the carbine and its one new clip, loaded once";
  EXPECT_TRUE(rig.animator->currentStateInfo(1).isName("Empty")) << "a new controller starts at its defaults";
}

TEST(ControllerFiles, ClipFileKeysPoseAndEventsPlay) {
  AssetDir dir;
  writeRifle(dir);
  Rig rig;
  rig.animator->setController("soldier/rifle.controller.json");
  rig.animator->setTrigger("Reload");
  // This frame lets the trigger take Upper from Empty to Reload, so the 15 frames after it measure
  // time inside the reload.
  rig.frames(1);
  rig.frames(15);  // 0.25 s into the reload
  // Half way through, the hip is at 50 * 0.25 / 0.5 = 25. One frame is worth about 1.7 degrees, so
  // a tolerance of 0.5 still catches being a frame out. The idle clip's 5 is hidden because Upper
  // has weight 1.
  EXPECT_NEAR(rig.hipAngle(), 25, 0.5f);
  EXPECT_NEAR(rig.thighAngle(), 30, 1e-3);
  EXPECT_EQ(rig.recorder->count("ReloadCheck"), 1);
  // One more second is twice the clip's length, so the exit at normalised time 1 has been taken,
  // and a looping reload would have fired the event again.
  rig.frames(60);
  EXPECT_EQ(rig.recorder->count("ReloadCheck"), 1) << "the reload played once and went back to Empty";
  EXPECT_TRUE(rig.animator->currentStateInfo(1).isName("Empty"));
}

TEST(ControllerFiles, MissingOrBrokenFilesKeepTheCurrentControllerAndLogOnce) {
  AssetDir dir;
  writeRifle(dir);
  dir.write("Broken/Player_Broken.controller.json", R"({"layers": [ )");
  Rig rig;
  rig.animator->setController("soldier/rifle.controller.json");
  auto rifle = rig.animator->controller();
  // Capturing starts after the good controller is loaded, so the count covers just the two bad
  // paths.
  log::Capture cap;
  for (int i = 0; i < 3; ++i) {
    rig.animator->setController("Animations/Nope/Player_Nope");
    rig.animator->setController("Animations/Broken/Player_Broken");
  }
  EXPECT_EQ(rig.animator->controller(), rifle);
  // Three rounds over a missing file and a malformed one give six failed attempts but two errors,
  // one for each path.
  EXPECT_EQ(cap.countErrors(), 2);
  // A second animator shows that the failure is remembered by path and not by the animator that
  // asked.
  Rig other;
  other.animator->setController("Animations/Nope/Player_Nope");
  EXPECT_EQ(cap.countErrors(), 2) << "a path that failed is not reported again";
}

TEST(ControllerFiles, ABaseChainThatLoopsIsRefused) {
  AssetDir dir;
  dir.write("a.controller.json", R"({"base": "b.controller.json"})");
  dir.write("b.controller.json", R"({"base": "a.controller.json"})");
  log::Capture cap;
  // a needs b and b needs a again, so following the bases without noticing the repeat would not
  // end. The load gives back null and logs at least one error.
  EXPECT_FALSE(AnimatorController::load("a.controller.json"));
  EXPECT_GE(cap.countErrors(), 1);
}

TEST(ClipFiles, PropertyFormsAndBadKeys) {
  AssetDir dir;
  dir.write("c.clip.json", R"({
    "wrap": "hold",
    "curves": [
      {"path": "A", "rotation": [[0, [0, 180, 10]]], "position.y": [[0, 2]], "scale": [[0, 2]]},
      {"path": "B", "color": [[0, "#ff000080"], [1, [0, 1, 0]]], "alpha": [[0, 1]], "active": [[0, 0], [1, true]]},
      {"path": "C", "interp": "step", "position": [[0, [1, 2]], [1, [3, 4]], ["late", [5, 6]], [2, [7]]]}
    ],
    "events": [{"time": 0.5, "method": "Say", "arg": 1.5}, {"method": "NoTime"}]
  })");
  log::Capture cap;
  auto clip = AnimationClip::load("c.clip.json");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->wrap, WrapMode::Hold);
  EXPECT_EQ(clip->name, "c");
  // The mask is matched exactly, so a curve that keys more or fewer components than expected is
  // not found. Bit 0 stands for x and bit 3 for w, which holds alpha.
  auto find = [&](const char* path, ClipProperty p, uint8_t mask) -> const ClipCurve* {
    for (auto& c : clip->curves)
      if (c.path == path && c.property == p && c.mask == mask) return &c;
    return nullptr;
  };
  EXPECT_TRUE(find("A", ClipProperty::Rotation, 0b111));
  EXPECT_TRUE(find("A", ClipProperty::Position, 0b010));
  // A single number for scale keys all three axes, unlike position.y above, which keys just its
  // own.
  EXPECT_TRUE(find("A", ClipProperty::Scale, 0b111));
  EXPECT_TRUE(find("B", ClipProperty::Color, 0b1000));
  EXPECT_TRUE(find("B", ClipProperty::Active, 0b1));
  // The colour's keys change shape (rgba, then rgb): the second is refused.
  const ClipCurve* color = find("B", ClipProperty::Color, 0b1111);
  ASSERT_TRUE(color);
  EXPECT_EQ(color->times.size(), 1u);
  // The hex alpha 80 is 128, giving 128 / 255, about 0.502.
  EXPECT_NEAR(color->values[0].w, 128 / 255.0f, 1e-5);
  const ClipCurve* c = find("C", ClipProperty::Position, 0b011);
  ASSERT_TRUE(c);
  // Of the four position keys, the one with a text time and the one with a single component are
  // refused, and the two good ones stay.
  EXPECT_EQ(c->times.size(), 2u);
  EXPECT_FLOAT_EQ(c->sample(0.9f).x, 1) << "the curve's keys are stepped";
  ASSERT_EQ(clip->events.size(), 1u);
  EXPECT_FLOAT_EQ(std::get<float>(clip->events[0].arg), 1.5f);
  // With no length given it comes from the last accepted key, at 1. The refused key at 2 does not
  // stretch the clip.
  EXPECT_FLOAT_EQ(clip->length, 1);
  // The four are the rgb colour key, the two bad position keys and the event without a time.
  EXPECT_EQ(cap.lines().size(), 4u) << "one line per refused key or event";
}

TEST(ControllerFiles, InlineClipsOfSameNamedStatesInTwoLayersStayApart) {
  AssetDir dir;
  dir.write("two.controller.json", R"({
    "layers": [
      {"name": "Base", "states": [{"name": "Idle", "clip": {"curves": [{"path": "Hip", "rotation": [[0, 10]]}]}}]},
      {"name": "Upper", "weight": 0.5,
       "states": [{"name": "Idle", "clip": {"curves": [{"path": "Hip", "rotation": [[0, 30]]}]}}]}
    ]
  })");
  Rig rig;
  rig.animator->setController("two.controller.json");
  rig.animator->advance(1.0f / 60.0f);
  // Upper blends half way from 10 to 30, giving 20. If the two inline clips were cached under the
  // same name, both layers would play one of them and the hip would read 10 or 30.
  EXPECT_NEAR(rig.hipAngle(), 20, 1e-3);
}
