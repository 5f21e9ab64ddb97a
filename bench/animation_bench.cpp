// The animation pass for a wave: 100 zombies, each a 13-bone skeleton driven by a two-layer
// controller (walk and limp cross-fading on the base layer, a bite on an upper layer), at 60 frames
// a second. Also the cost of the per-frame calls behaviours make: setting a parameter by name or
// by a hashed constant, and assigning the (cached) controller that is already set.
//
// BM_BareWaveFrame is the baseline: the same animation as a bare loop of the same math.
//
//   animation_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/core.h"

// Counts heap allocations, to show the animation pass makes none once running.
std::atomic<long> g_allocations{0};

namespace {

using namespace eng;

const char* kBones[] = {"Hip",
                        "Hip/Torso",
                        "Hip/Torso/Head",
                        "Hip/Torso/Arm_L",
                        "Hip/Torso/Arm_L/Forearm_L",
                        "Hip/Torso/Arm_R",
                        "Hip/Torso/Arm_R/Forearm_R",
                        "Hip/Thigh_L",
                        "Hip/Thigh_L/Shin_L",
                        "Hip/Thigh_L/Shin_L/Foot_L",
                        "Hip/Thigh_R",
                        "Hip/Thigh_R/Shin_R",
                        "Hip/Thigh_R/Shin_R/Foot_R"};
constexpr int kBoneCount = 13;

std::shared_ptr<const AnimationClip> swing(const char* name, float length, float amplitude, int bones) {
  ClipBuilder b(name, length);
  b.loop();
  for (int i = 0; i < bones; ++i) {
    const float a = amplitude * (1 + 0.1f * i);
    b.rotation(kBones[i], {{0, a}, {length * 0.25f, 0}, {length * 0.5f, -a}, {length * 0.75f, 0}, {length, a}});
  }
  b.position("Hip", {{0, {0, 0}}, {length * 0.5f, {0, 0.05f}}, {length, {0, 0}}});
  b.event(length * 0.5f, "Step");
  return b.build();
}

std::shared_ptr<const AnimatorController> zombieController() {
  return ControllerBuilder("bench-zombie")
      .floatParam("Speed", 1).floatParam("Limp").floatParam("Strength").trigger("Attack").trigger("Resurrect")
      .layer("Base")
      .state("Walk", swing("walk", 1.0f, 20, kBoneCount), 1, "Speed")
      .state("Limp", swing("limp", 1.4f, 12, kBoneCount), 1, "Speed")
      .transition("Walk", "Limp").when("Limp > 0.5").duration(0.25f)
      .transition("Limp", "Walk").when("Limp < 0.5").duration(0.25f)
      .layer("Attack", 0.7f)
      .state("Idle", nullptr)
      .state("Bite", swing("bite", 0.6f, 35, 7))
      .transition("Idle", "Bite").when("Attack")
      .transition("Bite", "Idle").exitTime(1).duration(0.1f)
      .build();
}

// Hears the walk's footstep events, as a zombie's sound behaviour would.
struct Footsteps : Component {
  int steps = 0;
  void onCreate() override { expose("Step", [this] { ++steps; }); }
};

struct Wave {
  Engine engine;
  std::vector<Animator*> animators;
  explicit Wave(int zombies) {
    auto ctrl = zombieController();
    for (int z = 0; z < zombies; ++z) {
      Object* root = engine.createObject("Zombie");
      for (const char* path : kBones) {
        std::string p = path;
        size_t slash = p.rfind('/');
        Object* parent = slash == std::string::npos ? root : root->findChild(p.substr(0, slash));
        engine.createObject(slash == std::string::npos ? p : p.substr(slash + 1), parent);
      }
      root->addComponent<Footsteps>();
      auto* a = root->addComponent<Animator>();
      a->setController(ctrl);
      animators.push_back(a);
    }
  }
};

void BM_WaveFrame(benchmark::State& state) {
  Wave wave(static_cast<int>(state.range(0)));
  AnimationSystem& pass = wave.engine.subsystem<AnimationSystem>();
  static constexpr AnimParam kLimp{"Limp"}, kAttack{"Attack"}, kSpeed{"Speed"};
  int frame = 0;
  long allocations = 0;
  for (auto _ : state) {
    // Every zombie's behaviour feeds its animator each frame; some limp, some bite.
    for (size_t i = 0; i < wave.animators.size(); ++i) {
      Animator* a = wave.animators[i];
      a->setFloat(kSpeed, 1.0f + 0.01f * static_cast<float>(i % 7));
      a->setFloat(kLimp, ((frame / 90 + i) % 3 == 0) ? 1.0f : 0.0f);
      if ((frame + i * 13) % 120 == 0) a->setTrigger(kAttack);
    }
    const long before = g_allocations.load(std::memory_order_relaxed);
    pass.animate(1.0f / 60.0f);
    if (frame > 600) allocations += g_allocations.load(std::memory_order_relaxed) - before;  // after warm-up
    ++frame;
  }
  state.counters["bones"] = static_cast<double>(state.range(0) * kBoneCount);
  state.counters["allocs_per_frame"] =
      frame > 601 ? static_cast<double>(allocations) / static_cast<double>(frame - 601) : 0.0;
}
BENCHMARK(BM_WaveFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The baseline: the same animation written as a bare loop, what a lean program of the same job
// costs. Each zombie's thirteen bones sample the walk and the limp (piecewise linear keys, four
// spans a loop, the same amplitudes), cross-fade them by its own weight, blend the bite over seven
// bones at 0.7 while it bites, and write each bone's rotation as a quaternion about z and the hip's
// height into a flat array. No objects, names, controllers or events.
void BM_BareWaveFrame(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  struct Pose {
    float qz[kBoneCount], qw[kBoneCount];
    float hipY;
  };
  struct Zombie {
    float walkT = 0, limpT = 0, biteT = -1, limpWeight = 0, speed = 1;
  };
  std::vector<Zombie> zs(static_cast<size_t>(zombies));
  std::vector<Pose> poses(static_cast<size_t>(zombies));
  // A loop of length L swinging +a, 0, -a, 0, +a at quarter points.
  auto swingAt = [](float t, float length, float a) {
    const float q = t / length * 4.0f;
    const int span = std::min(3, static_cast<int>(q));
    const float f = q - static_cast<float>(span);
    static constexpr float keys[5] = {1, 0, -1, 0, 1};
    return a * (keys[span] + (keys[span + 1] - keys[span]) * f);
  };
  int frame = 0;
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    for (size_t i = 0; i < zs.size(); ++i) {
      Zombie& z = zs[i];
      z.speed = 1.0f + 0.01f * static_cast<float>(i % 7);
      const bool limp = ((frame / 90 + static_cast<int>(i)) % 3) == 0;
      z.limpWeight = std::clamp(z.limpWeight + (limp ? dt : -dt) / 0.25f, 0.0f, 1.0f);
      if ((frame + static_cast<int>(i) * 13) % 120 == 0) z.biteT = 0;
      z.walkT = std::fmod(z.walkT + dt * z.speed, 1.0f);
      z.limpT = std::fmod(z.limpT + dt * z.speed, 1.4f);
      Pose& p = poses[i];
      for (int b = 0; b < kBoneCount; ++b) {
        const float k = 1 + 0.1f * static_cast<float>(b);
        float deg = swingAt(z.walkT, 1.0f, 20 * k) * (1 - z.limpWeight) + swingAt(z.limpT, 1.4f, 12 * k) * z.limpWeight;
        if (z.biteT >= 0 && b < 7) deg = deg * 0.3f + swingAt(z.biteT, 0.6f, 35 * k) * 0.7f;
        const float half = deg * 0.5f * kDeg2Rad;
        p.qz[b] = std::sin(half);
        p.qw[b] = std::cos(half);
      }
      p.hipY = 0.05f * (1.0f - std::fabs(z.walkT * 2.0f - 1.0f));
      if (z.biteT >= 0 && (z.biteT += dt) >= 0.6f) z.biteT = -1;
    }
    benchmark::DoNotOptimize(poses.data());
    benchmark::ClobberMemory();
    ++frame;
  }
  state.counters["bones"] = static_cast<double>(state.range(0) * kBoneCount);
}
BENCHMARK(BM_BareWaveFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_SetFloatByName(benchmark::State& state) {
  Wave wave(1);
  Animator* a = wave.animators[0];
  float v = 0;
  for (auto _ : state) {
    a->setFloat("Strength", v);
    v += 0.001f;
  }
}
BENCHMARK(BM_SetFloatByName);

void BM_SetFloatByConstant(benchmark::State& state) {
  Wave wave(1);
  Animator* a = wave.animators[0];
  static constexpr AnimParam kStrength{"Strength"};
  float v = 0;
  for (auto _ : state) {
    a->setFloat(kStrength, v);
    v += 0.001f;
  }
}
BENCHMARK(BM_SetFloatByConstant);

// The soldier assigns the unarmed controller every frame while unarmed.
void BM_AssignSameControllerByPath(benchmark::State& state) {
  Resources::put<AnimatorController>("Animations/Bench_UNARMED",
                                     std::const_pointer_cast<AnimatorController>(zombieController()));
  Wave wave(1);
  Animator* a = wave.animators[0];
  a->setController("Animations/Bench_UNARMED");
  for (auto _ : state) a->setController("Animations/Bench_UNARMED");
}
BENCHMARK(BM_AssignSameControllerByPath);

}  // namespace

BENCHMARK_MAIN();

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
