#pragma once
// The laboratory's daily gift panel: seven slots of the week (three rows: three, three and the
// wide super-bonus slot), the spare slot that takes the mushroom's place from the second week on,
// the get button, the "come back tomorrow" note, the close buttons, and the day label on the
// laboratory's daily button. Card gifts go through the shared card reveal, over the panel, once the
// content has it; until then their cards are added unrevealed.

#include "engine/core/object.h"

namespace engine {
class Camera;
class RectTransform;
class Scene;
}  // namespace engine

namespace Labaratory::MainComputer {
class Conveyor;
class Ingradient;
class Mixer;
}  // namespace Labaratory::MainComputer

namespace UI {
class CardReward;
}
namespace UI::Labaratory::DailyRewarded {
class DailyRewardedPanel;
}

namespace Scenes::Lab {

struct DailyPanelParts {
  ::Labaratory::MainComputer::Mixer& mixer;
  ::Labaratory::MainComputer::Conveyor& conveyor;
  // The locked ingredient the third slot gives; its opening brings in the spare slot.
  engine::Handle<::Labaratory::MainComputer::Ingradient> mushroom;
  // The laboratory's daily button: it opens the panel and carries the day label.
  engine::RectTransform& dailyButton;
  // The laboratory's card reveal, which the card gifts go through.
  UI::CardReward& cardReveal;
};

UI::Labaratory::DailyRewarded::DailyRewardedPanel& BuildDailyPanel(engine::Scene& scene,
                                                                   engine::Camera& camera,
                                                                   const DailyPanelParts& parts);

}  // namespace Scenes::Lab
