#include "game/ui/level_result.h"

#include <algorithm>

#include "engine/tween/ui_tweens.h"
#include "game/core/save/save_manager.h"
#include "game/progress/tutorial.h"
#include "game/ui/progress_bar.h"

namespace UI {

KillCounts ReadKillCounts() {
  return {ProgressBar::GetCounterCount(ProgressBar::STICKMENS),
          ProgressBar::GetCounterProgress(ProgressBar::STICKMENS),
          ProgressBar::GetCounterCount(ProgressBar::GOLD_STICKMENS),
          ProgressBar::GetCounterProgress(ProgressBar::GOLD_STICKMENS)};
}

int KillBonus(int percent) { return std::clamp(percent, 1, 100); }

void CompleteFirstMixIfDue() {
  if (!::Tutorial::FirstMixTutorial()) return;
  ::Tutorial::CompleteFirstMixTutorial();
  Core::Tools::Saves::SaveManager::Save();
}

void CountLabel(const engine::Handle<engine::Text>& label, int from, int to, float duration,
                bool percent) {
  engine::Text* text = label.Get();
  if (!text) return;
  if (percent)
    engine::tween::CountText(*text, from, to, duration,
                             [](int n) { return std::to_string(n) + "%"; });
  else
    engine::tween::CountText(*text, from, to, duration);
}

}  // namespace UI
