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
namespace UI {
class CardReward;
}

namespace Scenes::Lab {

// Above the laboratory's interface and its tutorial, below the settings panel.
inline constexpr int COLLECTION_SORTING_ORDER = 40;

// The mixer's controls come back when the collection closes; the shop's open button hides while
// it is open. `ingradients` are the identifiers of every ingredient, for the recipes' pictures;
// the advert's missing cards go through the laboratory's card reveal.
Labaratory::Collection::CollectionPanel& BuildCollectionPanel(
    engine::Scene& scene, Labaratory::MainComputer::Mixer& mixer, engine::GameObject& shopButton,
    const std::vector<std::string>& ingradients, UI::CardReward& reveal);

}  // namespace Scenes::Lab
