#pragma once
// What the driver calls into around the engine's frame. Each part of the engine that needs the
// window, events or the frame (rendering, input, interface, audio, the store) installs its hooks
// from its own file (render_frontend.cpp, input_frontend.cpp, ...).
#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "app/options.h"
#include "app/script.h"

namespace eng {
class Engine;
}

namespace app {

struct Frontend {
  const Options* options = nullptr;
  SDL_Window* window = nullptr;  // nullptr when headless
  eng::Engine* engine = nullptr;
  ScriptRunner* script = nullptr;

  // After the engine exists and before the first scene loads.
  std::vector<std::function<void()>> onStart;
  // Every SDL event.
  std::vector<std::function<void(const SDL_Event&)>> onEvent;
  // Before each engine frame (after events and script).
  std::vector<std::function<void()>> beforeFrame;
  // Draws the frame to the window (not called headless).
  std::function<void()> render;
  // Renders the current frame offscreen and writes a PNG; false when it cannot.
  std::function<bool(const std::string& path)> screenshot;
  // When the window size changes.
  std::vector<std::function<void(int w, int h)>> onResize;
  // When the game stops (before quit handlers flush the store).
  std::vector<std::function<void()>> onStop;
  // Printed when the run ends (the autoplay summary).
  std::vector<std::function<void()>> onExit;
};

void installRender(Frontend& f);
void installInput(Frontend& f);
void installUi(Frontend& f);
void installAudio(Frontend& f);
// False when another copy of the game holds the save (said on stderr): the game must not start.
bool installStore(Frontend& f);
void installGame(Frontend& f);
void installStats(Frontend& f);
void installRecord(Frontend& f);

int run(const Options& options);

}  // namespace app
