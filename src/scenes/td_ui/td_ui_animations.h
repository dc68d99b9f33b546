#pragma once
// The animation state machines of the tower-defence level's interface: one of each in a world,
// shared by every animator that runs it.

#include <memory>

#include "engine/animation/animator_controller.h"

namespace Scenes::TdUi {

// The win screen's timeline: its child "Card" pops in, the steps of TD::GameUI::WinScreen run in
// their order, each row's "CoinEffect" pops when its coins are counted, "Card/Monster" pops in
// for the card it gives, and it waits for the doubled-coins offer as the city's win panel does.
std::shared_ptr<const engine::AnimatorController> WinScreenController();

}  // namespace Scenes::TdUi
