/*
 * Runs the card overlay through one upgrade: Show stores the monster, the callback and the counts
 * as they stand, Charge animates from those stored counts, and ShowNewInfo runs the callback and
 * then reads the monster afresh. The monster pointer doubles as the pending flag: Show sets it,
 * ShowNewInfo clears it, and Close uses it to tell whether the new counts are still owed.
 */
#include "game/laboratory/collection/upgrade_card_animation.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_controller.h"
#include "game/laboratory/collection/card_pictures.h"
#include "game/progress/monster_info.h"

namespace UI {

namespace {

void PlaySound(const char* name) {
  if (Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(name))
    player->Play();
}

std::string Counts(int held, int needed) {
  return std::to_string(held) + "/" + std::to_string(needed);
}

}  // namespace

void UpgradeCardAnimation::Fields(engine::FieldList<UpgradeCardAnimation>& f) {
  f.Add("_iconImage", &UpgradeCardAnimation::_iconImage);
  f.Add("_nameText", &UpgradeCardAnimation::_nameText);
  f.Add("_cardsCount", &UpgradeCardAnimation::_cardsCount);
  f.Add("_progressField", &UpgradeCardAnimation::_progressField);
  f.Add("_upgradeIconAnimator", &UpgradeCardAnimation::_upgradeIconAnimator);
  f.Add("_cards", &UpgradeCardAnimation::_cards);
}

bool UpgradeCardAnimation::IsShowing() const { return GetGameObject().ActiveSelf(); }

void UpgradeCardAnimation::SetCount(int held, int needed) {
  if (engine::Text* count = _cardsCount.Get()) count->SetText(Counts(held, needed));
}

void UpgradeCardAnimation::Show(const MonsterInfo& info, std::function<void()> onUpgrade) {
  // Only the address is kept, so the monster must stay alive until ShowNewInfo has run.
  _monsterInfo = &info;
  _onUpgrade = std::move(onUpgrade);
  _startCardCount = info.CardCount();
  _startCardCountForUpdate = info.CardCountForUpdate();
  if (engine::Image* icon = _iconImage.Get())
    icon->SetSprite(Labaratory::Collection::CardPicture(_cards, info));
  if (engine::Text* name = _nameText.Get()) name->SetText(info.name);
  // A count still running from an earlier showing would overwrite the text set next.
  if (engine::Text* count = _cardsCount.Get()) engine::tween::Kill(*count);
  SetCount(_startCardCount, _startCardCountForUpdate);
  if (engine::Image* fill = _progressField.Get()) {
    engine::tween::Kill(*fill);
    // The bar starts full whatever the counts are, and Charge empties it from there.
    fill->SetFillAmount(1);
  }
  if (engine::Animator* marker = _upgradeIconAnimator.Get()) marker->SetEnabled(true);
  GetGameObject().SetActive(true);
  PlaySound(SHOW_SOUND);
}

void UpgradeCardAnimation::Charge(float time) {
  const int needed = _startCardCountForUpdate;
  // The text runs from "12/10" to "0/10" for 12 cards held and 10 needed; the needed count is
  // captured by value and stays fixed.
  if (engine::Text* count = _cardsCount.Get())
    engine::tween::CountText(*count, _startCardCount, 0, time,
                             [needed](int held) { return Counts(held, needed); });
  if (engine::Image* fill = _progressField.Get()) engine::tween::Fill(*fill, 0, time);
}

void UpgradeCardAnimation::ShowNewInfo() {
  if (!_monsterInfo) return;
  PlaySound(NEW_INFO_SOUND);
  // Once only: a close before this cue runs it early, and the cue must not run it again.
  if (auto onUpgrade = std::exchange(_onUpgrade, nullptr)) onUpgrade();
  const MonsterInfo& info = *_monsterInfo;
  // Close can bring this on in the middle of the drain, whose tweens would then write over the new
  // figures.
  if (engine::Text* count = _cardsCount.Get()) engine::tween::Kill(*count);
  engine::Image* fill = _progressField.Get();
  if (fill) engine::tween::Kill(*fill);
  const bool belowMax = info.CurrentLevel() < MonsterInfo::MAX_LEVEL;
  if (belowMax) {
    SetCount(info.CardCount(), info.CardCountForUpdate());
    // Without the casts, 3 of 10 would divide as integers to 0 instead of 0.3.
    if (fill)
      fill->SetFillAmount(static_cast<float>(info.CardCount()) /
                          static_cast<float>(info.CardCountForUpdate()));
  } else {
    if (engine::Text* count = _cardsCount.Get()) count->SetText(MAX_TEXT);
    if (fill) fill->SetFillAmount(1);
  }
  // Stays on only when the cards left over already pay for a further upgrade.
  if (engine::Animator* marker = _upgradeIconAnimator.Get())
    marker->SetEnabled(belowMax && info.CardCount() >= info.CardCountForUpdate());
  // Marks the new counts as shown, so that Close does not show them again.
  _monsterInfo = nullptr;
}

void UpgradeCardAnimation::Close() {
  // Comes before the deactivation, so the callback runs while the overlay still counts as showing.
  if (_monsterInfo) ShowNewInfo();
  GetGameObject().SetActive(false);
}

}  // namespace UI
