#pragma once
// The laboratory's collection: a canvas of its own above the laboratory's interface (below the
// settings panel) with the card grid, the info panel of one monster and the upgrade overlay. It
// starts hidden; the laboratory's collection button opens it.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Scene;
}  // namespace engine

namespace UI {
class CardReward;
}

namespace Labaratory {
namespace MainComputer {
class Mixer;
}
namespace Collection {
class CollectionPanel;
}
}  // namespace Labaratory

namespace Scenes::Lab {

// The card reveal the advert's missing cards go through, when the content has it.
inline constexpr const char* REWARDED_CARD_PREFAB = "[RewardedCardAnimation]";
// An instance of that reveal under `parent`, or null while the content has none.
UI::CardReward* BuildCardReveal(engine::Scene& scene, engine::RectTransform& parent);
// Above the laboratory's interface and its tutorial, below the settings panel.
inline constexpr int COLLECTION_SORTING_ORDER = 40;

// The mixer's controls come back when the collection closes; the shop's open button hides while
// it is open. `ingradients` are the identifiers of every ingredient, for the recipes' pictures.
Labaratory::Collection::CollectionPanel& BuildCollectionPanel(
    engine::Scene& scene, Labaratory::MainComputer::Mixer& mixer, engine::GameObject& shopButton,
    const std::vector<std::string>& ingradients);

}  // namespace Scenes::Lab
