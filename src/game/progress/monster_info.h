#pragma once
// One monster of the catalogue: the authored record (name, laboratory timings, recipes, base
// stats, card picture, model) and views of the player's progress with it, which live in the save
// document under the monster's name + "_opened", "_level" and "_cards". The record itself is
// never changed by play, so the progress calls are const.

#include <string>

#include "game/progress/recipe_info.h"

// Timings of the monster's appearance in the laboratory's summoning capsule, in seconds after the
// summon starts.
struct LabaratoryAnimationInfo {
  bool needBreakGlass = false;
  float timeToBreakGlass = 0;
  float timeToLoadGame = 0;
};

// Stats at level 1 and the card picture.
struct UpgradesInfo {
  float baseSize = 1.5f;
  float baseSpeed = 2.0f;
  float baseLuckyValue = 0;  // percent of extra gold
  std::string cardImage;     // resource name of the card picture
};

class MonsterInfo {
 public:
  static constexpr int MAX_LEVEL = 10;
  static constexpr float STAT_STEP = 0.05f;  // size and speed per level
  static constexpr float LUCK_STEP = 5.0f;   // luck percent per level

  std::string name;  // unique; the prefix of the monster's save keys
  LabaratoryAnimationInfo labaratoryAnimationInfo;
  RecipeInfo recipeInfo;
  UpgradesInfo upgradesInfo;
  std::string model;  // name of the monster's model object, e.g. "[Mushroom]"

  // Writing these changes the document in memory only and raises no event.
  bool IsOpened() const;
  void SetIsOpened(bool opened) const;
  int CurrentLevel() const;
  // Values above MAX_LEVEL are ignored.
  void SetCurrentLevel(int level) const;
  int CardCount() const;
  void SetCardCount(int cards) const;

  // 1 while the upgrade tutorial is pending, otherwise CurrentLevel() + 1.
  int CardCountForUpdate() const;
  // 500 x CurrentLevel() + 125.
  int MoneyForUpdate() const;

  float CurrentBaseSize() const;
  float NextBaseSize() const;
  float CurrentBaseSpeed() const;
  float NextBaseSpeed() const;
  float CurrentBaseLucky() const;
  float NextBaseLucky() const;

  // First time only: marks the monster as made, saves at once, puts it in the draw bag and
  // raises MonstersDB::OnChangedInfo.
  void Open() const;
  // One more card, then OnChangedInfo. Does not save.
  void AddCard() const;
  // Spends the cards of one level (the caller has checked them and taken the gold), raises the
  // level, completes the upgrade tutorial if it was pending, then OnChangedInfo. Does not save.
  void Upgrade() const;
};
