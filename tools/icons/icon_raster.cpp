// Draws the game's SVG icon at one size into a PNG, for the hicolor icon theme an install fills.
//   nf_icon_raster ICON.svg SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: nf_icon_raster ICON.svg SIZE OUT.png\n");
    return 2;
  }
  int size = std::atoi(argv[2]);
  if (size <= 0 || size > 4096) {
    std::fprintf(stderr, "nf_icon_raster: bad size %s\n", argv[2]);
    return 2;
  }
  SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    std::fprintf(stderr, "nf_icon_raster: cannot read %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(argv[3]).parent_path(), ec);
  int rc = IMG_SavePNG(s, argv[3]) == 0 ? 0 : 1;
  if (rc) std::fprintf(stderr, "nf_icon_raster: cannot write %s: %s\n", argv[3], SDL_GetError());
  SDL_FreeSurface(s);
  return rc;
}
