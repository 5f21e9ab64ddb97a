#pragma once
// Math types of the engine: GLM vectors and quaternions, with the few helpers behaviours need.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Euler angles in degrees, applied z first, then x, then y (so q = Ry * Rx * Rz).
Quat eulerDeg(const Vec3& degrees);
inline Quat eulerDeg(float x, float y, float z) { return eulerDeg(Vec3(x, y, z)); }
// The inverse of eulerDeg, each angle in 0..360.
Vec3 toEulerDeg(const Quat& q);

// Angle of a 2D vector in degrees, -180..180 (0 for the zero vector).
float angleDeg(const Vec2& v);
// The signed difference b - a reduced to -180..180.
float deltaAngleDeg(float a, float b);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static Color hex(unsigned rgb, float alpha = 1.0f);
  bool operator==(const Color&) const = default;
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}  // namespace eng
