#include "engine/render/polygon_clip.h"

#include <cmath>

namespace eng {
namespace {

float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Signed distance-like value: positive on the inner side of edge a->b of a quad with winding w.
float side(const Vec2& a, const Vec2& b, const Vec2& p, float w) { return cross(b - a, p - a) * w; }

ClipVertex mix(const ClipVertex& a, const ClipVertex& b, float t) {
  return {a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t, a.color + (b.color - a.color) * t};
}

// Keeps the part of in where side(...) >= 0 (keepInner) or <= 0.
void clipHalf(const ClipPolygon& in, const Vec2& a, const Vec2& b, float w, bool keepInner, ClipPolygon& out) {
  out.count = 0;
  if (in.count == 0) return;
  const float sign = keepInner ? 1.0f : -1.0f;
  for (int i = 0; i < in.count; ++i) {
    const ClipVertex& cur = in.v[i];
    const ClipVertex& nxt = in.v[(i + 1) % in.count];
    float dc = side(a, b, cur.pos, w) * sign;
    float dn = side(a, b, nxt.pos, w) * sign;
    if (dc >= 0 && out.count < ClipPolygon::kMax) out.v[out.count++] = cur;
    if ((dc >= 0) != (dn >= 0) && out.count < ClipPolygon::kMax) out.v[out.count++] = mix(cur, nxt, dc / (dc - dn));
  }
  if (out.count < 3) out.count = 0;
}

float winding(const Vec2 q[4]) {
  float a = 0;
  for (int i = 0; i < 4; ++i) a += cross(q[i], q[(i + 1) % 4]);
  return a >= 0 ? 1.0f : -1.0f;
}

}  // namespace

float ClipPolygon::area() const {
  float a = 0;
  for (int i = 0; i < count; ++i) a += cross(v[i].pos, v[(i + 1) % count].pos);
  return std::fabs(a) * 0.5f;
}

void clipInside(const ClipPolygon& poly, const Vec2 quad[4], ClipPolygon& out) {
  const float w = winding(quad);
  ClipPolygon tmp = poly;
  for (int e = 0; e < 4 && tmp.count > 0; ++e) {
    clipHalf(tmp, quad[e], quad[(e + 1) % 4], w, true, out);
    tmp = out;
  }
  out = tmp;
}

void clipOutside(const ClipPolygon& poly, const Vec2 quad[4], std::vector<ClipPolygon>& out) {
  // Piece e: outside edge e and inside every earlier edge; together they tile poly minus quad.
  const float w = winding(quad);
  ClipPolygon rest = poly, piece, next;
  for (int e = 0; e < 4 && rest.count > 0; ++e) {
    const Vec2& a = quad[e];
    const Vec2& b = quad[(e + 1) % 4];
    clipHalf(rest, a, b, w, false, piece);
    if (piece.count > 0) out.push_back(piece);
    clipHalf(rest, a, b, w, true, next);
    rest = next;
  }
}

}  // namespace eng
