#pragma once
// The coin labels of the interface count on from the number they show. A count started while one
// runs takes over from wherever the number on show has got to.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace UI {

// Kills `running`, then counts `shown` on from its value to `to` over `duration` (the default
// easing), writing each whole number it reaches into `shown` and, through format, into label.
// Bound to owner, which holds `shown`: the count ends with it. Writes only when the number
// changes.
void CountOn(engine::Component& owner, engine::Tween& running, int& shown, int to, float duration,
             engine::Handle<engine::Text> label, std::string (*format)(int));

// Plays a sound of the interface by name (a missing one is logged by the audio).
void PlayUiSound(const char* name);

}  // namespace UI
