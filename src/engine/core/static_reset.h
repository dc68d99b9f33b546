#pragma once
// The game's static facades keep their state for the whole run. Tests (and anything else that
// needs a fresh install inside one process) start all of them clean with StaticReset::ResetAll().
//
// A facade joins by itself, with one member next to its state, so that no hand-kept list of
// facades can miss one:
//   static void Reset();
//  private:
//   static inline std::vector<Thing> _things;
//   static inline const engine::StaticReset _staticReset{&Reset};
// Held in the header, the member also pulls the facade's Reset into every program that uses the
// facade's state.

namespace engine {

class StaticReset {
 public:
  using ResetFunction = void (*)();

  // Joins the reset to ResetAll for the rest of the run (at static initialisation, as a member).
  explicit StaticReset(ResetFunction reset);
  StaticReset(const StaticReset&) = delete;
  StaticReset& operator=(const StaticReset&) = delete;

  // Runs every joined reset, in the order they joined. A facade's reset touches only its own
  // state, so the order is not part of the contract.
  static void ResetAll();
};

}  // namespace engine
