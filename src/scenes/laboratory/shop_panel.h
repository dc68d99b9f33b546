#pragma once
// The laboratory's shop: the shop corner in the room (the shelf of flasks and the card offers the
// camera swings to), its open and back buttons, the bonus chest button beside the mixer, and the
// chest presentation the bonus chest and the win panel's gold chests share.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/laboratory/mixer/ingradients_data.h"

namespace engine {
class Resources;
class Scene;
class Transform;
}  // namespace engine

namespace Labaratory {
class BackButton;
class CollectionOpenButton;
class NewMix;
namespace MainComputer {
class Conveyor;
class Mixer;
}  // namespace MainComputer
}  // namespace Labaratory

namespace UI {
class CardReward;
}

namespace Scenes::Lab {

struct Interface;
struct LabWorld;

// The laboratory pieces the shop works with.
struct ShopLinks {
  Labaratory::MainComputer::Mixer& mixer;
  Labaratory::NewMix& newMix;
  Labaratory::CollectionOpenButton& collection;
  Labaratory::MainComputer::Conveyor& conveyor;
  Labaratory::BackButton& backButton;
  // The card reveal every card of the offers goes through.
  UI::CardReward& cardReveal;
};

// Builds the shop from "Shop" and the ingredient set and wires its buttons; set before the scene
// comes alive.
void BuildShop(engine::Scene& scene, const LabWorld& world, const Interface& ui,
               const std::vector<Labaratory::MainComputer::IngradientRecord>& records,
               const ShopLinks& links);

// The chest presentation on a canvas of its own over everything else, hidden until shown; its
// root carries the Labaratory::BonusChest::BonusChest (a UI::ChestPresentation).
inline constexpr const char* BONUS_CHEST_PREFAB = "[BonusChest]";
engine::GameObject& BuildBonusChest(engine::Scene& scene, engine::Transform* parent = nullptr);

}  // namespace Scenes::Lab
