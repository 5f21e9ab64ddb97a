// Lit copies made in pieces: a copy is made eight pixels at a time where it can be and a pixel at a
// time at its ragged ends, mirrored or not, and remade only in part where its light changed. Any
// piece must hold the very pixels the whole copy holds there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/sprite_bake.h"

namespace {

// A picture whose every texel differs from its neighbours, clear and translucent ones among them.
std::vector<Uint8> texture(int w, int h) {
  std::vector<Uint8> px(static_cast<size_t>(w) * h * 4);
  uint32_t seed = 12345;
  for (Uint8& b : px) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<Uint8>(seed >> 24);
  }
  for (size_t i = 3; i < px.size(); i += 4 * 7) px[i] = 0;
  for (size_t i = 3 + 4 * 3; i < px.size(); i += 4 * 11) px[i] = 255;
  return px;
}

TEST(LitCopy, APieceOrAMirrorHoldsThePixelsOfTheWholeCopy) {
  constexpr int w = 45, h = 13;  // neither a whole number of eight-pixel cells
  const std::vector<Uint8> tex = texture(w, h);
  const eng::TexelView src{tex.data(), w * 4, w, h};
  const eng::Vec4 colour(0.9f, 0.6f, 0.3f, 0.8f);
  auto bake = [&](bool mx, bool my, const SDL_Rect& area) {
    std::vector<Uint32> copy(static_cast<size_t>(w) * h, 0xDEADBEEFu);
    eng::bakeUniform(src, mx, my, area, {copy.data() + area.y * w + area.x, w * 4}, colour);
    return copy;
  };
  const SDL_Rect all{0, 0, w, h};
  const std::vector<Uint32> whole = bake(false, false, all);
  for (bool mx : {false, true})
    for (bool my : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "mirrored x " << mx << " y " << my);
      const std::vector<Uint32> mirrored = bake(mx, my, all);
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          wrong += mirrored[static_cast<size_t>(y) * w + x] !=
                   whole[static_cast<size_t>(my ? h - 1 - y : y) * w + (mx ? w - 1 - x : x)];
      EXPECT_EQ(wrong, 0);
      // Pieces starting and ending anywhere within a cell.
      for (const SDL_Rect piece : {SDL_Rect{3, 2, 17, 5}, SDL_Rect{9, 0, 36, 13}, SDL_Rect{0, 7, 8, 6},
                                   SDL_Rect{37, 1, 8, 3}, SDL_Rect{44, 12, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << "piece " << piece.x << "," << piece.y << " " << piece.w << "x" << piece.h);
        const std::vector<Uint32> part = bake(mx, my, piece);
        int off = 0, spilt = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const bool inside = x >= piece.x && x < piece.x + piece.w && y >= piece.y && y < piece.y + piece.h;
            if (inside) {
              off += part[i] != mirrored[i];
            } else {
              spilt += part[i] != 0xDEADBEEFu;
            }
          }
        EXPECT_EQ(off, 0);
        EXPECT_EQ(spilt, 0);  // nothing written outside the piece
      }
    }
  // Premultiplied: no channel above its alpha, clear texels clear.
  for (size_t i = 0; i < whole.size(); ++i) {
    const Uint8* p = reinterpret_cast<const Uint8*>(&whole[i]);
    EXPECT_LE(std::max({p[0], p[1], p[2]}), p[3]) << i;
    if (tex[i * 4 + 3] == 0) {
      EXPECT_EQ(whole[i], 0u) << i;
    }
  }
}

}  // namespace
