/*
 * Checks a static store of values by string key, where the reader names the type it wants and gets
 * that type's default if the key is absent or holds another type. Because the store outlives a
 * test, the fixture clears it after each one.
 */
#include "game/core/save/buffer_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using Core::Tools::BufferManager;

class BufferManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { BufferManager::Clear(); }
};

TEST_F(BufferManagerTest, AbsentKeysReadAsTheTypesDefault) {
  EXPECT_EQ(BufferManager::Get<int>("CurrentMonster"), 0);
  EXPECT_FALSE(BufferManager::Get<bool>("IsFirstStart"));
}

TEST_F(BufferManagerTest, AddingAnExistingKeyReplacesItsValue) {
  BufferManager::Add("CurrentMonster", 3);
  BufferManager::Add("CurrentMonster", 5);
  BufferManager::Add("IsFirstStart", true);
  EXPECT_EQ(BufferManager::Get<int>("CurrentMonster"), 5);
  EXPECT_TRUE(BufferManager::Get<bool>("IsFirstStart"));
  BufferManager::Add("IsFirstStart", false);
  EXPECT_FALSE(BufferManager::Get<bool>("IsFirstStart"));
}

TEST_F(BufferManagerTest, ReadingUnderAnotherTypeGivesTheDefaultAndAnError) {
  engine::LogCapture log;
  BufferManager::Add("CurrentMonster", 4);
  // The mismatch is logged with the key and leaves the entry alone, so the int read below still
  // gives 4.
  EXPECT_FALSE(BufferManager::Get<bool>("CurrentMonster"));
  EXPECT_TRUE(log.ContainsError("CurrentMonster"));
  EXPECT_EQ(BufferManager::Get<int>("CurrentMonster"), 4);
}

}  // namespace
