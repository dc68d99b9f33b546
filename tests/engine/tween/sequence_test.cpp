/*
 * Checks how a Sequence places tweens, intervals, callbacks and other sequences on one timeline
 * and drives them as the world steps. Callbacks made by Mark write their label and the current
 * frame into a shared list, so a single comparison covers both the order and the timing. The tests
 * build a whole sequence before the first step, because a started sequence refuses further parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

using Marks = std::vector<std::pair<std::string, long>>;

class SequenceTest : public TweenTest {
 protected:
  std::function<void()> Mark(std::string what) {
    return [this, what] { marks_.emplace_back(what, Frame()); };
  }
  Marks marks_;
};

TEST_F(SequenceTest, CallbacksAndJoinedTweensRunAtTheirTimes) {
  Transform& t = Make();
  Sequence s = tween::NewSequence();
  // Append continues at the end of the timeline, Join starts together with the part appended
  // before it, and Insert takes an absolute time. The move fills 0 to 0.5 s, the scale 0 to 0.25
  // s, and the interval ends at 0.7 s, which is frame 14 at 0.05 s a frame. The lift runs from 0.3
  // to 0.4 s inside the move and so does not lengthen the sequence.
  s.AppendCallback(Mark("begin"))
      .Append(
          tween::LocalMoveX(t, 1.0f, 0.5f).OnStart(Mark("move start")).OnComplete(Mark("move end")))
      .Join(tween::ScaleX(t, 2.0f, 0.25f).OnComplete(Mark("scale end")))
      .AppendInterval(0.2f)
      .AppendCallback(Mark("after interval"))
      .Insert(
          0.3f,
          tween::LocalMoveY(t, 1.0f, 0.1f).OnStart(Mark("lift start")).OnComplete(Mark("lift end")))
      .InsertCallback(0.45f, Mark("inserted"))
      .OnComplete(Mark("sequence end"));

  Step(5);
  EXPECT_EQ(t.LocalScale().x, 2.0f);  // the joined tween ran alongside the move
  Step(15);
  const Marks expected = {{"begin", 1},      {"move start", 1},      {"scale end", 5},
                          {"lift start", 6}, {"lift end", 8},        {"inserted", 9},
                          {"move end", 10},  {"after interval", 14}, {"sequence end", 14}};
  EXPECT_EQ(marks_, expected);
  EXPECT_EQ(t.LocalPosition(), Vector3(1, 1, 0));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ATweenAfterAnotherOnTheSameValueStartsWhereTheFirstEnded) {
  Transform& t = Make();
  tween::NewSequence()
      .Append(tween::LocalMoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear))
      .Append(tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear));
  // 0.9 s at 5 units per second gives 4.5. The next frame reaches 1.2 s: the first tween must
  // finish at 5 before the second reads its start, and the 0.2 s left over carry it to 6.
  Step(3, 0.3f);
  EXPECT_NEAR(t.LocalPosition().x, 4.5f, 1e-4f);
  Step(1, 0.3f);  // over the boundary in one frame
  EXPECT_NEAR(t.LocalPosition().x, 6.0f, 1e-4f);
  Step(3, 0.3f);
  EXPECT_EQ(t.LocalPosition().x, 10.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunCallbacksEveryPass) {
  Transform& t = Make();
  int calls = 0;
  Sequence s = tween::NewSequence()
                   .Append(tween::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++calls; })
                   .SetLoops(3);
  // 0.75 s is one full pass of 0.5 s and half of the second, so the callback at the end of a pass
  // has run once.
  Step(15);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(calls, 1);
  Step(15);
  EXPECT_EQ(t.LocalPosition().x, 1.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBack) {
  Transform& t = Make();
  int calls = 0;
  tween::NewSequence()
      .Append(tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .SetLoops(2, LoopType::Yoyo);
  // 1.5 s is one pass out and half of the way back.
  Step(30);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4f);
  Step(10);
  EXPECT_EQ(t.LocalPosition().x, 0.0f);
  EXPECT_EQ(calls, 1);  // callbacks run when the head passes them forward
}

TEST_F(SequenceTest, NestedSequencesRunInsideAndEndWithTheirParent) {
  Sequence inner = tween::NewSequence().AppendInterval(0.2f).AppendCallback(Mark("inner"));
  Sequence outer = tween::NewSequence()
                       .AppendCallback(Mark("a"))
                       .Append(inner)
                       .AppendCallback(Mark("b"))
                       .AppendInterval(1.0f)
                       .AppendCallback(Mark("c"));
  Step(5);
  EXPECT_EQ(marks_, (Marks{{"a", 1}, {"inner", 4}, {"b", 4}}));
  EXPECT_TRUE(inner.IsActive());
  // The inner timeline is already used up, yet its handle stays active until the outer sequence
  // ends.
  inner.Complete();  // its parent drives it
  EXPECT_TRUE(outer.IsActive());
  // Completing runs the callbacks that are still ahead at once, so "c" is marked in frame 5
  // without another step.
  outer.Complete();
  EXPECT_EQ(marks_.back(), (std::pair<std::string, long>{"c", 5}));
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());

  marks_.clear();
  Sequence killed = tween::NewSequence().AppendInterval(0.5f).AppendCallback(Mark("never"));
  Step(2);
  killed.Kill();
  Step(20);
  EXPECT_TRUE(marks_.empty());
}

TEST_F(SequenceTest, ADestroyedTargetInsideLeavesTheRestRunning) {
  Transform& doomed = Make("doomed");
  Transform& kept = Make("kept");
  Sequence s = tween::NewSequence()
                   .Append(tween::LocalMoveX(doomed, 1.0f, 0.5f))
                   .Join(tween::LocalMoveX(kept, 1.0f, 0.5f))
                   .OnComplete(Mark("done"));
  Step(2);
  Destroy(doomed.GetGameObject());
  // The destroyed target's part keeps its place in the timeline, so the end still comes at 0.5 s,
  // in frame 10.
  Step(10);
  EXPECT_EQ(kept.LocalPosition().x, 1.0f);
  EXPECT_EQ(marks_, (Marks{{"done", 10}}));
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensThatCannotJoin) {
  Transform& t = Make();
  Tween running = tween::LocalMoveX(t, 1.0f, 1.0f);
  Sequence s = tween::NewSequence().AppendInterval(1.0f);
  Step(1);
  s.AppendCallback(Mark("late"));
  EXPECT_TRUE(w_.Log().ContainsError("once the sequence has started"));
  Sequence fresh = tween::NewSequence();
  // Refused are a tween that already runs by itself and a sequence put into itself. Append still
  // returns the sequence, so the chain goes on.
  fresh.Append(running).Append(fresh);
  EXPECT_TRUE(w_.Log().ContainsError("cannot be added"));
  EXPECT_TRUE(running.IsActive());  // still runs on its own
  Step(30);
  EXPECT_TRUE(marks_.empty());
  EXPECT_EQ(t.LocalPosition().x, 1.0f);
}

}  // namespace
