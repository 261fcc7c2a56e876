/*
 * Provides the smoothing, stepping and rotation maths used by the rest of the runtime. The vector
 * versions of smoothDamp() and moveTowards() build on the same rules as the scalar ones.
 * fromEuler() and toEuler() must keep the same axis order, or angles would not survive a round
 * trip.
 */
#include "rt/core/Math.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace rt {

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    // 3t² - 2t³ starts and ends with zero slope: t = 0.25 gives 0.15625, so from 0 to 10 the
    // result is 1.5625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Closed-form approximation of a critically damped spring (Game Programming Gems 4, 1.10).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    // A negative maxSpeed means no limit. With maxSpeed 2 and smoothTime 0.5 the gap is cut to 1,
    // so the spring pulls towards a nearer, temporary target.
    if (maxSpeed >= 0.0f) {
        const float maxChange = maxSpeed * smoothTime;
        change = clamp(change, -maxChange, maxChange);
    }
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        // Each axis is damped on its own, so maxSpeed limits each axis and not the length of the
        // move.
        out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
    }
    return out;
}

float moveTowards(float current, float target, float maxDelta) {
    // Within reach the target itself is returned, so the value settles exactly: from 0 to 10 by 3
    // goes 3, 6, 9, 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

float length(const Vec2& v) { return glm::length(v); }
float length(const Vec3& v) { return glm::length(v); }

Vec2 normalize(const Vec2& v) {
    const float len = glm::length(v);
    // A vector too short to have a usable direction gives zero instead of a huge or NaN result;
    // lookRotation() tests for that zero.
    return len > 1e-6f ? v / len : Vec2(0.0f);
}

Vec3 normalize(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0.0f);
}

Quat fromEuler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    // Read from right to left: z turns first, then x, then y.
    return glm::normalize(qy * qx * qz);
}

namespace {
// Brings an angle into 0 up to 360, so -90 degrees becomes 270.
float positiveDegrees(float radians) {
    float d = std::fmod(radians * kRadToDeg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Snap values that are a rounding error away from a whole turn.
    if (d > 359.9995f) d = 0.0f;
    return d;
}
}

Vec3 toEuler(const Quat& q) {
    // Inverse of fromEuler's y * x * z order.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the value just past 1, where asin would give NaN.
    const float sinX = clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 degrees up or down, y and z turn about the same axis and can't be told
        // apart, so the whole turn goes to y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vec3(positiveDegrees(x), positiveDegrees(y), positiveDegrees(z));
}

Quat lookRotation(const Vec3& forward, const Vec3& upward) {
    const Vec3 f = normalize(forward);
    if (glm::length(f) == 0.0f) return Quat(1, 0, 0, 0);
    Vec3 right = glm::cross(upward, f);
    // No sideways axis comes out when upward is parallel to forward. The x axis stands in for it,
    // or the z axis when forward itself lies along x.
    if (glm::length(right) < 1e-6f) {
        right = glm::cross(Vec3(1, 0, 0), f);
        if (glm::length(right) < 1e-6f) right = glm::cross(Vec3(0, 0, 1), f);
    }
    right = glm::normalize(right);
    const Vec3 up = glm::cross(f, right);
    glm::mat3 m(right, up, f);
    return glm::normalize(glm::quat_cast(m));
}

// The result runs from -180 up to 180: 190 becomes -170, and 180 itself becomes -180.
float wrapAngle(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

} // namespace rt
