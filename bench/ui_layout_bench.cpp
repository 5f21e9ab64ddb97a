// What laying out the game's interface costs a frame, on the screens a player spends the game on:
// the base (its menus, the arsenal and the shop built) and the wave level's HUD. The built-in player
// takes the game there; then, for each screen, every way the layout is asked for is timed:
//
//   fresh     laying everything out afresh (what every layout cost before it placed only changes)
//   nothing   a layout with nothing changed since the last (most of a frame's layouts)
//   knob      a layout after a stick's knob moved (every frame a thumb holds a stick)
//   grown     a layout after an element in a row or column grew (the run after it moves)
//   baseline  a lean program doing the same job: the same elements in a flat array, parents
//             before children, each one's size and place worked out from its parent's (anchors,
//             pivot, offsets), no engine at all
//
//   ui_layout_bench [--reps N] [--seed S]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/perf/autoplay_game.h"
#include "../tests/perf/series.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/on_screen_stick.h"
#include "game/autoplay/Autoplay.h"

namespace {

using perf::Clock;
using perf::ms;
using perf::Series;

// The baseline's elements: what the layout reads and what it works out, side by side.
struct Flat {
  int parent;
  eng::Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  eng::Vec2 size, place;
};

std::vector<Flat> flatten(const eng::UiSystem& ui) {
  std::vector<Flat> out;
  for (const auto& n : ui.nodes()) {
    const eng::RectTransform& rt = *n.rect;
    out.push_back({n.parent, rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta, rt.size(),
                   {0, 0}});
  }
  return out;
}

// One layout of the flat array: sizes and pivots in the parent, and the local offset the engine
// writes into the transform.
float layoutFlat(std::vector<Flat>& v) {
  float sum = 0;
  for (Flat& f : v) {
    if (f.parent < 0) continue;  // a canvas: the screen's size, kept
    const Flat& p = v[f.parent];
    f.size = glm::max(eng::Vec2(0), (f.anchorMax - f.anchorMin) * p.size + f.sizeDelta);
    const eng::Vec2 inParent = p.size * (f.anchorMin + (f.anchorMax - f.anchorMin) * f.pivot) + f.position;
    f.place = inParent - p.pivot * p.size;
    sum += f.place.x;
  }
  return sum;
}

struct Row {
  std::string screen;
  size_t nodes = 0;
  double fresh = 0, nothing = 0, knob = 0, grown = 0, baseline = 0;  // microseconds a layout
};

template <class F>
double timeEach(int reps, F&& f) {
  Series s;
  for (int r = 0; r < reps; ++r) {
    const auto t0 = Clock::now();
    f();
    s.v.push_back(ms(t0, Clock::now()) * 1000.0);
  }
  return s.blockMedian(7);
}

Row measure(eng::Engine& engine, const std::string& screen, int reps) {
  auto& ui = engine.subsystem<eng::UiSystem>();
  ui.layoutAll();
  Row r;
  r.screen = screen;
  r.nodes = ui.nodes().size();
  r.fresh = timeEach(reps, [&] { ui.layoutAll(); });
  ui.layout();
  r.nothing = timeEach(reps, [&] { ui.layout(); });
  eng::OnScreenStick* stick = nullptr;
  eng::RectTransform* inRun = nullptr;
  const auto& nodes = ui.nodes();
  for (const auto& n : nodes) {
    if (!stick) stick = n.rect->getComponent<eng::OnScreenStick>();
    if (!inRun && n.parent >= 0 && nodes[n.parent].rect->getComponent<eng::LayoutGroup>()) inRun = n.rect;
  }
  if (stick && stick->knob) {
    float x = 0;
    r.knob = timeEach(reps, [&] {
      stick->knob->anchoredPosition.x = (x += 1) > 40 ? (x = 0) : x;
      ui.layout();
    });
  }
  if (inRun) {
    const eng::Vec2 size = inRun->sizeDelta;
    float grow = 0;
    r.grown = timeEach(reps, [&] {
      inRun->sizeDelta = size + ((grow += 1) > 20 ? (grow = 0) : grow);
      ui.layout();
    });
    inRun->sizeDelta = size;
    ui.layout();
  }
  std::vector<Flat> flat = flatten(ui);
  volatile float sink = 0;
  r.baseline = timeEach(reps, [&] { sink = sink + layoutFlat(flat); });
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 2000;
  unsigned long long seed = 7;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
      reps = std::max(10, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "ui_layout_bench: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  eng::log::setEcho(false);
  eng::Prefs::reset();
  eng::Engine engine;
  perf::prepareAutoplayGame(engine, seed);
  engine.scenes().loadNow(0);
  game::Autoplay player(engine);
  std::vector<Row> rows;
  // The base a second after arriving, and the wave level a few seconds into the first wave.
  const struct {
    const char* scene;
    double after;
  } stops[] = {{"Base_v1", 1.0}, {"Wave_Level", 6.0}};
  double arrived = -1;
  size_t stop = 0;
  while (stop < std::size(stops) && engine.time().time < 120) {
    player.step();
    engine.frame(1.0 / 60);
    if (eng::activeScene().name() != stops[stop].scene) {
      arrived = -1;
      continue;
    }
    if (arrived < 0) arrived = engine.time().time;
    if (engine.time().time - arrived >= stops[stop].after) rows.push_back(measure(engine, stops[stop++].scene, reps));
  }
  std::printf("ui_layout_bench: microseconds a layout of the game's interface (block median of %d)\n", reps);
  std::printf("%-11s %6s | %9s %9s %9s %9s | %9s | %9s %9s\n", "screen", "nodes", "fresh", "nothing", "knob",
              "grown", "baseline", "fresh/b", "nothing/b");
  auto cell = [](double us) {  // "-": the screen has no such element
    char b[16];
    std::snprintf(b, sizeof b, us > 0 ? "%9.2f" : "%9s", us > 0 ? us : 0.0);
    if (us <= 0) std::snprintf(b, sizeof b, "%9s", "-");
    return std::string(b);
  };
  for (const Row& r : rows)
    std::printf("%-11s %6zu | %9.2f %9.2f %s %s | %9.2f | %9.1f %9.1f\n", r.screen.c_str(), r.nodes, r.fresh,
                r.nothing, cell(r.knob).c_str(), cell(r.grown).c_str(), r.baseline, r.fresh / r.baseline,
                r.nothing / r.baseline);
  return rows.size() == std::size(stops) ? 0 : 1;
}
