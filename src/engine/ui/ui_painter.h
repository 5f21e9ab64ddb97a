#pragma once
// Draws the interface with an SDL renderer: canvases by sort order, each element's image (sprite or
// rounded panel, with its fill) and label, clipped to the lists they sit in. Label textures are kept
// per label and made again only when the text, its size in pixels or its colour changes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace eng {

struct Sprite;
class Image;
class UiSystem;

class UiPainter {
 public:
  using SpriteLookup = std::function<const Sprite*(const std::string&)>;
  explicit UiPainter(SpriteLookup sprites = {});
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Lays the interface out and draws it.
  void draw(UiSystem& ui, SDL_Renderer* renderer);
  // Frees every texture and font it made; call it while the SDL renderer still exists.
  void release();

  int cachedLabels() const { return static_cast<int>(labels_.size()); }

  // The size in pixels a label's text takes when drawn at `px` pixels, broken at `wrapPx` when
  // the label wraps (layout checks use it to find text that spills out of its element).
  Vec2 measure(const Text& text, int px, float wrapPx);

 private:
  struct Quad;
  struct Label {
    std::shared_ptr<Tracked::Life> life;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::string text, font;
    int px = 0, wrap = 0;
    Color color;
    TextAlign align = TextAlign::Center;
  };
  void drawImage(SDL_Renderer* r, const Image& img, const Quad& q);
  void drawPanel(SDL_Renderer* r, const Image& img, const Quad& q, Color c);
  void drawText(SDL_Renderer* r, Text& text, const Quad& q);
  TTF_Font* font(const std::string& name, int px);
  void forgetDeadLabels();

  SpriteLookup sprites_;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<const Text*, Label> labels_;
  // Looked up by (name, size) without building a key: every label draw asks.
  struct FontKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      const int c = std::string_view(a.first).compare(std::string_view(b.first));
      return c != 0 ? c < 0 : a.second < b.second;
    }
  };
  std::map<std::pair<std::string, int>, TTF_Font*, FontKeyLess> fonts_;
  std::map<std::string, bool> missingFonts_;
  bool ttf_ = false;
};

}  // namespace eng
