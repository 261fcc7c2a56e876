#pragma once
/// Vectors, rotations and the small maths helpers game components use.
/// Angles are in degrees everywhere outside this header.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace rt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Color = glm::vec4; ///< r, g, b, a in 0..1
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline float clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline int clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

/// Linear interpolation with t clamped to 0..1.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
inline Color lerp(const Color& a, const Color& b, float t) { return a + (b - a) * clamp01(t); }

/// Hermite interpolation between from and to as t goes 0..1.
float smoothStep(float from, float to, float t);

/// Moves current toward target like a critically damped spring that takes about smoothTime
/// to arrive; velocity carries between calls. maxSpeed < 0 means unlimited.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = -1.0f);
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed = -1.0f);

/// Moves current toward target by at most maxDelta without overshooting.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);

float length(const Vec2& v);
float length(const Vec3& v);
/// Unit vector along v; the zero vector stays zero.
Vec2 normalize(const Vec2& v);
Vec3 normalize(const Vec3& v);

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat fromEuler(const Vec3& degrees);
/// Euler angles in degrees (each in 0..360) of a rotation.
Vec3 toEuler(const Quat& q);
/// Rotation whose forward (+z) looks along forward with up as close to upward as possible.
/// A zero or degenerate direction gives the identity.
Quat lookRotation(const Vec3& forward, const Vec3& upward = Vec3(0, 1, 0));

/// Angle in degrees, normalised to -180..180.
float wrapAngle(float degrees);

} // namespace rt
