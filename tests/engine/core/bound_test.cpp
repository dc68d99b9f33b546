#include "engine/core/bound.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/event.h"
#include "engine/testing/test_world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

struct Item : Component {};

struct Owner : Component {
  void Take(Item& item, int slot, const std::string& word) {
    taken.push_back(&item);
    slots.push_back(slot);
    words.push_back(word);
  }
  std::vector<Item*> taken;
  std::vector<int> slots;
  std::vector<std::string> words;
};

struct Call {
  Owner* owner;
  Item* item;
  bool operator==(const Call&) const = default;
};

// Every way the game hands a callback on: it runs a quarter of a second from now, or when the
// fixture's event is raised after that.
struct Delivery {
  const char* name;
  void (*arrange)(std::function<void()> callback, Transform& mover, Event<>& event);
};

const Delivery kDeliveries[] = {
    {"DelayedCall", [](std::function<void()> callback, Transform&,
                       Event<>&) { tween::DelayedCall(0.25f, std::move(callback)); }},
    {"TweenCompletion",
     [](std::function<void()> callback, Transform& mover, Event<>&) {
       tween::LocalMoveX(mover, 1.0f, 0.25f).OnComplete(std::move(callback));
     }},
    {"Sequence",
     [](std::function<void()> callback, Transform&, Event<>&) {
       tween::NewSequence().AppendInterval(0.25f).AppendCallback(std::move(callback));
     }},
    {"Event", [](std::function<void()> callback, Transform&,
                 Event<>& event) { event.Subscribe(std::move(callback)); }},
};

enum class Gone { Nothing, Owner, Item };
const char* const kGone[] = {"NothingGone", "OwnerGone", "ItemGone"};

void PrintTo(const Delivery& delivery, std::ostream* out) { *out << delivery.name; }
void PrintTo(Gone gone, std::ostream* out) { *out << kGone[static_cast<int>(gone)]; }

class BoundDelivery : public ::testing::TestWithParam<std::tuple<Delivery, Gone>> {
 protected:
  BoundDelivery() { TweenSubsystem::Install(w_.GetWorld()); }

  std::vector<Call> calls_;
  TestWorld w_;
  Event<> event_;
};

TEST_P(BoundDelivery, RunsWithItsObjectsOnlyWhileTheyAllLive) {
  const auto [delivery, gone] = GetParam();
  w_.CreateWith<Owner>("another owner");
  Owner& owner = w_.CreateWith<Owner>("owner");
  Item& item = w_.CreateWith<Item>("item");
  Transform& mover = w_.Create("mover").GetTransform();
  const Call expected{&owner, &item};

  auto record = [this](Owner& o, Item& i) { calls_.push_back({&o, &i}); };
  delivery.arrange(Bound(owner, record, item), mover, event_);
  if (gone == Gone::Owner) Destroy(owner);
  if (gone == Gone::Item) Destroy(item.GetGameObject());
  w_.Step(10, 0.05f);
  event_.Raise();

  if (gone == Gone::Nothing)
    EXPECT_EQ(calls_, std::vector<Call>{expected});
  else
    EXPECT_TRUE(calls_.empty());
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Delivery, Gone>>& info) {
  return std::string(std::get<0>(info.param).name) +
         kGone[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(AllDeliveries, BoundDelivery,
                         ::testing::Combine(::testing::ValuesIn(kDeliveries),
                                            ::testing::Values(Gone::Nothing, Gone::Owner,
                                                              Gone::Item)),
                         CaseName);

TEST(Bound, PassesObjectsThenCopiedValuesThenTheCallersArguments) {
  TestWorld w;
  Owner& owner = w.CreateWith<Owner>("owner");
  Item& item = w.CreateWith<Item>("item");
  int slot = 2;
  auto call = Bound(owner, &Owner::Take, Handle<Item>(item), slot);
  slot = 7;  // copied when bound

  Event<const std::string&> said;
  said.Subscribe(call);
  said.Raise("first");
  call("second");

  EXPECT_EQ(owner.taken, (std::vector<Item*>{&item, &item}));
  EXPECT_EQ(owner.slots, (std::vector<int>{2, 2}));
  EXPECT_EQ(owner.words, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
