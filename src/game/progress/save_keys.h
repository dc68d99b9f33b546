#pragma once
// Every key the game keeps in the save document (Core::Tools::Saves::SaveManager) and every run
// value it keeps in Core::Tools::BufferManager, with its type and the default its readers pass when
// it is absent. The store itself knows no defaults; code that reads a key takes it from here.
// Suffixes are case-sensitive and spelled exactly as stored ("_isUnlocked" and "_IsUsed" differ).

#include <string>
#include <string_view>

template <class T>
struct SaveKey {
  std::string_view name;
  T defaultValue;
};

// A key made of a name (monster, ingredient, level, day, audio group, dialog object) and a suffix.
template <class T>
struct SaveKeySuffix {
  std::string_view suffix;
  T defaultValue;

  std::string For(std::string_view prefix) const {
    std::string key;
    key.reserve(prefix.size() + suffix.size());
    key.append(prefix).append(suffix);
    return key;
  }
};

namespace SaveKeys {

// ---- wallet, levels and tower defence ----
inline constexpr SaveKey<int> GOLD{"Gold", 0};
// Raised by one on each city-level win. The ingredients read it with 0 instead of 1.
inline constexpr SaveKey<int> CURRENT_LEVEL{"current_level", 1};
inline constexpr int CURRENT_LEVEL_DEFAULT_FOR_INGRADIENTS = 0;
inline constexpr SaveKey<int> TD_STARS{"TD_Stars", 0};               // 0..3
inline constexpr SaveKey<int> TD_SHOWED_STARS{"TD_ShowedStars", 0};  // 0..3, never above TD_Stars

// ---- first start and tutorials (the flags say "completed") ----
inline constexpr SaveKey<bool> IS_FIRST_START{"IsFirstStart", true};
inline constexpr SaveKey<bool> COMPLETED_FIRST_MIX_TUTORIAL{"CompletedFirstMixTutorial", false};
inline constexpr SaveKey<bool> COMPLETED_NEW_INGRADIENT_MIX_TUTORIAL{
    "CompletedNewIngradientMixTutorial", false};
inline constexpr SaveKey<bool> COMPLETED_UPGRADE_TUTORIAL{"CompletedUpgradeTutorial", false};
inline constexpr SaveKey<bool> COMPLETED_FIRST_TD_TUTORIAL{"CompletedFirstTDTutorial", false};

// ---- settings ----
inline constexpr SaveKey<bool> VIBRO{"Vibro", true};
// Language number; its default is the device's system language, known only at run time.
inline constexpr std::string_view CURRENT_LANGUAGE = "CurrentLanguage";
// Audio group name ("Music", "Sound", "Voice") + "_volume".
inline constexpr SaveKeySuffix<float> VOLUME{"_volume", 1.0f};

// ---- notifications (ids are tested for presence before they are read) ----
inline constexpr SaveKey<int> RETURN_NOTIFICATION_ID{"ReturnNotificationIdentificator", 0};
inline constexpr SaveKey<int> DAILY_NOTIFICATION_ID{"DailyNotificationIdentificator", 0};

// ---- daily rewards ----
inline constexpr SaveKey<int> CURRENT_REWARDED_DAY{"current_rewarded_day", 0};
// Day number in decimal + "_reached".
inline constexpr SaveKeySuffix<bool> DAY_REACHED{"_reached", false};
// Day code of the latest gift taken (0: none): a clock wound back before it offers no gift.
inline constexpr SaveKey<int> LAST_REWARDED_DAY{"last_rewarded_day", 0};

// ---- timed offers: universal date and time as text, tested for presence first ----
inline constexpr SaveKey<std::string_view> TIME_FOR_UNLOCK_CHEST{"TimeForUnlockChest", ""};
inline constexpr SaveKey<std::string_view> TIME_FOR_UNLOCK_TIME_BONUS_COMPLECT{
    "TimeForUnlockTimeBonusComplect", ""};

// ---- level map ----
inline constexpr SaveKey<int> CURRENT_LEVEL_POSITION{"CurrentLevelPosition", -1};
// Level name + suffix.
inline constexpr SaveKeySuffix<int> LEVEL_STARS{"_Stars", 0};
inline constexpr SaveKeySuffix<bool> LEVEL_LOCKED{"_Locked", true};
inline constexpr SaveKeySuffix<bool> LEVEL_OPEN_ANIM{"_OpenAnim", false};
inline constexpr SaveKeySuffix<bool> LEVEL_DESTROY_ANIM{"_DestroyAnim", false};

// ---- monsters: catalogue name + suffix ----
inline constexpr SaveKeySuffix<bool> MONSTER_OPENED{"_opened", false};
inline constexpr SaveKeySuffix<int> MONSTER_LEVEL{"_level", 1};
inline constexpr SaveKeySuffix<int> MONSTER_CARDS{"_cards", 0};

// ---- ingredients: ingredient ID + suffix ----
inline constexpr SaveKeySuffix<bool> INGRADIENT_IS_UNLOCKED{"_isUnlocked", false};
inline constexpr SaveKeySuffix<bool> INGRADIENT_SHOWED{"_showed", false};
inline constexpr SaveKeySuffix<bool> INGRADIENT_IS_USED{"_IsUsed", false};

// ---- dialogs: dialog object's name + suffix ----
inline constexpr SaveKeySuffix<int> DIALOG_COUNTER{"_dialogCounter", -1};

}  // namespace SaveKeys

// Run values of Core::Tools::BufferManager: memory only, lost when the process ends.
namespace BufferKeys {

// Catalogue position of the monster of the coming level.
inline constexpr SaveKey<int> CURRENT_MONSTER{"CurrentMonster", 0};
// True from the splash scene until the laboratory has been shown once in this run. Not the
// persisted SaveKeys::IS_FIRST_START.
inline constexpr SaveKey<bool> IS_FIRST_START{"IsFirstStart", false};

}  // namespace BufferKeys
