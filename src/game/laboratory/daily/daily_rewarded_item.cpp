/*
 * Runs one daily slot, from its look to its payout. Init sets the label, the backgrounds and the
 * effect, and the effect object's active flag is then the state TryGetRewarded reads to decide
 * whether to pay. Paying clears that flag and branches on the scene-set type into gold, cards or
 * an ingredient. The reminder half works apart from the payout: CreateNextNotification hands over
 * a channel, a builder function and a save key, and the builder chooses text and icon by type.
 */
#include "game/laboratory/daily/daily_rewarded_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/audio/audio_player.h"
#include "game/core/device/reminder.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/wallet.h"
#include "game/ui/card_reward.h"

namespace UI::Labaratory::DailyRewarded {

using engine::Log;

namespace {

void SetShown(engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DailyRewardedItem::Fields(engine::FieldList<DailyRewardedItem>& f) {
  f.Add("_greenBG", &DailyRewardedItem::_greenBG);
  f.Add("_orangeBG", &DailyRewardedItem::_orangeBG);
  f.Add("_days", &DailyRewardedItem::_days);
  f.Add("_currentDayParticle", &DailyRewardedItem::_currentDayParticle);
  f.Add("_rewardedType", &DailyRewardedItem::_rewardedType);
  f.Add("_ingradientForOpen", &DailyRewardedItem::_ingradientForOpen);
  f.Add("_conveyor", &DailyRewardedItem::_conveyor);
  f.Add("_cardAnimation", &DailyRewardedItem::_cardAnimation);
  f.Add("_money", &DailyRewardedItem::_money);
}

void DailyRewardedItem::Init(int day, bool isReached, bool showReachParticle) {
  if (engine::Text* days = _days.Get()) days->SetText("Day " + std::to_string(day));
  // Today's untaken slot arrives with isReached false, so the effect flag has to count as green
  // too. Init(3, false, true) gives "Day 3" on green with the effect on; Init(4, false, false)
  // gives "Day 4" on orange.
  const bool green = isReached || showReachParticle;
  SetShown(_greenBG, green);
  SetShown(_orangeBG, !green);
  SetShown(_currentDayParticle, showReachParticle);
}

// A slot with no effect object set never counts as takeable, so it never pays.
bool DailyRewardedItem::IsTakeable() const {
  return _currentDayParticle && _currentDayParticle->ActiveSelf();
}

bool DailyRewardedItem::TryGetRewarded() {
  if (!IsTakeable()) return false;
  // Switched off before paying, so a second call stops at the check above. IsTakeable has already
  // tested the handle.
  _currentDayParticle->SetActive(false);
  // Gold and cards are handed over at the tap, so the save written right after holds them.
  switch (_rewardedType) {
    case RewardedType::Money:
      PlayMoney();
      Wallet::AddMoney(MONEY);
      break;
    case RewardedType::Card:
      GiveCards(1);
      break;
    case RewardedType::Cards:
      GiveCards(2);
      break;
    // A pack is 2000 gold plus one GiveCards call, so its two cards show the same monster.
    case RewardedType::Pack:
      PlayMoney();
      Wallet::AddMoney(PACK_MONEY);
      GiveCards(PACK_CARDS);
      break;
    case RewardedType::NewItem:
      OpenIngradient();
      break;
    default:
      Log::Error(Log::Cat("DailyRewardedItem \"", GetGameObject().Name(), "\": unknown gift type ",
                          static_cast<int>(_rewardedType), "; nothing given"));
      break;
  }
  // True means the slot was takeable and is now used up, not that something was given: an unknown
  // type or an empty catalogue also ends here.
  return true;
}

void DailyRewardedItem::PlayMoney() {
  if (engine::ParticleSystem* coins = _money.Get()) coins->Play();
  if (Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(MONEY_SOUND))
    player->Play();
}

void DailyRewardedItem::GiveCards(int count) {
  // One draw serves the whole call: a count of 2 means two cards of one monster, not two draws.
  const MonsterInfo* monster = MonstersDB::Current().GetRandomMonster();
  if (!monster) {
    Log::Error("DailyRewardedItem: the catalogue is empty; no card given");
    return;
  }
  // With a reveal, the monster and the count go to it and this method adds no card itself; the
  // loop below is for scenes without one.
  if (UI::CardReward* reveal = _cardAnimation.Get()) {
    reveal->Show(*monster, count, {});
    return;
  }
  // Without a reveal in the scene the cards still reach the player.
  Log::Info(Log::Cat("DailyRewardedItem: no card reveal; ", count, " card(s) of ", monster->name,
                     " added"));
  for (int i = 0; i < count; ++i) monster->AddCard();
}

void DailyRewardedItem::OpenIngradient() {
  ::Labaratory::MainComputer::Ingradient* ingradient = _ingradientForOpen.Get();
  if (!ingradient) {
    Log::Error(
        Log::Cat("DailyRewardedItem \"", GetGameObject().Name(), "\" has no ingredient to open"));
    return;
  }
  // Unlocked before the conveyor is told, so the conveyor works with the ingredient already open.
  // Without a conveyor the unlock still happens.
  ingradient->Unblock();
  if (::Labaratory::MainComputer::Conveyor* conveyor = _conveyor.Get()) {
    conveyor->TryShowNewIngradient(0);
    conveyor->Restart();
  }
}

engine::NotificationChannel DailyRewardedItem::DailyChannel() {
  return {CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION, engine::NotificationImportance::Default};
}

engine::Notification DailyRewardedItem::BuildNotification(RewardedType type,
                                                          engine::Clock::TimePoint now) {
  engine::Notification n;
  n.title = TITLE;
  n.smallIcon = SMALL_ICON;
  switch (type) {
    case RewardedType::Pack:
      n.text = TEXT_PACK;
      n.largeIcon = ICON_PACK;
      break;
    case RewardedType::NewItem:
      n.text = TEXT_NEW_ITEM;
      n.largeIcon = ICON_NEW_ITEM;
      break;
    // Money, Card and Cards share the standard text and icon, as does a value outside the enum.
    default:
      n.text = TEXT_STANDART;
      n.largeIcon = ICON_STANDART;
      break;
  }
  n.fireTime = engine::ClampedAdd(now, REMINDER_DELAY);
  return n;
}

void DailyRewardedItem::CreateNextNotification() {
  // Copied to a local so the builder captures the value and not this slot; it can then run without
  // touching the slot.
  const RewardedType type = _rewardedType;
  Core::Tools::KeepOneReminder(
      *GetWorld(), {DailyChannel(),
                    [type](engine::Clock::TimePoint now) { return BuildNotification(type, now); },
                    SaveKeys::DAILY_NOTIFICATION_ID.name, "DailyRewarded: daily reminder"});
}

}  // namespace UI::Labaratory::DailyRewarded
