/*
 * Derives a monster's live progress from its authored record and three save entries. The getters
 * read the save document on every call, so two copies of a record with the same name always agree,
 * and stats and prices follow the stored level at once. Open, AddCard and Upgrade notify listeners
 * through MonstersDB::OnChangedInfo, and they raise it last so that a listener reads finished
 * progress.
 */
#include "game/progress/monster_info.h"

#include "game/core/save/save_manager.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/tutorial.h"

using Core::Tools::Saves::SaveManager;

namespace {
// Used both for the price reported and the price charged, so the two cannot drift apart. At level
// 3 it is 4 cards, or 1 while the upgrade tutorial is pending.
int CardCostAt(int level) { return Tutorial::UpgradeTutorial() ? 1 : level + 1; }
}  // namespace

bool MonsterInfo::IsOpened() const {
  return SaveManager::GetBool(SaveKeys::MONSTER_OPENED.For(name),
                              SaveKeys::MONSTER_OPENED.defaultValue);
}

void MonsterInfo::SetIsOpened(bool opened) const {
  SaveManager::SetBool(SaveKeys::MONSTER_OPENED.For(name), opened);
}

int MonsterInfo::CurrentLevel() const {
  return SaveManager::GetInt(SaveKeys::MONSTER_LEVEL.For(name),
                             SaveKeys::MONSTER_LEVEL.defaultValue);
}

void MonsterInfo::SetCurrentLevel(int level) const {
  if (level > MAX_LEVEL) return;
  SaveManager::SetInt(SaveKeys::MONSTER_LEVEL.For(name), level);
}

int MonsterInfo::CardCount() const {
  return SaveManager::GetInt(SaveKeys::MONSTER_CARDS.For(name),
                             SaveKeys::MONSTER_CARDS.defaultValue);
}

void MonsterInfo::SetCardCount(int cards) const {
  SaveManager::SetInt(SaveKeys::MONSTER_CARDS.For(name), cards);
}

int MonsterInfo::CardCountForUpdate() const { return CardCostAt(CurrentLevel()); }

int MonsterInfo::MoneyForUpdate() const { return 500 * CurrentLevel() + 125; }

// Level 1 is the base itself, hence the minus one: with baseSize 1.5, level 3 gives 1.5 + 0.05 x 2
// = 1.6, and NextBaseSize gives 1.65.
float MonsterInfo::CurrentBaseSize() const {
  return upgradesInfo.baseSize + STAT_STEP * static_cast<float>(CurrentLevel() - 1);
}
float MonsterInfo::NextBaseSize() const {
  return upgradesInfo.baseSize + STAT_STEP * static_cast<float>(CurrentLevel());
}
float MonsterInfo::CurrentBaseSpeed() const {
  return upgradesInfo.baseSpeed + STAT_STEP * static_cast<float>(CurrentLevel() - 1);
}
float MonsterInfo::NextBaseSpeed() const {
  return upgradesInfo.baseSpeed + STAT_STEP * static_cast<float>(CurrentLevel());
}
float MonsterInfo::CurrentBaseLucky() const {
  return upgradesInfo.baseLuckyValue + (LUCK_STEP * static_cast<float>(CurrentLevel()) - LUCK_STEP);
}
float MonsterInfo::NextBaseLucky() const {
  return upgradesInfo.baseLuckyValue + LUCK_STEP * static_cast<float>(CurrentLevel());
}

void MonsterInfo::Open() const {
  if (IsOpened()) return;
  SetIsOpened(true);
  SaveManager::Save();
  // If the bag was empty, this monster is now alone in it and the next draw returns it.
  MonstersDB::Current().AddMonsterToPool(*this);
  MonstersDB::OnChangedInfo.Raise();
}

void MonsterInfo::AddCard() const {
  SetCardCount(CardCount() + 1);
  MonstersDB::OnChangedInfo.Raise();
}

void MonsterInfo::Upgrade() const {
  // Read before anything is written: completing the tutorial changes the price, so the flag may
  // flip only after the cards are charged.
  const bool duringTutorial = Tutorial::UpgradeTutorial();
  const int level = CurrentLevel();
  SetCardCount(CardCount() - CardCostAt(level));
  SetCurrentLevel(level + 1);
  if (duringTutorial) Tutorial::CompleteUpgradeTutorial();
  MonstersDB::OnChangedInfo.Raise();
}
