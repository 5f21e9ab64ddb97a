/*
 * Keeps the quit flag, the quit and background handlers and the address opener in one process-wide
 * state behind app(). A quit request just raises a flag to be polled; the handlers run when
 * notifyQuit is called, once until resetQuit clears the state.
 */
#include "engine/core/application.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>
#include <SDL2/SDL_platform.h>

#include <map>

#include "engine/core/log.h"

namespace eng {
namespace {
struct AppState {
  bool quit = false;
  bool quitNotified = false;
  // One counter serves both maps, so an id is unique across them and removeHandler can erase it
  // from both without knowing its kind.
  int nextId = 1;
  std::map<int, std::function<void()>> quitHandlers, backgroundHandlers;
  std::function<bool(const std::string&)> opener;
};
AppState& app() {
  static AppState s;
  return s;
}
}  // namespace

std::string Application::version() { return NF_VERSION; }
std::string Application::platform() { return SDL_GetPlatform(); }
bool Application::isMobile() {
  std::string p = platform();
  return p == "Android" || p == "iOS";
}

void Application::quit() { app().quit = true; }
bool Application::quitRequested() { return app().quit; }
void Application::resetQuit() {
  app().quit = false;
  app().quitNotified = false;
}

std::function<bool(const std::string&)>& Application::urlOpener() { return app().opener; }

bool Application::openURL(const std::string& url) {
  // Only web addresses: a link can never become a command or a local file.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    log::error("Refusing to open a non-web address");
    return false;
  }
  if (app().opener) return app().opener(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::warn(std::string("Could not open the address: ") + SDL_GetError());
    return false;
  }
  return true;
}

int Application::addQuitHandler(std::function<void()> fn) {
  int id = app().nextId++;
  app().quitHandlers[id] = std::move(fn);
  return id;
}
int Application::addBackgroundHandler(std::function<void()> fn) {
  int id = app().nextId++;
  app().backgroundHandlers[id] = std::move(fn);
  return id;
}
void Application::removeHandler(int id) {
  app().quitHandlers.erase(id);
  app().backgroundHandlers.erase(id);
}

void Application::notifyQuit() {
  if (app().quitNotified) return;
  // Set before the handlers run, so a handler that calls notifyQuit again does not start a second
  // round.
  app().quitNotified = true;
  // Runs on a copy, because a handler may add or remove handlers; one removed during the run is
  // still called.
  auto hs = app().quitHandlers;
  for (auto& [id, h] : hs) h();
}

void Application::notifyBackground() {
  auto hs = app().backgroundHandlers;
  for (auto& [id, h] : hs) h();
}

}  // namespace eng
