/*
 * Checks text that is typed out or counted up by tweens. TypedPrefix cuts a marked-up string after
 * a number of visible characters, and TypeText and CountText pass such growing or changing strings
 * to a setter.
 */
#include "engine/tween/text_tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Characters are counted, not bytes: the three Cyrillic letters take six bytes in UTF-8. A closing
// tag comes along with the last character before it, an opening tag waits for the character after
// it, and a lone "<" counts as text.
TEST(TypedText, TagsStayWholeAndDoNotCount) {
  const std::string text = "<b>Hi</b> <color=#FF0000>мир</color> 3 < 5";
  EXPECT_EQ(tween::VisibleCharacterCount(text), 12u);  // "Hi мир 3 < 5"
  EXPECT_EQ(tween::TypedPrefix(text, 0), "");
  EXPECT_EQ(tween::TypedPrefix(text, 1), "<b>H");
  EXPECT_EQ(tween::TypedPrefix(text, 2), "<b>Hi</b>");
  EXPECT_EQ(tween::TypedPrefix(text, 4), "<b>Hi</b> <color=#FF0000>м");
  EXPECT_EQ(tween::TypedPrefix(text, 6), "<b>Hi</b> <color=#FF0000>мир</color>");
  EXPECT_EQ(tween::TypedPrefix(text, 10), "<b>Hi</b> <color=#FF0000>мир</color> 3 <");
  EXPECT_EQ(tween::TypedPrefix(text, 99), text);
}

TEST_F(TweenTest, TypeTextShowsOneMoreCharacterPerStepOfTime) {
  std::vector<std::string> shown;
  const std::string line(50, 'a');
  // A typewriter at 0.01 s per character: 50 characters in half a second.
  Tween typing = tween::TypeText([&](const std::string& s) { shown.push_back(s); }, line,
                                 0.01f * static_cast<float>(tween::VisibleCharacterCount(line)))
                     .SetEase(Ease::Linear);
  Step(1);
  EXPECT_EQ(shown.back().size(), 5u);
  Step(4);
  EXPECT_EQ(shown.back().size(), 25u);
  Step(5);
  EXPECT_EQ(shown.back(), line);
  EXPECT_FALSE(typing.IsActive());
  EXPECT_EQ(shown.size(), 10u);  // the setter runs only when the text changes
}

TEST_F(TweenTest, CountTextCountsWholeNumbersAndEndsExactly) {
  std::vector<std::string> shown;
  tween::CountText([&](const std::string& s) { shown.push_back(s); }, 7, 0, 0.35f,
                   [](int n) { return std::to_string(n) + "/7"; })
      .SetEase(Ease::Linear);
  // Seven numbers in 0.35 s make one per frame, so the last three frames add nothing. The start
  // value 7 is not shown, as the first call comes after a frame has passed.
  Step(10);
  EXPECT_EQ(shown, (std::vector<std::string>{"6/7", "5/7", "4/7", "3/7", "2/7", "1/7", "0/7"}));
}

}  // namespace
