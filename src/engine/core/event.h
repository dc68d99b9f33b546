#pragma once
// Typed multicast events. Subscribing yields a token; unsubscribing (or subscribing) while the
// event is being raised is safe: removed handlers are skipped, added ones run from the next raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Identifies one subscription. Empty tokens (id 0) unsubscribe nothing.
struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  // A copy of an event starts without subscribers: handlers belong to the instance they were
  // added to, not to copies of its owner.
  Event(const Event&) : state_(std::make_shared<State>()) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  EventToken Subscribe(Handler handler) {
    EventToken token{++state_->nextId};
    state_->entries.push_back({token.id, std::move(handler), true});
    return token;
  }

  void Unsubscribe(EventToken& token) {
    if (!token) return;
    for (auto& entry : state_->entries)
      if (entry.id == token.id) entry.alive = false;
    token.id = 0;
    if (state_->raising == 0) Compact(*state_);
  }

  void Raise(Args... args) {
    auto state = state_;  // keeps the handlers alive if the owner dies inside a handler
    ++state->raising;
    const std::size_t count = state->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!state->entries[i].alive) continue;
      Handler handler = state->entries[i].handler;  // the vector may grow during the call
      handler(args...);
    }
    if (--state->raising == 0) Compact(*state);
  }

  void operator()(Args... args) { Raise(args...); }

  void Clear() {
    for (auto& entry : state_->entries) entry.alive = false;
    if (state_->raising == 0) Compact(*state_);
  }

  std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (auto& entry : state_->entries) n += entry.alive ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool alive;
  };
  struct State {
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
    int raising = 0;
  };

  static void Compact(State& state) {
    std::erase_if(state.entries, [](const Entry& e) { return !e.alive; });
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
