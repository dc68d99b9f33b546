#pragma once
// A test world with the Bullet physics service and a component that records contacts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/bullet/bullet_physics_backend.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/test_world.h"

namespace engine::testing {

// Writes down every contact call its object receives, as "enter:<other object>" and so on.
class ContactLog : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<std::string>* sink = nullptr;  // also written here, for logs that outlive the object
  std::vector<Collision> collisions;         // copies of the enter records
  std::function<void(ContactLog&, const std::string& call, Collider& other)> onCall;

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Note("enter:" + c.object->Name(), *c.collider);
  }
  void OnCollisionExit(const Collision& c) override {
    Note("exit:" + c.object->Name(), *c.collider);
  }
  void OnTriggerEnter(Collider& other) override {
    Note("trigger-enter:" + other.GetGameObject().Name(), other);
  }
  void OnTriggerExit(Collider& other) override {
    Note("trigger-exit:" + other.GetGameObject().Name(), other);
  }

 private:
  void Note(const std::string& call, Collider& other) {
    calls.push_back(call);
    if (sink) sink->push_back(call);
    if (onCall) onCall(*this, call, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest()
      : physics(world.GetWorld().AddSubsystemAs<WorldRaycaster, PhysicsWorld>(
            CreateBulletPhysicsBackend())) {}

  GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject& o = world.Create(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  GameObject& Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
    GameObject& o = world.Create(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o;
  }
  // A static floor whose top is at y = 0.
  GameObject& Floor(float size = 20.0f) { return Box("floor", {0, -0.5f, 0}, {size, 1, size}); }
  static Rigidbody& Kinematic(GameObject& o) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    return rb;
  }
  float Y(GameObject& o) { return o.GetTransform().Position().y; }

  TestWorld world;
  PhysicsWorld& physics;
};

}  // namespace engine::testing
