/*
 * Polygon helpers for building and querying collider shapes. cleanPath() brings a path into the
 * form the others rely on: counter-clockwise, without near-duplicate or collinear corners.
 * convexPieces() cleans its input, then passes a convex polygon through or fans it out, and
 * ear-clips any other before merging triangles back into larger pieces. unionOutline() cuts edges
 * where paths meet and uses pointInPolygon() to drop the buried parts. Nothing is kept between
 * calls.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>

namespace eng::geom {

bool Affine2::near(const Affine2& o, float eps) const {
  auto close = [eps](Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; };
  return close(c0, o.c0) && close(c1, o.c1) && close(t, o.t);
}

// Twice the signed area, positive for counter-clockwise corners: the unit square from (0, 0) sums
// 0 + 1 + 1 + 0 = 2.
float signedArea2(const std::vector<Vec2>& poly) {
  float a = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) a += cross(poly[i], poly[(i + 1) % n]);
  return a;
}

std::vector<Vec2> convexHull(std::vector<Vec2> pts, float weld) {
  std::vector<Vec2> unique, hull;
  convexHull(pts, weld, unique, hull);
  return hull;
}

// Lets a caller reuse its buffers. pts is left sorted, and hull is empty when fewer than three
// distinct points remain or all are collinear.
void convexHull(std::vector<Vec2>& pts, float weld, std::vector<Vec2>& unique, std::vector<Vec2>& hull) {
  std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  unique.clear();
  hull.clear();
  for (Vec2 p : pts) {
    bool dup = false;
    for (Vec2 q : unique)
      if (glm::length(p - q) < weld) {
        dup = true;
        break;
      }
    if (!dup) unique.push_back(p);
  }
  if (unique.size() < 3) return;
  // Andrew's monotone chain; strict turns only, so collinear points drop out.
  hull.resize(2 * unique.size());
  size_t k = 0;
  for (Vec2 p : unique) {
    while (k >= 2 && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0) --k;
    hull[k++] = p;
  }
  // The way back builds the upper chain. lower stops the popping at the end of the lower chain, so
  // its corners survive.
  for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
    Vec2 p = unique[i];
    while (k >= lower && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0) --k;
    hull[k++] = p;
  }
  // The upper chain ends on the starting point again, so the last entry is dropped.
  hull.resize(k - 1);
  if (hull.size() < 3) hull.clear();
}

std::vector<Vec2> cleanPath(const std::vector<Vec2>& path, float weld) {
  std::vector<Vec2> out;
  cleanPath(path, weld, out);
  return out;
}

// out is cleared before path is read, so the two must be different vectors.
void cleanPath(const std::vector<Vec2>& path, float weld, std::vector<Vec2>& out) {
  out.clear();
  for (Vec2 p : path)
    if (out.empty() || glm::length(p - out.back()) >= weld) out.push_back(p);
  while (out.size() > 1 && glm::length(out.front() - out.back()) < weld) out.pop_back();
  // Remove collinear vertices until none is left (each removal may expose another).
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      Vec2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
      float len = glm::length(c - a);
      // The cross product is len times b's distance from the line a-c, so b goes when it is within
      // half of weld. With weld 0.01, a (0, 0), b (1, 0.004) and c (2, 0), 0.008 <= 0.01 removes
      // b. A short a-c means a spike that folds back.
      if (len < weld || std::fabs(cross(b - a, c - a)) <= weld * len * 0.5f) {
        out.erase(out.begin() + static_cast<long>(i));
        changed = true;
        // Looks at the same index again, now the next corner. At i = 0 the unsigned value wraps
        // and ++i brings it back to 0.
        --i;
      }
    }
  }
  if (out.size() < 3) {
    out.clear();
    return;
  }
  if (signedArea2(out) < 0) std::reverse(out.begin(), out.end());
}

bool isConvexCCW(const std::vector<Vec2>& poly) {
  size_t n = poly.size();
  if (n < 3) return false;
  // Each corner must turn strictly left, so a straight corner fails as well.
  for (size_t i = 0; i < n; ++i)
    if (cross(poly[(i + 1) % n] - poly[i], poly[(i + 2) % n] - poly[(i + 1) % n]) <= 0) return false;
  return true;
}

namespace {

// Expects a counter-clockwise triangle. Points on its border count as inside, so an ear touching
// another corner is not clipped.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Ear clipping of a clean counter-clockwise polygon.
bool triangulate(const std::vector<Vec2>& poly, std::vector<std::vector<Vec2>>& tris) {
  std::vector<size_t> idx(poly.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  size_t guard = 0;
  while (idx.size() > 3) {
    if (++guard > poly.size() * poly.size() + 8) return false;
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        if (inTriangle(poly[j], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      tris.push_back({a, b, c});
      // Cutting off the tip leaves a polygon with one corner fewer, and the search starts over. A
      // polygon of n corners ends as n - 2 triangles.
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) return false;  // self-intersecting
  }
  tris.push_back({poly[idx[0]], poly[idx[1]], poly[idx[2]]});
  return true;
}

// Joins two convex pieces that share an edge when the union stays convex and small enough.
bool tryMerge(const std::vector<Vec2>& p, const std::vector<Vec2>& q, int maxVertices, std::vector<Vec2>& out) {
  size_t n = p.size(), m = q.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    for (size_t j = 0; j < m; ++j) {
      // Both pieces run counter-clockwise, so a shared edge appears reversed in the other one.
      // Exact comparison works because the corners are copies from the same polygon.
      if (q[j] != b || q[(j + 1) % m] != a) continue;
      out.clear();
      // Walk p from b round to a, then q from a (exclusive) round to b (exclusive).
      for (size_t k = 0; k < n; ++k) out.push_back(p[(i + 1 + k) % n]);
      for (size_t k = 2; k < m; ++k) out.push_back(q[(j + k) % m]);
      // The union has n + m - 2 corners, four for two triangles. out is filled even when the
      // answer is false, so the caller must use it only on true.
      return static_cast<int>(out.size()) <= maxVertices && isConvexCCW(out);
    }
  }
  return false;
}

// A convex polygon with too many vertices, cut into a fan of pieces.
void splitConvex(const std::vector<Vec2>& poly, int maxVertices, std::vector<std::vector<Vec2>>& out) {
  size_t n = poly.size();
  size_t start = 0;
  while (start + 1 < n - 1) {
    std::vector<Vec2> piece{poly[0]};
    // Every piece starts at corner 0 and shares a diagonal with the one before. Ten corners with a
    // limit of 8 give 0 to 7, then start = 6 and 0, 7, 8, 9. The limit must be at least 3, or
    // start would not advance.
    size_t end = std::min(n - 1, start + static_cast<size_t>(maxVertices) - 1);
    for (size_t k = start + 1; k <= end; ++k) piece.push_back(poly[k]);
    out.push_back(std::move(piece));
    start = end - 1;
    if (end == n - 1) break;
  }
}

}  // namespace

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& polygon, int maxVertices, float weld) {
  std::vector<Vec2> poly = cleanPath(polygon, weld);
  std::vector<std::vector<Vec2>> pieces;
  if (poly.size() < 3) return pieces;
  if (isConvexCCW(poly)) {
    if (static_cast<int>(poly.size()) <= maxVertices) {
      pieces.push_back(poly);
    } else {
      splitConvex(poly, maxVertices, pieces);
    }
    return pieces;
  }
  // Triangles clipped before a failure are thrown away, so the result is a full cover or empty.
  if (!triangulate(poly, pieces)) return {};
  // Greedy merging keeps the number of fixtures down.
  std::vector<Vec2> merged;
  for (bool again = true; again;) {
    // A merge shifts the indices, so the scan starts again. Each one removes a piece, which bounds
    // the loop.
    again = false;
    for (size_t i = 0; i < pieces.size() && !again; ++i)
      for (size_t j = i + 1; j < pieces.size() && !again; ++j)
        if (tryMerge(pieces[i], pieces[j], maxVertices, merged)) {
          pieces[i] = merged;
          pieces.erase(pieces.begin() + static_cast<long>(j));
          again = true;
        }
  }
  return pieces;
}

// Returns a flat list in which each two points form one segment. The paths must be
// counter-clockwise, because the outward side is taken from the edge direction.
std::vector<Vec2> unionOutline(const std::vector<std::vector<Vec2>>& paths) {
  std::vector<Vec2> out;
  std::vector<float> cuts;
  for (size_t i = 0; i < paths.size(); ++i) {
    const auto& path = paths[i];
    for (size_t k = 0; k < path.size(); ++k) {
      Vec2 a = path[k], b = path[(k + 1) % path.size()];
      Vec2 d = b - a;
      float len = glm::length(d);
      if (len <= 0) continue;
      // Cut the edge where other paths cross it or touch it.
      cuts.assign({0.0f, 1.0f});
      for (size_t j = 0; j < paths.size(); ++j) {
        if (j == i) continue;
        const auto& other = paths[j];
        for (size_t m = 0; m < other.size(); ++m) {
          Vec2 c = other[m], e = other[(m + 1) % other.size()];
          Vec2 f = e - c;
          float den = cross(d, f);
          if (std::fabs(den) > 1e-12f) {
            // Solves a + d * t = c + f * u. For the edge (0, 0) to (2, 0) and another from (1, -1)
            // to (1, 1), den is 4 and t = u = 0.5, a cut at (1, 0). Parallel edges are left to the
            // corner test below.
            float t = cross(c - a, f) / den, u = cross(c - a, d) / den;
            if (t > 0 && t < 1 && u >= 0 && u <= 1) cuts.push_back(t);
          }
          // Corners of the other path lying on this edge.
          float t = glm::dot(c - a, d) / (len * len);
          if (t > 0 && t < 1 && glm::length(a + d * t - c) <= 1e-6f * std::max(1.0f, len)) cuts.push_back(t);
        }
      }
      std::sort(cuts.begin(), cuts.end());
      // A piece belongs to the outline unless just outside it lies inside another path.
      Vec2 outward = Vec2(d.y, -d.x) / len;
      for (size_t c = 0; c + 1 < cuts.size(); ++c) {
        // One crossing can be recorded more than once, by neighbouring edges or by the corner
        // test, which leaves slivers to skip.
        if (cuts[c + 1] - cuts[c] <= 1e-6f) continue;
        Vec2 p = a + d * cuts[c], q = a + d * cuts[c + 1];
        // The midpoint is moved slightly outward, so an edge shared by two adjoining squares lands
        // in the neighbour and is dropped from both.
        Vec2 probe = (p + q) * 0.5f + outward * 1e-4f;
        bool interior = false;
        for (size_t j = 0; j < paths.size() && !interior; ++j) interior = j != i && pointInPolygon(probe, paths[j]);
        if (interior) continue;
        out.push_back(p);
        out.push_back(q);
      }
    }
  }
  return out;
}

bool pointInPolygon(Vec2 p, const std::vector<Vec2>& poly) {
  bool inside = false;
  for (size_t i = 0, n = poly.size(), j = n - 1; i < n; j = i++) {
    Vec2 a = poly[i], b = poly[j];
    if (glm::length(closestOnSegment(p, a, b) - p) <= 1e-6f) return true;
    // Even-odd count of edges crossed by a ray towards +x. Testing one end as above and the other
    // as not above counts a shared corner once, and it keeps horizontal edges out of the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Vec2 closestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  float l2 = glm::dot(d, d);
  if (l2 <= 0) return a;
  // Clamping holds the result on the segment: p (3, 1) against (0, 0) to (2, 0) gives 6 / 4 = 1.5,
  // cut to 1, so the end (2, 0).
  float t = std::clamp(glm::dot(p - a, d) / l2, 0.0f, 1.0f);
  return a + d * t;
}

// An inside point is also moved to the border, so a caller that wants it unchanged must test for
// that first. An empty polygon returns p.
Vec2 closestOnOutline(Vec2 p, const std::vector<Vec2>& poly) {
  Vec2 best = poly.empty() ? p : poly[0];
  float bestD = INFINITY;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    Vec2 q = closestOnSegment(p, poly[i], poly[(i + 1) % n]);
    float d = glm::length(q - p);
    if (d < bestD) {
      bestD = d;
      best = q;
    }
  }
  return best;
}

}  // namespace eng::geom
