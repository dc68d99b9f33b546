/*
 * Carries out colour, box, rotation and angle arithmetic on top of glm. Box edits work on the min
 * and max corners, then convert back to centre and extents. The rotation functions build on one
 * another: Euler multiplies three AngleAxis results, EulerAngles takes that product apart again,
 * and RotateTowards measures with Angle before it interpolates. Angles cross the interface in
 * degrees and become radians only around the glm and std calls. Degenerate input such as a zero
 * vector mostly gets an early return, because the divisions further down would otherwise yield
 * NaN.
 */
#include "engine/core/math.h"

namespace engine {

Color Color::FromHex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Color Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The box only grows. A default Bounds is a single point at the origin, so growing from one keeps
// the origin inside; to fit a set of points, start from a box around the first.
void Bounds::Encapsulate(const Vector3& point) {
  *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Slab test: each axis narrows the interval [tmin, tmax] in which the ray is between that axis's
// two planes. For a box from -1 to 1 and a ray from z = -5 along +Z, the z axis gives 4 and 6, so
// the result is 4.
float Bounds::IntersectRay(const Ray& ray) const {
  Vector3 lo = Min(), hi = Max();
  // Starting tmin at 0 ignores whatever lies behind the origin and makes a ray that starts inside
  // the box return 0.
  float tmin = 0.0f, tmax = 1e30f;
  for (int axis = 0; axis < 3; ++axis) {
    float o = ray.origin[axis], d = ray.direction[axis];
    // A ray parallel to the slab would divide by almost zero; it misses unless its origin already
    // lies between the planes.
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return -1.0f;
      continue;
    }
    float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1.0f;
  }
  return tmin;
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

// fmod keeps the sign, so -90 stays -90 and becomes 270. The last test turns values a hair below
// 360 into 0, so a tiny negative angle doesn't read as a full turn.
static float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}

Vector3 EulerAngles(const Quaternion& q) {
  // For M = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
  // m10 = cos x sin z, m11 = cos x cos z (row, column). glm stores columns: m[col][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  // Rounding can push the sine slightly past 1, where asin returns NaN.
  sx = Clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of pitch cos x is nearly 0, and both atan2 calls would work on
  // noise.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

// up need not be perpendicular to forward: right comes from up x forward, and the true up is then
// rebuilt from forward x right, so the three columns are orthonormal.
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (glm::length(f) < kEpsilon) return Identity();
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < kEpsilon) {
    // Looking straight along up: pick any perpendicular right.
    r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  if (glm::length(a) < kEpsilon || glm::length(b) < kEpsilon) return Identity();
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  // For opposite vectors the cross product vanishes, so a half turn about some perpendicular axis
  // is used; the second cross covers a lying along kRight.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = glm::cross(kRight, a);
    if (glm::length(axis) < 1e-3f) axis = glm::cross(kUp, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  Vector3 c = glm::cross(a, b);
  // s equals 2 cos(angle / 2), which gives the half-angle quaternion without trigonometry. At 90
  // degrees d = 0 and s = 1.414, so w = 0.707 and the vector part has length 1 / 1.414 = 0.707.
  float s = std::sqrt((1.0f + d) * 2.0f);
  return glm::normalize(Quaternion(s * 0.5f, c.x / s, c.y / s, c.z / s));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation; the absolute value picks the shorter way round.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and maxDegrees 30 the fraction is 1/3; the cap at 1 prevents overshoot.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vector3& a, const Vector3& b) {
  float denom = glm::length(a) * glm::length(b);
  if (denom < 1e-12f) return 0.0f;
  return std::acos(Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// Positive when from x to points along axis: +Z to +X about +Y gives +90.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float angle = Angle(from, to);
  float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
  return angle * sign;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  Vector3 delta = target - current;
  float dist = glm::length(delta);
  if (dist <= maxDistance || dist < kEpsilon) return target;
  return current + delta / dist * maxDistance;
}

// floor rounds down, so negative input wraps upwards: t = -1 with length 3 gives -1 + 3 = 2. The
// clamp absorbs rounding at the ends.
float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a sawtooth of twice the length: t = 4 with length 3 gives 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Takes the short way round: 350 to 10 gives 20, while 10 to 350 gives 340 - 360 = -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len < kEpsilon ? Vector3(0) : v / len;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  float sq = glm::dot(normal, normal);
  if (sq < kEpsilon) return v;
  // Dividing by the squared length lets normal have a length other than 1.
  return v - normal * glm::dot(v, normal) / sq;
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so points
  // are scaled first, then rotated, then moved.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

}  // namespace math
}  // namespace engine
