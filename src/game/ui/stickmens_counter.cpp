/*
 * Counts kills for a tally; the number advances even when the animator or the text is missing.
 */
#include "game/ui/stickmens_counter.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/ui/text.h"

namespace UI {

void KillTally::AddStickmen() {
  if (engine::Animator* pop = _animation.Get()) pop->Play(POP_STATE, 0);
  ++_value;
  if (engine::Text* text = _text.Get()) text->SetText(std::to_string(_value));
}

}  // namespace UI
