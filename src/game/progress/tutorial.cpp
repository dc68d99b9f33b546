/*
 * Reads and sets the tutorial flags through two shared helpers, so a public query is the negation
 * of a stored "completed" flag. Completing a tutorial changes the document without saving it.
 */
#include "game/progress/tutorial.h"

#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

using Core::Tools::Saves::SaveManager;

namespace {
// An absent flag takes its default of false, so on a new save all four tutorials are pending.
bool Pending(const SaveKey<bool>& completed) {
  return !SaveManager::GetBool(completed.name, completed.defaultValue);
}
void Complete(const SaveKey<bool>& completed) { SaveManager::SetBool(completed.name, true); }
}  // namespace

bool Tutorial::FirstMixTutorial() { return Pending(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL); }
bool Tutorial::NewIngradientMixTutorial() {
  return Pending(SaveKeys::COMPLETED_NEW_INGRADIENT_MIX_TUTORIAL);
}
bool Tutorial::UpgradeTutorial() { return Pending(SaveKeys::COMPLETED_UPGRADE_TUTORIAL); }
bool Tutorial::FirstTDTutorial() { return Pending(SaveKeys::COMPLETED_FIRST_TD_TUTORIAL); }

void Tutorial::CompleteFirstMixTutorial() { Complete(SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL); }
void Tutorial::CompleteNewIngradientMixTutorial() {
  Complete(SaveKeys::COMPLETED_NEW_INGRADIENT_MIX_TUTORIAL);
}
void Tutorial::CompleteFirstTDTutorial() { Complete(SaveKeys::COMPLETED_FIRST_TD_TUTORIAL); }

void Tutorial::CompleteUpgradeTutorial() {
  // Set before the event, so a subscriber that asks already sees the tutorial as done and the
  // normal card price.
  Complete(SaveKeys::COMPLETED_UPGRADE_TUTORIAL);
  OnCompleteUpgradeTutorial.Raise();
}

void Tutorial::Reset() { OnCompleteUpgradeTutorial.Clear(); }
