#pragma once
// Vector types and the small numeric helpers the game uses everywhere.
#define GLM_FORCE_RADIANS
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
}  // namespace Vec3

namespace Mathf {
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Unclamped-parameter lerp is not used by the game: t is clamped as the engine does.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// Hermite ease between from and to at t (clamped), as the engine's SmoothStep.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::lround(v));
}
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
}  // namespace Mathf

inline Quaternion EulerDegrees(float x, float y, float z) {
    return Quaternion(glm::vec3(x * Mathf::Deg2Rad, y * Mathf::Deg2Rad, z * Mathf::Deg2Rad));
}
