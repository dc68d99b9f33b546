/*
 * Binds one card to one catalogue entry and keeps its widgets in step with it. Init stores the
 * entry, subscribes the card to catalogue changes and to its button, and draws it through
 * UpdateState, which later changes call again. The tutorial finger is shared state between cards:
 * Init decides which cards show it, and Open raises a static event that makes each subscribed card
 * hide its own.
 */
#include "game/laboratory/collection/collection_card.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/laboratory/collection/card_pictures.h"
#include "game/laboratory/collection/info_panel.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"

namespace Labaratory::Collection {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void CollectionCard::Fields(engine::FieldList<CollectionCard>& f) {
  f.Add("_lockedCard", &CollectionCard::_lockedCard);
  f.Add("_lockedMonsterIcon", &CollectionCard::_lockedMonsterIcon);
  f.Add("_normalCard", &CollectionCard::_normalCard);
  f.Add("_monsterIcon", &CollectionCard::_monsterIcon);
  f.Add("_levelText", &CollectionCard::_levelText);
  f.Add("_lockSprite", &CollectionCard::_lockSprite);
  f.Add("_upgradeAnimator", &CollectionCard::_upgradeAnimator);
  f.Add("_progressObject", &CollectionCard::_progressObject);
  f.Add("_progressFill", &CollectionCard::_progressFill);
  f.Add("_progressText", &CollectionCard::_progressText);
  f.Add("_upgradeIcon", &CollectionCard::_upgradeIcon);
  f.Add("_infoPanel", &CollectionCard::_infoPanel);
  f.Add("_finger", &CollectionCard::_finger);
  f.Add("_cards", &CollectionCard::_cards);
}

void CollectionCard::Reset() { OnNeedDisableFinger.Clear(); }

bool CollectionCard::IsFingerShown() const { return _finger && _finger->ActiveSelf(); }

// Init runs this first, so a card given another monster does not stay subscribed twice. On a first
// Init both tokens are still empty, and Unsubscribe has to accept that. The click token is left
// alone because that subscription serves whichever monster the card holds.
void CollectionCard::StopListening() {
  MonstersDB::OnChangedInfo.Unsubscribe(_own.changedToken);
  OnNeedDisableFinger.Unsubscribe(_own.fingerToken);
}

// Only the address of the entry is kept, so the entry must outlive the card and must not move in
// memory while the card uses it.
void CollectionCard::Init(const ::MonsterInfo& info) {
  StopListening();
  _own.info = &info;
  _own.changedToken =
      MonstersDB::OnChangedInfo.Subscribe(engine::Bound(*this, &CollectionCard::UpdateState));
  SetActive(_finger, false);
  if (::Tutorial::UpgradeTutorial() && info.IsOpened() &&
      info.CardCount() >= info.CardCountForUpdate()) {
    SetActive(_finger, true);
    _own.fingerToken =
        OnNeedDisableFinger.Subscribe(engine::Bound(*this, &CollectionCard::DisableFinger));
  }
  // Subscribed once per card: a second subscription after another Init would make one tap run Open
  // twice.
  if (auto* button = GetComponent<engine::Button>(); button && !_own.clickToken)
    _own.clickToken = button->OnClick.Subscribe(engine::Bound(*this, &CollectionCard::Open));
  const engine::SpritePtr picture = CardPicture(_cards, info);
  if (engine::Image* icon = _lockedMonsterIcon.Get()) icon->SetSprite(picture);
  if (engine::Image* icon = _monsterIcon.Get()) icon->SetSprite(picture);
  UpdateState();
}

void CollectionCard::UpdateState() {
  if (!_own.info) return;
  const ::MonsterInfo& info = *_own.info;
  engine::Text* level = _levelText.Get();
  engine::Animator* marker = _upgradeAnimator.Get();
  if (!info.IsOpened()) {
    if (level) level->SetText("");
    SetActive(_lockSprite, true);
    SetActive(_lockedCard, true);
    SetActive(_normalCard, false);
    SetActive(_upgradeIcon, false);
    SetActive(_progressObject, false);
    return;
  }
  SetActive(_lockSprite, false);
  SetActive(_lockedCard, false);
  SetActive(_normalCard, true);
  SetActive(_progressObject, true);
  engine::Image* fill = _progressFill.Get();
  engine::Text* progress = _progressText.Get();
  if (info.CurrentLevel() < ::MonsterInfo::MAX_LEVEL) {
    // With 3 cards of 4 the bar fills to 0.75 and the text reads "3/4"; with 6 of 4 the bar is
    // clamped to 1 while the text still shows "6/4".
    const int held = info.CardCount(), needed = info.CardCountForUpdate();
    if (level) level->SetText(std::to_string(info.CurrentLevel()));
    if (fill)
      fill->SetFillAmount(
          std::clamp(static_cast<float>(held) / static_cast<float>(needed), 0.0f, 1.0f));
    if (progress) progress->SetText(std::to_string(held) + "/" + std::to_string(needed));
    const bool canUpgrade = held >= needed;
    SetActive(_upgradeIcon, canUpgrade);
    if (marker) marker->SetEnabled(canUpgrade);
  } else {
    if (level) level->SetText(MAX_TEXT);
    if (fill) fill->SetFillAmount(1);
    if (progress) progress->SetText(MAX_TEXT);
    SetActive(_upgradeIcon, false);
    if (marker) marker->SetEnabled(false);
  }
}

void CollectionCard::Open() {
  if (!_own.info || !_own.info->IsOpened()) return;
  // This has to come before the event is raised, since the event hides this card's finger too and
  // the tapped card would then be refused.
  if (::Tutorial::UpgradeTutorial() && !IsFingerShown()) return;
  OnNeedDisableFinger.Raise();
  if (InfoPanel* panel = _infoPanel.Get()) panel->Open(*_own.info);
}

// Runs from inside OnNeedDisableFinger.Raise and removes its own subscription there, so the event
// must tolerate a subscriber leaving while it is being raised.
void CollectionCard::DisableFinger() {
  SetActive(_finger, false);
  OnNeedDisableFinger.Unsubscribe(_own.fingerToken);
}

// The catalogue and finger events are static and outlive the card, so its subscriptions are
// dropped here.
void CollectionCard::OnDestroy() {
  StopListening();
  if (auto* button = GetComponent<engine::Button>()) button->OnClick.Unsubscribe(_own.clickToken);
}

}  // namespace Labaratory::Collection
