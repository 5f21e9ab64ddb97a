/*
 * Connects the frontend's drawing, screenshot and resize hooks to the engine's renderer, once it
 * has opened on the window.
 */
#include "app/frontend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace app {

void installRender(Frontend& fe) {
  if (!fe.engine) return;
  eng::Renderer& renderer = eng::Renderer::of(*fe.engine);
  // Without options the picture is 1920 by 1080.
  int w = fe.options ? fe.options->width : 1920;
  int h = fe.options ? fe.options->height : 1080;
  if (!renderer.open(fe.window, w, h)) {
    // The game keeps running (and simulating) without pictures rather than failing.
    eng::log::error("Rendering is off: no renderer could be opened");
    return;
  }
  // The hooks hold a reference, so the renderer must outlive them.
  fe.render = [&renderer] { renderer.renderFrame(); };
  fe.screenshot = [&renderer](const std::string& path) { return renderer.screenshot(path); };
  fe.onResize.push_back([&renderer](int width, int height) { renderer.resize(width, height); });
}

}  // namespace app
