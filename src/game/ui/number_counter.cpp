/*
 * Drives a label's number through a tween whose callback stores each new whole value in the
 * caller's variable, and plays interface sounds by name.
 */
#include "game/ui/number_counter.h"

#include "engine/tween/tweens.h"
#include "game/core/audio/audio_controller.h"

namespace UI {

void CountOn(engine::Component& owner, engine::Tween& running, int& shown, int to, float duration,
             engine::Handle<engine::Text> label, std::string (*format)(int)) {
  running.Kill();
  int* value = &shown;  // lives as long as owner, to which the tween is bound
  running = engine::tween::Value(
                [value, label, format](float number) {
                  // The cast drops the fraction: counting from 10 to 12, a value of 11.9 still
                  // shows 11.
                  const int whole = static_cast<int>(number);
                  if (whole == *value) return;
                  *value = whole;
                  if (engine::Text* text = label.Get()) text->SetText(format(whole));
                },
                static_cast<float>(shown), static_cast<float>(to), duration)
                .SetTarget(owner);
}

void PlayUiSound(const char* name) {
  if (Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(name))
    player->Play();
}

}  // namespace UI
