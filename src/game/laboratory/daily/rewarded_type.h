#pragma once
// What one slot of the daily week gives. The numbers are the stored (scene) values.

namespace UI::Labaratory::DailyRewarded {

enum class RewardedType { Money = 0, Card = 1, Cards = 2, Pack = 3, NewItem = 4 };

}  // namespace UI::Labaratory::DailyRewarded
