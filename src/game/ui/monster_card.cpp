/*
 * Fills a monster card's widgets from a MonsterInfo, either all at once through Show or, after
 * cards were given, with the fill running on before the text follows. Both ways share CardsText,
 * CardsFill and UpdateUpgradeIcon, and a widget whose handle is empty is skipped.
 */
#include "game/ui/monster_card.h"

#include "engine/core/bound.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/progress/monster_info.h"

namespace UI {

std::string MonsterCardView::CardsText(const MonsterInfo& info) {
  return std::to_string(info.CardCount()) + "/" + std::to_string(info.CardCountForUpdate());
}

float MonsterCardView::CardsFill(const MonsterInfo& info) {
  const int needed = info.CardCountForUpdate();
  // 3 cards of 12 give 0.25. The share is not clamped: 15 of 12 give 1.25.
  return needed > 0 ? static_cast<float>(info.CardCount()) / static_cast<float>(needed) : 1.0f;
}

void MonsterCardView::UpdateUpgradeIcon(const MonsterInfo& info) const {
  if (engine::Animator* icon = upgradeIcon.Get()) {
    const bool ready = info.CardCount() >= info.CardCountForUpdate();
    // The sign is hidden with its animator: a card shown again for another monster must not keep
    // the pose of the last one.
    icon->GetGameObject().SetActive(ready);
    icon->SetEnabled(ready);
  }
}

void MonsterCardView::Show(const MonsterInfo& info) const {
  if (engine::Text* label = name.Get()) label->SetText(info.name);
  if (engine::Image* fill = cardsProgress.Get()) {
    // A fill still running from AnimateGivenCards would overwrite the amount set here.
    engine::tween::Kill(*fill);
    fill->SetFillAmount(CardsFill(info));
  }
  if (engine::Text* text = cardsProgressText.Get()) text->SetText(CardsText(info));
  UpdateUpgradeIcon(info);
}

void MonsterCardView::AnimateGivenCards(engine::Component& owner, const MonsterInfo& info) const {
  UpdateUpgradeIcon(info);
  engine::Image* fill = cardsProgress.Get();
  if (!fill) {
    // Without a fill there is no completion to wait for, so the text is written now.
    if (engine::Text* text = cardsProgressText.Get()) text->SetText(CardsText(info));
    return;
  }
  const MonsterInfo* monster = &info;  // the catalogue's entry, which lives for the run
  engine::tween::Fill(*fill, CardsFill(info), CARD_FILL_TIME)
      .OnComplete(engine::Bound(owner, [label = cardsProgressText, monster](engine::Component&) {
        // The text is built when the fill ends, so it shows the counts of that moment, not of the
        // call.
        if (engine::Text* text = label.Get()) text->SetText(CardsText(*monster));
      }));
}

}  // namespace UI
