/*
 * Keeps the earned and the animated star counts in the save document, clamping on both read and
 * write so that an out-of-range stored value never reaches a caller.
 */
#include "game/progress/td_info.h"

#include <algorithm>

#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

using Core::Tools::Saves::SaveManager;

namespace {
int ClampStars(int stars) { return std::clamp(stars, 0, TDInfo::MAX_STARS); }
}  // namespace

int TDInfo::Stars() {
  return ClampStars(SaveManager::GetInt(SaveKeys::TD_STARS.name, SaveKeys::TD_STARS.defaultValue));
}

void TDInfo::SetStars(int stars) {
  SaveManager::SetInt(SaveKeys::TD_STARS.name, ClampStars(stars));
  SaveManager::Save();
}

int TDInfo::ShowedStars() {
  return ClampStars(
      SaveManager::GetInt(SaveKeys::TD_SHOWED_STARS.name, SaveKeys::TD_SHOWED_STARS.defaultValue));
}

void TDInfo::SetShowedStars(int showedStars) {
  const int clamped = ClampStars(showedStars);
  // Earned stars must be stored first: with 2 earned, a request for 5 clamps to 3 and is ignored.
  if (clamped > Stars()) return;
  SaveManager::SetInt(SaveKeys::TD_SHOWED_STARS.name, clamped);
  SaveManager::Save();
}
