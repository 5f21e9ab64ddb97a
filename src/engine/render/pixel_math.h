#pragma once
// Byte arithmetic the software drawing shares: division by 255 rounded as x / 255 rounds for the
// products of two bytes, alone and eight 16-bit lanes at a time, and an RGBA32 pixel's alpha spread.
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {

// x / 255 rounded to nearest, for 0 <= x <= 255 * 255.
inline int div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

#ifdef __SSE2__
// div255 on eight 16-bit lanes: the same rounding as the scalar one.
inline __m128i div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each RGBA32 pixel's alpha in all four of its bytes.
inline __m128i spreadAlpha(__m128i p) {
  __m128i a = _mm_srli_epi32(p, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
  return _mm_or_si128(a, _mm_slli_epi32(a, 16));
}
#endif

}  // namespace eng
