/*
 * Runs the pick of one card: a click deals a random monster, the first accepted click locks the
 * linked cards, and the gift follows from the select animation. SafeRewarded subscribes to OnGeted
 * in Play and turns the first raise into an animator trigger. _isClicked, _given and _selected are
 * not reset here, so these components serve a single pick.
 */
#include "game/ui/safe_rewarded.h"

#include "engine/core/bound.h"
#include "engine/core/log.h"
#include "game/progress/monster_info.h"
#include "game/progress/monsters_db.h"
#include "game/ui/number_counter.h"
#include "game/ui/win_panel.h"

namespace UI {

void BonusCard::Init(const MonsterInfo& info) {
  _monsterInfo = &info;
  MonsterCardFields::Of(*this).Show(info);
}

void BonusCard::HideActiveButton() {
  if (engine::GameObject* button = _activeButton.Get()) button->SetActive(false);
}

void BonusCard::Click() {
  // A taken card keeps its monster: a later tap must not deal another one before GiveCard has
  // added it.
  if (_isClicked) return;
  // Dealt before the button is checked, so a card that lost its button still shows a monster. If
  // nothing is drawn, an earlier monster stays.
  if (const MonsterInfo* monster = MonstersDB::Current().GetRandomMonster()) Init(*monster);
  engine::GameObject* button = _activeButton.Get();
  // The button's active state is the lock: taking another card has switched it off through
  // HideActiveButton.
  if (!button || !button->ActiveSelf() || !_monsterInfo) return;
  for (const engine::Handle<BonusCard>& other : _otherCards)
    if (BonusCard* card = other.Get()) card->HideActiveButton();
  HideActiveButton();
  PlayUiSound(TAKE_SOUND);
  _isClicked = true;
  if (engine::Animator* idle = _idleAnimation.Get()) idle->SetEnabled(false);
  if (engine::Animator* select = _selectAnimation.Get()) {
    select->SetEnabled(true);
  } else {
    GiveCard();  // nothing to wait for
  }
  // Without a select animation the card has already been given when the listeners hear of it.
  OnGeted.Raise();
}

void BonusCard::GiveCard() {
  // Once, for the card taken: a replayed animation gives nothing more.
  if (!_isClicked || _given || !_monsterInfo) return;
  _given = true;
  PlayUiSound(REWARD_SOUND);
  _monsterInfo->AddCard();
  MonsterCardFields::Of(*this).AnimateGivenCards(*this, *_monsterInfo);
}

void SafeRewarded::Play() {
  if (static_cast<int>(_cards.size()) != CARD_COUNT)
    engine::Log::Error(
        engine::Log::Cat("The strongbox has ", _cards.size(), " cards instead of ", CARD_COUNT));
  // A second Play would otherwise leave the cards subscribed twice.
  Unsubscribe();
  for (const engine::Handle<BonusCard>& handle : _cards)
    if (BonusCard* card = handle.Get())
      _tokens.emplace_back(
          handle, card->OnGeted.Subscribe(engine::Bound(*this, &SafeRewarded::OnCardGeted)));
  GetGameObject().SetActive(true);
  if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
}

void SafeRewarded::OnCardGeted() {
  if (_selected) return;
  _selected = true;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ON_SELECTED_FREE_CARD);
}

void SafeRewarded::StartSafeCounter() {
  if (WinPanel* panel = _winPanel.Get()) panel->StartSafeCounter();
}

void SafeRewarded::ShowRewardedButton() {
  if (WinPanel* panel = _winPanel.Get()) panel->ShowRewardedButton();
}

void SafeRewarded::Unsubscribe() {
  for (auto& [handle, token] : _tokens)
    if (BonusCard* card = handle.Get()) card->OnGeted.Unsubscribe(token);
  _tokens.clear();
}

void SafeRewarded::OnDestroy() { Unsubscribe(); }

}  // namespace UI
