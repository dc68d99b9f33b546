#include "engine/core/slot_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct Entry {
  char name = '?';
  std::size_t slot = engine::kNoSlot;
};

using Stable = engine::SlotList<Entry, &Entry::slot>;
using Swapping = engine::SlotList<Entry, &Entry::slot, engine::SlotOrder::Swap>;

template <class List>
std::string Names(const List& list) {
  std::string out;
  for (const Entry* e : list) out += e->name;
  return out;
}

struct Fixture {
  std::array<Entry, 6> e{{{'a'}, {'b'}, {'c'}, {'d'}, {'e'}, {'f'}}};
  template <class List>
  void AddFirst(List& list, int count) {
    for (int i = 0; i < count; ++i) list.Add(e[i]);
  }
};

TEST(SlotList, StablePassSeesWhatWasThereAndNotRemovedBeforeItsTurn) {
  Fixture f;
  Stable list;
  f.AddFirst(list, 4);  // a b c d
  std::string visited;
  for (std::size_t i = 0, n = list.Extent(); i < n; ++i) {
    Entry* entry = list[i];
    if (!entry) continue;
    visited += entry->name;
    if (entry->name == 'b') {
      list.Remove(f.e[0]);  // already visited
      list.Remove(f.e[2]);  // not yet visited: skipped
      list.Add(f.e[4]);     // joins after the pass's end
    }
  }
  EXPECT_EQ(visited, "abd");
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(Names(list), "bde");

  list.Compact();
  EXPECT_EQ(list.Extent(), 3u);
  EXPECT_EQ(Names(list), "bde") << "compaction keeps the order";
  // Indices were rewritten: removing and re-adding still finds the right entries.
  EXPECT_TRUE(list.Remove(f.e[3]));
  EXPECT_FALSE(list.Contains(f.e[3]));
  EXPECT_TRUE(list.Contains(f.e[4]));
  list.Add(f.e[0]);
  EXPECT_EQ(Names(list), "bea");
}

TEST(SlotList, SwapRemovalFillsTheGapFromTheBack) {
  Fixture f;
  Swapping list;
  f.AddFirst(list, 4);  // a b c d
  EXPECT_TRUE(list.Remove(f.e[1]));
  EXPECT_EQ(Names(list), "adc");
  EXPECT_EQ(list.Extent(), 3u) << "no holes";
  EXPECT_TRUE(list.Remove(f.e[2]));  // the moved-in entry's index was kept up to date
  EXPECT_EQ(Names(list), "ad");
  EXPECT_TRUE(list.Remove(f.e[3]));  // the last one
  EXPECT_EQ(Names(list), "a");
}

template <class List>
void CheckMembershipIsGuarded() {
  Fixture f;
  List list;
  f.AddFirst(list, 3);
  list.Add(f.e[1]);
  EXPECT_EQ(list.Count(), 3u) << "adding twice adds once";

  // An entry whose index happens to name another's place, and one removed twice.
  f.e[5].slot = f.e[0].slot;
  EXPECT_FALSE(list.Remove(f.e[5]));
  EXPECT_TRUE(list.Remove(f.e[2]));
  EXPECT_FALSE(list.Remove(f.e[2]));
  EXPECT_EQ(f.e[2].slot, engine::kNoSlot);
  EXPECT_EQ(Names(list), "ab");
  EXPECT_TRUE(list.Contains(f.e[0]));
  EXPECT_TRUE(list.Contains(f.e[1]));
}

TEST(SlotList, MembershipIsCheckedBeforeAddingOrRemoving) {
  CheckMembershipIsGuarded<Stable>();
  CheckMembershipIsGuarded<Swapping>();
}

}  // namespace
