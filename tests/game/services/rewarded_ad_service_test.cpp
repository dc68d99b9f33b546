/*
 * Checks how the static service passes a show to its provider and holds the reward callback until
 * the advert closes. The fake provider keeps the close handler it was given, so a test decides
 * when an advert ends and whether it was earned. The rewards vector records which callbacks ran
 * and in what order.
 */
#include "game/core/services/rewarded_ad_service.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_ad_provider.h"

namespace {

using Core::Services::RewardedAdService;

class RewardedAdServiceTest : public ::testing::Test {
 protected:
  RewardedAdServiceTest() { RewardedAdService::SetProvider(&ads); }
  // The service was given the address of a fixture member, so it must let go before that member is
  // destroyed.
  ~RewardedAdServiceTest() override { RewardedAdService::Reset(); }

  FakeAdProvider ads;
  std::vector<int> rewards;
};

TEST_F(RewardedAdServiceTest, RewardRunsOnceAndOnlyWhenEarned) {
  ads.ready = true;
  EXPECT_TRUE(RewardedAdService::IsRewardedReady());
  EXPECT_TRUE(RewardedAdService::ShowRewarded([&] { rewards.push_back(1); }));
  EXPECT_TRUE(rewards.empty());  // not before the advert closes
  ads.Close(true);
  EXPECT_EQ(rewards, std::vector<int>{1});

  ads.ready = true;
  EXPECT_TRUE(RewardedAdService::ShowRewarded([&] { rewards.push_back(2); }));
  ads.Close(false);  // closed early
  EXPECT_EQ(rewards, std::vector<int>{1});
}

TEST_F(RewardedAdServiceTest, NothingReadyShowsNothingAndStartsALoad) {
  EXPECT_FALSE(RewardedAdService::IsRewardedReady());
  EXPECT_FALSE(RewardedAdService::ShowRewarded([&] { rewards.push_back(1); }));
  EXPECT_EQ(ads.loads, 1);
  EXPECT_EQ(ads.shows, 0);

  ads.ready = true;
  // The fake now accepts the request, counts it and returns false without keeping the close
  // handler. ShowRewarded has to pass that failure on.
  ads.failToDisplay = true;
  EXPECT_FALSE(RewardedAdService::ShowRewarded([&] { rewards.push_back(2); }));
  EXPECT_TRUE(rewards.empty());

  RewardedAdService::Reset();  // no provider at all
  EXPECT_FALSE(RewardedAdService::IsRewardedReady());
  EXPECT_FALSE(RewardedAdService::ShowRewarded([&] { rewards.push_back(3); }));
  EXPECT_TRUE(rewards.empty());
}

TEST_F(RewardedAdServiceTest, ALaterShowReplacesACallbackThatHasNotRun) {
  ads.ready = true;
  RewardedAdService::ShowRewarded([&] { rewards.push_back(1); });
  // Moving the handler out leaves the fake free to store the second one, so the two adverts can be
  // closed separately.
  auto firstClose = std::move(ads.closeShown);  // the first advert is still open
  ads.ready = true;
  RewardedAdService::ShowRewarded([&] { rewards.push_back(2); });
  // The service holds one waiting callback, and the second show replaced it. Closing the first
  // advert therefore pays 2, not 1.
  firstClose(true);
  EXPECT_EQ(rewards, std::vector<int>{2});
  ads.Close(true);  // the callback already ran: never twice
  EXPECT_EQ(rewards, std::vector<int>{2});
}

TEST_F(RewardedAdServiceTest, AnUnregisteredProviderIsNoLongerAsked) {
  FakeAdProvider other;
  RewardedAdService::RemoveProvider(&other);  // not the registered one: nothing changes
  EXPECT_EQ(RewardedAdService::Provider(), &ads);
  RewardedAdService::RemoveProvider(&ads);
  // Set after the removal, so the false below comes from having no provider and not from an advert
  // that is not ready.
  ads.ready = true;
  EXPECT_FALSE(RewardedAdService::IsRewardedReady());
}

}  // namespace
