#pragma once
// Reward widgets any scene can place, laid out for 1080 x 1920 and read at half that:
// "[RewardedCardAnimation]", the card reveal (UI::RewardedCardAnimation, reached through the seam
// UI::CardReward) on a canvas of its own above the scene's panels, hidden until Show; the
// monster's card that the reveal, the win panel and the strongbox's cards show; and the typed
// bubbles of the ingredient tip and the speech dialog.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace UI {
class CardReward;
class IngradientsTip;
class RewardedCardAnimation;
class SampleDialog;
}  // namespace UI

namespace Scenes {

inline constexpr const char* REWARDED_CARD_ANIMATION_PREFAB = "[RewardedCardAnimation]";
// Above the laboratory's panels and the settings panel, below the loading curtain.
inline constexpr int CARD_REVEAL_SORTING_ORDER = 60;

// The reveal's canvas; its root carries UI::RewardedCardAnimation (inactive until Show).
engine::GameObject& BuildRewardedCardAnimation(engine::Scene& scene, engine::Transform* parent);
// The reveal built into a scene, for the scene's card rewards.
UI::CardReward& AddCardReveal(engine::Scene& scene);

// The reveal's animation: the card pops in, GiveCard at GIVE_CARD_AT, then "Card/CloseButton"
// pops in and the card rests.
inline constexpr float CARD_REVEAL_GIVE_CARD_AT = 0.6f;

// The cards towards the next upgrade, "Cards": a track, the fill and the "{0}/{1}" text over it.
struct CardsBar {
  engine::Image* fill;
  engine::Text* text;
};
CardsBar BuildCardsBar(engine::RectTransform& parent, const engine::Vector2& size,
                       const engine::Vector2& position, int fontSize);
// The upgrade sign, "Upgrade": a star that throbs while its animator runs, hidden at first.
engine::Animator& BuildUpgradeSign(engine::RectTransform& parent, float size,
                                   const engine::Vector2& position);

// A monster's card: its picture, its name and the cards towards its next upgrade, with the
// upgrade sign that throbs once there are enough. Anchored at parent's centre, `size` at most
// 840 x 250.
struct MonsterCardParts {
  engine::RectTransform* root;
  engine::Image* picture;
  engine::Text* name;
  engine::Image* fill;
  engine::Text* cards;
  engine::Animator* upgrade;
};
MonsterCardParts BuildMonsterCard(engine::RectTransform& parent, const char* name,
                                  const engine::Vector2& position, const char* heading,
                                  const char* headingKey);

// The shop's ingredient tip (UI::IngradientsTip): a white bubble of `size` whose text types in,
// hidden until shown; a tap on it puts it away.
UI::IngradientsTip& BuildIngradientsTip(engine::RectTransform& parent, const engine::Vector2& size,
                                        const engine::Vector2& position);
// A speech bubble (UI::SampleDialog) named `name`, whose line index is kept under that name,
// saying the next of `lines` each time it is shown. Built hidden.
UI::SampleDialog& BuildSampleDialog(engine::RectTransform& parent, const std::string& name,
                                    std::vector<std::string> lines, const engine::Vector2& size,
                                    const engine::Vector2& position);

// The five scene-set fields of a monster's card handed to the component that keeps them.
template <class Component>
void SetMonsterCardFields(Component& component, const MonsterCardParts& card) {
  engine::SetFields(component, {{"_monsterImageCard", *card.picture},
                                {"_monsterNameCard", *card.name},
                                {"_monsterCardsProgress", *card.fill},
                                {"_monsterCardsProgressText", *card.cards},
                                {"_monsterUpgradeIcon", *card.upgrade}});
}

}  // namespace Scenes
