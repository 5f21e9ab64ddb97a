/* Loads SVG files through SDL2_image (nanosvg inside) and writes what it rasterised as PNG,
 * so the art can be checked with the same rasteriser the game uses.
 *   nanosvg_check OUT_DIR file.svg...   -> OUT_DIR/<flattened name>.png, one line per file */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    if (argc < 3) { fprintf(stderr, "usage: %s OUT_DIR file.svg...\n", argv[0]); return 2; }
    if (SDL_Init(0) != 0) { fprintf(stderr, "SDL_Init: %s\n", SDL_GetError()); return 1; }
    IMG_Init(IMG_INIT_PNG);
    int bad = 0;
    for (int i = 2; i < argc; ++i) {
        SDL_Surface *s = IMG_Load(argv[i]);
        if (!s) { printf("FAIL %s: %s\n", argv[i], IMG_GetError()); ++bad; continue; }
        SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        long opaque = 0;
        if (c) {
            SDL_LockSurface(c);
            for (int y = 0; y < c->h; ++y) {
                const Uint8 *row = (const Uint8 *)c->pixels + y * c->pitch;
                for (int x = 0; x < c->w; ++x) opaque += row[x * 4 + 3] > 0;
            }
            SDL_UnlockSurface(c);
        }
        char name[1024]; const char *p = strstr(argv[i], "sprites/");
        snprintf(name, sizeof name, "%s", p ? p + 8 : argv[i]);
        for (char *q = name; *q; ++q) if (*q == '/') *q = '_';
        char out[1200]; snprintf(out, sizeof out, "%s/%s.png", argv[1], name);
        IMG_SavePNG(c ? c : s, out);
        printf("%s %s %dx%d coverage=%.2f\n", opaque ? "OK  " : "EMPTY", argv[i], s->w, s->h,
               (double)opaque / (double)(s->w * s->h));
        if (!opaque) ++bad;
        if (c) SDL_FreeSurface(c);
        SDL_FreeSurface(s);
    }
    IMG_Quit(); SDL_Quit();
    return bad ? 1 : 0;
}
