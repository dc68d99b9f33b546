#pragma once
// Small visual steps the mixer and the mix animation share.

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Labaratory::MainComputer {

inline constexpr float EFFECT_HIDE_TIME = 0.5f;
inline constexpr float MONITOR_SWAP_TIME = 0.2f;

// Puts an effect object away: stops every particle effect on it and below it, shrinks it to 0
// over EFFECT_HIDE_TIME, then deactivates it with its scale back at 1. Null does nothing.
void HideEffect(engine::GameObject* effect);

// The monitor's animated change of text: it shrinks to 0 over MONITOR_SWAP_TIME, takes the text
// and grows back to its resting scale (1, 1.3, 1); with a colour, it takes that too while it is
// out of sight. A change still under way is dropped for the new one.
void SwapMonitorText(engine::Text& monitor, std::string text,
                     std::optional<engine::Color> color = std::nullopt);

}  // namespace Labaratory::MainComputer
