#pragma once
// The four tutorial flags. A tutorial is pending while its "Completed..." flag in the save
// document is false; flags only ever go from pending to completed. Order of play: first mix, new
// ingredient, upgrade, first tower-defence level.

#include "engine/core/event.h"
#include "engine/core/static_reset.h"

class Tutorial {
 public:
  Tutorial() = delete;

  // True while the tutorial is pending.
  static bool FirstMixTutorial();
  static bool NewIngradientMixTutorial();
  static bool UpgradeTutorial();
  static bool FirstTDTutorial();

  static void CompleteFirstMixTutorial();
  static void CompleteNewIngradientMixTutorial();
  static void CompleteFirstTDTutorial();
  // Completes the flag and raises OnCompleteUpgradeTutorial; the laboratory brings its shop
  // button back on that event.
  static void CompleteUpgradeTutorial();

  static inline engine::Event<> OnCompleteUpgradeTutorial;

  // For tests: drops every subscriber.
  static void Reset();

 private:
  static inline const engine::StaticReset _staticReset{&Reset};
};
