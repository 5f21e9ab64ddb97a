// Opens the preference store for the run and makes sure it reaches the disk when the game quits or
// goes to the background (phones kill background apps without asking).
#include <SDL2/SDL_filesystem.h>

#include "app/frontend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace app {
namespace {

// "--store PATH", else the platform's per-user data folder.
std::string storePath(const Options* options) {
  if (options && !options->store.empty()) return options->store;
  char* base = SDL_GetPrefPath("Nightfall", "Nightfall");
  if (!base) {
    eng::log::error(std::string("No per-user data folder (") + SDL_GetError() +
                    "); progress is kept in memory for this session");
    return {};
  }
  std::string path = std::string(base) + "prefs.db";
  SDL_free(base);
  return path;
}

}  // namespace

void installStore(Frontend& fe) {
  std::string path = storePath(fe.options);
  eng::Prefs::install(path.empty() ? eng::PrefStore::openInMemory() : eng::PrefStore::open(path));

  // Write-back handlers run first inside SaveForShutdown, so progress held in memory is in the
  // store before it is flushed.
  int quit = eng::Application::addQuitHandler([] { eng::Prefs::SaveForShutdown(); });
  int background = eng::Application::addBackgroundHandler([] { eng::Prefs::SaveForShutdown(); });
  // The store itself stays open until the process ends: objects destroyed with the engine may
  // still write, and the store flushes those when it closes.
  fe.onExit.push_back([quit, background] {
    eng::Application::removeHandler(quit);
    eng::Application::removeHandler(background);
  });
}

}  // namespace app
