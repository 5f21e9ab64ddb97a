// Opens the preference store for the run and makes sure it reaches the disk when the game quits or
// goes to the background (phones kill background apps without asking).
#include <SDL2/SDL_filesystem.h>

#include <cstdio>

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

bool installStore(Frontend& fe) {
  std::string path = storePath(fe.options);
  eng::Prefs::install(path.empty() ? eng::PrefStore::openInMemory() : eng::PrefStore::open(path));
  if (eng::Prefs::store().inUseElsewhere()) {
    // Two copies on one save would overwrite each other's progress: the second one does not play.
    std::fprintf(stderr, "nightfall: the save %s is in use by another copy of the game; close that one first\n",
                 path.c_str());
    eng::Prefs::reset();
    return false;
  }

  // Write-back handlers run first inside SaveForShutdown, so progress held in memory is in the
  // store before it is flushed. Quitting waits a bounded time for another program's lock; going to
  // the background does not (a refused flush is tried again on later frames).
  int quit = eng::Application::addQuitHandler([] { eng::Prefs::SaveForShutdown(eng::PrefStore::kExitLockWaitMs); });
  int background = eng::Application::addBackgroundHandler([] { eng::Prefs::SaveForShutdown(); });
  fe.beforeFrame.push_back([] { eng::Prefs::store().retryIfDue(); });
  // The store itself stays open until the process ends: objects destroyed with the engine may
  // still write, and the store flushes those when it closes.
  fe.onExit.push_back([quit, background] {
    eng::Application::removeHandler(quit);
    eng::Application::removeHandler(background);
  });
  return true;
}

}  // namespace app
