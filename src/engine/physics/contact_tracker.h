#pragma once
// Remembers which pairs of colliders touch and turns the changes into enter and exit calls on the
// components of both objects. Calls are queued first and then delivered one by one, so a
// callback may disable or destroy anything (including the pair being reported) safely.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collision.h"

namespace engine {

class Collider;
class Component;
struct PhysicsContact;

class ContactTracker {
 public:
  // Starts a new step: pairs not touched again before EndStep() have ended.
  void BeginStep() { ++stamp_; }
  // a belongs to contact.actorA, b to contact.actorB. A new pair needs a point within
  // `enterDistance`; a known pair stays as long as it is reported.
  void Touch(Collider& a, Collider& b, const PhysicsContact& contact, float enterDistance);
  void EndStep();
  // The collider left the simulation: its pairs end now.
  void Forget(Collider& collider);
  // Delivers everything queued, including what the callbacks themselves cause.
  void Dispatch();
  std::size_t PairCount() const { return pairs_.size(); }

 private:
  struct Key {
    std::uint64_t lo, hi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return static_cast<std::size_t>(k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x7F4A7C15ull));
    }
  };
  struct Pair {
    Handle<Collider> a, b;
    bool trigger = false;
    bool entered = false;
    std::uint32_t stamp = 0;
  };
  struct Event {
    Key key;
    Handle<Collider> a, b;
    bool trigger = false;
    bool enter = false;
    ContactPoints contacts;  // seen from a
  };

  static Key MakeKey(const Collider& a, const Collider& b);
  void QueueExit(const Key& key, Pair& pair);
  void Deliver(Event& event);
  void Send(Collider& self, Collider& other, const Event& event, bool selfIsA);

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::vector<Event> queue_;
  // The components a contact is told to, gathered before any hears it (a callback may add or
  // remove components); kept between contacts for its capacity. Dispatch never nests, so one list
  // serves.
  std::vector<Handle<Component>> receivers_;
  std::uint32_t stamp_ = 0;
  bool dispatching_ = false;
};

}  // namespace engine
