/*
 * A map holds the pairs touching now and a queue holds what listeners have yet to hear. Touch()
 * stamps pairs with the current step and queues enters, while EndStep() and Forget() remove pairs
 * and queue exits. Callbacks run from Dispatch() alone, and a pair's entered flag ties map to
 * queue: an exit is queued only once its enter was announced.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_backend.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// The smaller key goes first, so ids keyed 7 and 3 give {3, 7} in either order.
ContactTracker::Key ContactTracker::MakeKey(const Collider& a, const Collider& b) {
  const std::uint64_t ka = engine::Key(a.Id()), kb = engine::Key(b.Id());
  return ka < kb ? Key{ka, kb} : Key{kb, ka};
}

void ContactTracker::Touch(Collider& a, Collider& b, const PhysicsContact& contact,
                           float enterDistance) {
  const Key key = MakeKey(a, b);
  // A known pair skips the distance test, so points drifting past enterDistance do not end it. Its
  // trigger flag also stays as it was at the start.
  if (auto known = pairs_.find(key); known != pairs_.end()) {
    known->second.stamp = stamp_;
    return;
  }
  // One near point is enough: with enterDistance 0.01, separations 0.03 and 0.005 start a pair. A
  // contact without points starts none.
  bool close = false;
  for (int i = 0; i < contact.pointCount; ++i)
    close = close || contact.separations[i] <= enterDistance;
  if (!close) return;
  auto it = pairs_.try_emplace(key).first;
  Pair& pair = it->second;
  pair.stamp = stamp_;
  pair.a = &a;
  pair.b = &b;
  pair.trigger = a.trigger_ || b.trigger_;
  ++a.touching_;
  ++b.touching_;
  Event event{it->first, &a, &b, pair.trigger, true, {}};
  if (!pair.trigger)
    for (int i = 0; i < contact.pointCount; ++i)
      event.contacts.push_back({contact.points[i], contact.normals[i], contact.separations[i]});
  queue_.push_back(std::move(event));
}

void ContactTracker::QueueExit(const Key& key, Pair& pair) {
  if (Collider* a = pair.a.Get()) --a->touching_;
  if (Collider* b = pair.b.Get()) --b->touching_;
  if (pair.entered) queue_.push_back({key, pair.a, pair.b, pair.trigger, false, {}});
}

void ContactTracker::EndStep() {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.stamp == stamp_) {
      ++it;
      continue;
    }
    QueueExit(it->first, it->second);
    it = pairs_.erase(it);
  }
}

void ContactTracker::Forget(Collider& collider) {
  // The count spares a collider without pairs the walk through the whole map.
  if (collider.touching_ <= 0) return;
  const std::uint64_t key = engine::Key(collider.Id());
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.lo != key && it->first.hi != key) {
      ++it;
      continue;
    }
    QueueExit(it->first, it->second);
    it = pairs_.erase(it);
  }
  // QueueExit() lowers counts only through handles that still resolve, so this one is set
  // outright.
  collider.touching_ = 0;
}

void ContactTracker::Dispatch() {
  if (dispatching_) return;  // the running loop picks up what callbacks queue
  dispatching_ = true;
  // Callbacks may grow the queue and move its storage, hence the index, the size read anew each
  // round and the event moved out first.
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    Event event = std::move(queue_[i]);
    Deliver(event);
  }
  queue_.clear();
  dispatching_ = false;
}

void ContactTracker::Deliver(Event& event) {
  if (event.enter) {
    // A pair that ended before its turn (a callback disabled one side) is never announced.
    auto it = pairs_.find(event.key);
    // A pair that ended and began again before dispatch has two enters queued; the first marks the
    // new pair and the second stops here.
    if (it == pairs_.end() || it->second.entered) return;
    it->second.entered = true;
  }
  Collider* a = event.a.Get();
  Collider* b = event.b.Get();
  if (!a || !b) return;
  Send(*a, *b, event, true);
  // Callbacks of the first side may have destroyed either collider, so both handles are resolved
  // again.
  a = event.a.Get();
  b = event.b.Get();
  if (a && b) Send(*b, *a, event, false);
}

void ContactTracker::Send(Collider& self, Collider& other, const Event& event, bool selfIsA) {
  // The collider's object hears it, and so does its body's object when that is another one.
  GameObject* objects[2] = {&self.GetGameObject(), nullptr};
  if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != objects[0])
    objects[1] = &body->GetGameObject();

  Collision collision;
  if (!event.trigger) {
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.object = &other.GetGameObject();
    collision.bodyObject =
        collision.rigidbody ? &collision.rigidbody->GetGameObject() : collision.object;
    collision.thisCollider = &self;
    collision.contacts = event.contacts;
    // Contacts are stored as seen from a; for b a normal (0, 1, 0) becomes (0, -1, 0).
    if (!selfIsA)
      for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
  }
  const Handle<Collider> otherHandle(&other);

  for (GameObject* object : objects) {
    if (!object) continue;
    receivers_.clear();
    for (const auto& c : object->Components()) receivers_.emplace_back(c.get());
    for (const Handle<Component>& handle : receivers_) {
      Component* c = handle.Get();
      // Tested right before each call, since an earlier receiver may have disabled or destroyed
      // this one.
      if (!c || !c->IsActiveAndEnabled() || c->IsDestroyPending() ||
          c->GetGameObject().IsDestroyPending())
        continue;
      Collider* target = otherHandle.Get();
      if (!target) return;
      if (event.trigger) {
        if (event.enter)
          c->OnTriggerEnter(*target);
        else
          c->OnTriggerExit(*target);
      } else if (event.enter) {
        c->OnCollisionEnter(collision);
      } else {
        c->OnCollisionExit(collision);
      }
    }
  }
}

}  // namespace engine
