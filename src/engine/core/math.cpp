/*
 * Builds quaternions from Euler degrees and takes them apart again, with small helpers for angles
 * and packed colours. The two Euler functions share one order, Ry * Rx * Rz, so a change to one
 * must be matched in the other.
 */
#include "engine/core/math.h"

#include <cmath>

namespace eng {

Quat eulerDeg(const Vec3& d) {
  Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

static float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative plus 360 can round to exactly 360; this folds it to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 toEulerDeg(const Quat& qIn) {
  // Decompose R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m[col][row]
  float sx = -m[2][1];
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  // Near x = ±90, y and z turn about one axis, so z becomes 0 and y takes both: (90, 50, 20) reads
  // back as about (90, 30, 0).
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

float angleDeg(const Vec2& v) {
  if (v.x == 0 && v.y == 0) return 0;
  return std::atan2(v.y, v.x) * kRad2Deg;
}

float deltaAngleDeg(float a, float b) {
  // fmod is exact and returns its argument below one turn: the call is only needed past it.
  float d = b - a;
  if (!(std::fabs(d) < 360.0f)) d = std::fmod(d, 360.0f);
  // From 350 to 10, d is -340 and becomes 20.
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

Color Color::hex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

}  // namespace eng
