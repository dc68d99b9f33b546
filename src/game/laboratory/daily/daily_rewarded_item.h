#pragma once
// One slot of the daily week: its day label, a green background for taken slots and today's, an
// orange one for later slots, and the effect that marks today's slot as takeable (while it is on,
// the slot pays). What it pays is its type: gold, one or two cards of a random monster, a pack of
// both, or a locked ingredient.

#include <chrono>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/device/local_notifications.h"
#include "game/laboratory/daily/rewarded_type.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Labaratory::MainComputer {
class Conveyor;
class Ingradient;
}  // namespace Labaratory::MainComputer

namespace UI {
class CardReward;
}

namespace UI::Labaratory::DailyRewarded {

class DailyRewardedItem : public engine::Component {
 public:
  static constexpr int MONEY = 1000;
  static constexpr int PACK_MONEY = 2000;
  static constexpr int PACK_CARDS = 2;
  static constexpr float MONEY_DELAY = 0.5f;
  static constexpr const char* MONEY_SOUND = "Counter_percent 2 (short)";

  // The daily reminder.
  static constexpr const char* CHANNEL_ID = "daily_channel_id";
  static constexpr const char* CHANNEL_NAME = "Daily Channel";
  static constexpr const char* CHANNEL_DESCRIPTION = "Daily notifications";
  static constexpr const char* TITLE = "Vexmoor";
  static constexpr const char* TEXT_STANDART = "Daily gift can be received, Mr. Vexmoor.";
  static constexpr const char* TEXT_PACK = "Super bonus is reached today, Mr. Vexmoor.";
  static constexpr const char* TEXT_NEW_ITEM = "The secret ingredient is ready today, Mr. Vexmoor.";
  static constexpr const char* ICON_STANDART = "daily_standart_icon";
  static constexpr const char* ICON_PACK = "daily_pack_icon";
  static constexpr const char* ICON_NEW_ITEM = "daily_fungus_icon";
  static constexpr const char* SMALL_ICON = "small_icon";
  static constexpr std::chrono::hours REMINDER_DELAY{24};

  // Scene-set fields, each under its member's name; set before the slot comes alive.
  static void Fields(engine::FieldList<DailyRewardedItem>& f);

  DailyRewardedItem() = default;
  DailyRewardedItem(const DailyRewardedItem&) = delete;

  // Labels the slot "Day <day>": green when taken (isReached) or takeable today
  // (showReachParticle, which also switches the effect on), orange otherwise.
  void Init(int day, bool isReached, bool showReachParticle);
  // Pays the slot if it is today's takeable one (and switches its effect off); false otherwise.
  bool TryGetRewarded();
  // Keeps one daily reminder, naming this slot's gift, scheduled 24 hours from now.
  void CreateNextNotification();

  RewardedType Type() const { return _rewardedType; }
  bool IsTakeable() const;

  // The reminder of a gift of this type for a gift taken at `now`.
  static engine::Notification BuildNotification(RewardedType type, engine::Clock::TimePoint now);
  static engine::NotificationChannel DailyChannel();

 private:
  void PlayMoney();
  void GiveCards(int count);
  void OpenIngradient();

  engine::Handle<engine::GameObject> _greenBG, _orangeBG;
  engine::Handle<engine::Text> _days;
  engine::Handle<engine::GameObject> _currentDayParticle;
  RewardedType _rewardedType = RewardedType::Money;
  engine::Handle<::Labaratory::MainComputer::Ingradient> _ingradientForOpen;
  engine::Handle<::Labaratory::MainComputer::Conveyor> _conveyor;
  engine::Handle<UI::CardReward> _cardAnimation;
  engine::Handle<engine::ParticleSystem> _money;
};

}  // namespace UI::Labaratory::DailyRewarded
