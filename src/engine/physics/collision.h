#pragma once
// What a component receives when its object starts or stops touching another collider. The
// pointers stay valid for the duration of the callback only; keep a Handle to hold on longer.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};     // from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
};

// The points of one contact: at most MAX, kept in place so that a contact costs no allocation.
class ContactPoints {
 public:
  static constexpr std::size_t MAX = 4;

  ContactPoints() = default;
  // Points past MAX are dropped.
  ContactPoints(std::initializer_list<ContactPoint> points) {
    for (const ContactPoint& p : points) push_back(p);
  }

  // Ignored once MAX points are held.
  void push_back(const ContactPoint& point) {
    if (count_ < MAX) points_[count_++] = point;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  ContactPoint& operator[](std::size_t i) { return points_[i]; }
  const ContactPoint& operator[](std::size_t i) const { return points_[i]; }
  ContactPoint* begin() { return points_.data(); }
  ContactPoint* end() { return points_.data() + count_; }
  const ContactPoint* begin() const { return points_.data(); }
  const ContactPoint* end() const { return points_.data() + count_; }

 private:
  std::array<ContactPoint, MAX> points_{};
  std::size_t count_ = 0;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider (the part that touched)
  Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, if any
  GameObject* object = nullptr;      // the other collider's object
  GameObject* bodyObject = nullptr;  // the other body's object, or the collider's without a body
  Collider* thisCollider = nullptr;  // the receiver's own collider in this pair
  ContactPoints contacts;            // empty on exit
};

}  // namespace engine
