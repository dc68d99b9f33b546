#pragma once
// The colours of a city level's interface, shared by its top row and its panels.

#include "engine/core/math.h"

namespace Scenes::CityUi {

inline const engine::Color kInk{0.09f, 0.07f, 0.2f, 1};
inline const engine::Color kPanel{0.09f, 0.07f, 0.2f, 0.88f};
inline const engine::Color kPanelEdge{0.45f, 0.35f, 0.95f, 1};
inline const engine::Color kText{1, 1, 1, 1};
inline const engine::Color kGold{1, 0.8f, 0.2f, 1};
inline const engine::Color kGo{0.25f, 0.8f, 0.3f, 1};
inline const engine::Color kDestroyed{0.35f, 0.95f, 0.4f, 1};
// The deep violet of a result card.
inline const engine::Color kCard{0.16f, 0.1f, 0.32f, 1};
// A row on a card, and the empty track of a bar on it.
inline const engine::Color kRow{0.09f, 0.07f, 0.2f, 0.9f};
inline const engine::Color kCardTrack{0.22f, 0.2f, 0.4f, 1};
// The shade under a level's top row, which keeps it readable over a bright scene.
inline const engine::Color kShade{0, 0, 0, 0.32f};

}  // namespace Scenes::CityUi
