/*
 * Draws an SVG asset at the asked size and hands it to SDL as the window's icon.
 */
#include "engine/render/window_icon.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {

bool setWindowIcon(SDL_Window* window, const std::string& svgAsset, int size) {
  if (!window) return false;
  std::string file = Resources::assetPath(svgAsset);
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
  // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
  if (rw) SDL_RWclose(rw);
  if (!icon) {
    log::warn("Window icon could not be read: " + svgAsset);
    return false;
  }
  SDL_SetWindowIcon(window, icon);
  // SDL keeps its own copy of the icon.
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace eng
