#pragma once
// Callbacks bound to the objects they work on. A tween's completion, a delayed call, an event
// handler or an advert's reward often outlives the component that asked for it, so a callback
// must not capture `this`: Bound holds its objects by handle and does nothing once any is gone.
//
//   tween::Scale(t, 0, 0.2f).OnComplete(engine::Bound(*this, &Mixer::PlaceInSlot, item, slot));
//   button.OnClick.Subscribe(engine::Bound(*this, [](Menu& menu) { menu.Close(); }));
//
// Bound(owner, callable, bound...) makes a copyable callable. Called with args..., it runs
// std::invoke(callable, owner, bound..., args...) if the owner and every object among bound are
// still alive, and does nothing otherwise (alive as a Handle sees it: until the end of the frame
// in which the object is destroyed). The owner and every bound argument that is an engine object
// (or a Handle to one) are kept as handles and passed on as references; any other bound argument
// is copied and passed as a const reference. The result of the callable is dropped.

#include <concepts>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace engine {

namespace detail {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

template <class A>
concept BoundObject = std::derived_from<std::remove_cvref_t<A>, Object>;

// How Bound keeps one argument: objects as handles, everything else by value. A pointer to an
// object is refused: it says neither whether it may be empty nor that it may dangle.
template <class A>
auto KeepBound(A&& argument) {
  using D = std::remove_cvref_t<A>;
  static_assert(!(std::is_pointer_v<D> && std::derived_from<std::remove_pointer_t<D>, Object>),
                "Bound takes objects by reference or by Handle, not by pointer");
  if constexpr (BoundObject<A>) {
    static_assert(std::is_lvalue_reference_v<A>, "Bound keeps a handle to an object, not a copy");
    return Handle<std::remove_reference_t<A>>(argument);
  } else {
    return D(std::forward<A>(argument));
  }
}

// What a kept argument stands for at the moment of the call; nullptr for an object that is gone.
template <class K>
auto* ResolveBound(const K& kept) {
  if constexpr (IsHandle<K>::value)
    return kept.Get();
  else
    return &kept;
}

template <class F, class... Kept>
class BoundCall {
 public:
  BoundCall(F callable, Kept... kept) : callable_(std::move(callable)), kept_(std::move(kept)...) {}

  template <class... Args>
  void operator()(Args&&... args) const {
    std::apply(
        [&](const Kept&... kept) {
          auto live = std::make_tuple(ResolveBound(kept)...);
          const bool alive = std::apply([](auto*... p) { return (... && (p != nullptr)); }, live);
          if (!alive) return;
          std::apply(
              [&](auto*... p) { std::invoke(callable_, *p..., std::forward<Args>(args)...); },
              live);
        },
        kept_);
  }

 private:
  F callable_;
  std::tuple<Kept...> kept_;
};

}  // namespace detail

template <detail::BoundObject Owner, class F, class... B>
auto Bound(Owner& owner, F&& callable, B&&... bound) {
  return detail::BoundCall<std::decay_t<F>, Handle<Owner>,
                           decltype(detail::KeepBound(std::declval<B>()))...>(
      std::forward<F>(callable), Handle<Owner>(owner),
      detail::KeepBound(std::forward<B>(bound))...);
}

}  // namespace engine
