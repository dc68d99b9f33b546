#pragma once
// Taps as a player makes them: only on what the player can see and reach. A tap is queued only
// where the input layer would deliver it to the target (or to something of the target's own),
// so that the bot never taps through a panel, a veil or a blocker.

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace app::autoplay {

struct BotContext;

// Shown: the object exists and is active with all its parents.
bool Shown(const engine::GameObject* object);

// Taps at the point when a press there reaches the target, and logs "tap: <what>".
bool TapAt(BotContext& bot, const engine::Vector2& point, const engine::GameObject& target,
           const std::string& what);

// Taps the middle of a shown interface element.
bool TapElement(BotContext& bot, const engine::GameObject* element, const std::string& what);

}  // namespace app::autoplay
