/*
 * Exercises the save document at two levels. The SaveDataTest cases turn a SaveData into JSON text
 * and back, and feed it damaged, extreme or foreign text to fix what is repaired, what is reported
 * and what is refused. The SaveManagerTest cases run the static manager over in-memory
 * preferences: Init or Load fills the document in memory, setters change just that, and Save, a
 * focus change or quitting writes it out. Text that cannot be read is copied to a numbered key
 * before the game goes on with an empty document.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "save_fixture.h"

using Core::Tools::Saves::SaveData;

namespace {

// The comparison is on exact text, so section order, entry order and the lack of spaces all count.
// Empty sections are written too, and parsing then writing again must give the same bytes.
TEST(SaveDataTest, WritesTheStoredFormByteForByte) {
  SaveData data;
  data.SetInt("Gold", 250);
  data.SetBool("IsFirstStart", false);
  const std::string expected =
      R"({"_intData":[{"key":"Gold","value":250}],"_floatData":[],"_stringData":[],)"
      R"("_boolData":[{"key":"IsFirstStart","value":false}]})";
  EXPECT_EQ(data.ToJson(), expected);
  EXPECT_EQ(SaveData().ToJson(), kEmptyDocument);

  auto back = SaveData::FromJson(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), expected);
}

struct FloatCase {
  float value;
  const char* text;
};

TEST(SaveDataTest, FloatsAreWrittenShortestAndReadBackToTheSameBits) {
  // Shortest means the fewest digits that still read back to the same float: 0.7f is really about
  // 0.69999999, yet "0.7" leads back to it. The rows also take in the largest float, the smallest
  // normal one, the smallest subnormal (1.4e-45, written "1e-45") and negative zero, whose sign
  // must survive.
  const FloatCase cases[] = {
      {0.7f, "0.7"},
      {1.0f, "1"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {1e-7f, "1e-07"},
      {16777216.0f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"},
      {1.17549435e-38f, "1.1754944e-38"},
      {1.4e-45f, "1e-45"},
      {-0.0f, "-0.0"},
      {123456.79f, "123456.79"},
  };
  for (const FloatCase& c : cases) {
    SaveData data;
    data.SetFloat("f", c.value);
    const std::string text = data.ToJson();
    // The closing brace is part of the search so that a longer number cannot match by its first
    // digits, as "1" would in "16777216".
    EXPECT_NE(text.find(std::string("\"value\":") + c.text + "}"), std::string::npos)
        << c.text << " in " << text;
    auto back = SaveData::FromJson(text);
    ASSERT_TRUE(back) << text;
    // Bits are compared because == treats -0.0 and 0.0 as equal. The default of 99 is in no row,
    // so a lost key shows up as a mismatch.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->GetFloat("f", 99.0f)),
              std::bit_cast<std::uint32_t>(c.value))
        << c.text;
  }
}

TEST(SaveDataTest, AbsentKeysGiveTheCallersDefaultWithoutStoringIt) {
  SaveData data;
  EXPECT_EQ(data.GetInt("Gold", 0), 0);
  // Getting 42 here proves that the read above did not store its default of 0.
  EXPECT_EQ(data.GetInt("Gold", 42), 42);
  EXPECT_EQ(data.GetString("Time", "never"), "never");
  EXPECT_FALSE(data.HasIntKey("Gold"));
  EXPECT_TRUE(data.Empty());
}

TEST(SaveDataTest, KeySpacesAreSeparateAndSetOverwritesInPlace) {
  SaveData data;
  data.SetInt("Gold", 5);
  data.SetInt("current_level", 2);
  data.SetInt("Gold", 7);
  data.SetBool("Gold", true);
  data.SetFloat("Gold", 0.5f);
  data.SetString("Gold", "lots");

  // Three int writes leave two entries: the second "Gold" replaces the value at index 0 instead of
  // moving the key to the end, and the bool, float and string "Gold" live in sections of their
  // own.
  ASSERT_EQ(data.IntEntries().size(), 2u);
  EXPECT_EQ(data.IntEntries()[0].key, "Gold");
  EXPECT_EQ(data.IntEntries()[0].value, 7);
  EXPECT_EQ(data.IntEntries()[1].key, "current_level");
  EXPECT_EQ(data.GetInt("Gold", 0), 7);
  EXPECT_TRUE(data.GetBool("Gold", false));
  EXPECT_EQ(data.GetFloat("Gold", 0), 0.5f);
  EXPECT_EQ(data.GetString("Gold", ""), "lots");
  // Keys are case-sensitive.
  EXPECT_FALSE(data.HasIntKey("gold"));
  EXPECT_FALSE(data.HasBoolKey("GOLD"));
}

TEST(SaveDataTest, TextOfAnyKindSurvivesTheRoundTrip) {
  SaveData data;
  // The NUL is added as a std::string of length one because a zero byte inside the literal would
  // end the text there when it is converted.
  const std::string awkward = "quote\" backslash\\ slash/ tab\t nl\n nul" + std::string(1, '\0') +
                              " \x01\x1f\x7f ünï \xF0\x9F\x91\xBE {@kqz_T72M*%P{WBXA";
  data.SetString(awkward, awkward);
  auto back = SaveData::FromJson(data.ToJson());
  ASSERT_TRUE(back) << data.ToJson();
  EXPECT_EQ(back->GetString(awkward, "<absent>"), awkward);
}

TEST(SaveDataTest, BrokenUtf8AndNonFiniteFloatsStillGiveAReadableDocument) {
  SaveData data;
  // The literal is split where a "c" or "d" follows a byte, since both are hex digits and would be
  // taken into the \x escape before them.
  data.SetString("bad",
                 "a\xC3(b\xED\xA0\x80"
                 "c\xF4\x90\x80\x80"
                 "d\xE2\x82");
  data.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  data.SetFloat("inf", std::numeric_limits<float>::infinity());
  data.SetFloat("-inf", -std::numeric_limits<float>::infinity());
  const std::string text = data.ToJson();
  auto back = SaveData::FromJson(text);
  ASSERT_TRUE(back) << text;
  // Traced through the input: C3 is followed by "(", so it gives one mark. ED A0 80 would be a
  // surrogate, and ED may not be followed by A0, so its three bytes give three. F4 90 80 80 lies
  // above U+10FFFF and gives four. E2 82 is a valid start cut short, so the two bytes share one.
  const std::string fffd = "\xEF\xBF\xBD";
  // Each broken sequence becomes one U+FFFD per maximal broken prefix.
  EXPECT_EQ(back->GetString("bad", ""),
            "a" + fffd + "(b" + fffd + fffd + fffd + "c" + fffd + fffd + fffd + fffd + "d" + fffd);
  // Every non-finite value is stored as null, which any reader takes; an infinity also says which.
  EXPECT_NE(text.find(R"({"key":"nan","value":null})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"key":"inf","value":null,"nonFinite":"Infinity"})"), std::string::npos)
      << text;
  EXPECT_TRUE(std::isnan(back->GetFloat("nan", 0)));
  EXPECT_EQ(back->GetFloat("inf", 0), std::numeric_limits<float>::infinity());
  EXPECT_EQ(back->GetFloat("-inf", 0), -std::numeric_limits<float>::infinity());
  // A bare null (what earlier versions wrote for any of them) cannot say which: not a number.
  auto bare = SaveData::FromJson(R"({"_floatData":[{"key":"inf","value":null}]})");
  ASSERT_TRUE(bare);
  // NaN compares unequal to everything, itself included, hence isnan here and above.
  EXPECT_TRUE(std::isnan(bare->GetFloat("inf", 0)));
}

TEST(SaveDataTest, StoredTextWithBrokenUtf8ReadsAsTheWriterWouldHaveWrittenIt) {
  // A damaged byte inside a string costs that character, not the save.
  auto data = SaveData::FromJson(
      "{\"_intData\":[{\"key\":\"Gold\",\"value\":250}],"
      "\"_stringData\":[{\"key\":\"Name\",\"value\":\"a\xC3(b\xFF\\\"\"}]}");
  ASSERT_TRUE(data);
  // The FF byte stands right before an escaped quote. Replacing it must leave the backslash alone,
  // or the string would end one character early and the document would no longer parse.
  EXPECT_EQ(data->GetString("Name", ""), "a\xEF\xBF\xBD(b\xEF\xBF\xBD\"");
  EXPECT_EQ(data->GetInt("Gold", 0), 250);
}

struct UnfitFloatCase {
  const char* text;
  float expected;
};

TEST(SaveDataTest, NumbersThatDoNotFitAFloatReadAsTheNearestOneAndTheRestIsKept) {
  constexpr float kMax = std::numeric_limits<float>::max();
  // Half the smallest subnormal is about 7e-46, so 1e-46 rounds to zero and keeps its sign.
  // Numbers that are too large stop at the largest float instead of becoming infinity. The long
  // integer is 2^128 - 2^103, exactly midway between the largest float and 2^128, where ordinary
  // rounding already goes to infinity. The huge exponents check that the exponent itself may
  // overflow.
  const UnfitFloatCase cases[] = {
      {"1e-46", 0.0f},
      {"-1e-46", -0.0f},
      {"-0.00000000000000000000000000000000000000000000000000000000001", -0.0f},
      {"1e-400", 0.0f},
      {"-2.5e-99999999999999999999", -0.0f},
      {"3.5e38", kMax},
      {"-3.5e38", -kMax},
      {"340282356779733661637539395458142568448", kMax},  // just above the largest float
      {"1e400", kMax},
      {"-1e99999999999999999999", -kMax},
  };
  for (const UnfitFloatCase& c : cases) {
    // The odd number sits between two ordinary entries, so reading "z" proves that parsing went on
    // past it.
    const std::string text = std::string(R"({"_intData":[{"key":"Gold","value":250}],)") +
                             R"("_floatData":[{"key":"a","value":0.5},{"key":"f","value":)" +
                             c.text + R"(},{"key":"z","value":2}]})";
    std::vector<std::string> unfit;
    auto data = SaveData::FromJson(text, nullptr, &unfit);
    ASSERT_TRUE(data) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(data->GetFloat("f", 99.0f)),
              std::bit_cast<std::uint32_t>(c.expected))
        << c.text;
    // The third argument of FromJson collects the keys whose numbers were changed to fit; "a" and
    // "z" must not be among them.
    EXPECT_EQ(unfit, std::vector<std::string>{"f"}) << c.text;
    EXPECT_EQ(data->GetInt("Gold", 0), 250);
    EXPECT_EQ(data->GetFloat("a", 0), 0.5f);
    EXPECT_EQ(data->GetFloat("z", 0), 2.0f);
  }
  // The smallest float and the largest one fit; so does a long text of a fitting number.
  std::vector<std::string> unfit;
  auto data = SaveData::FromJson(
      R"({"_floatData":[{"key":"a","value":1e-45},{"key":"b","value":3.4028235e38},)"
      R"({"key":"c","value":0.100000000000000000000000000000000000000000000000000001}]})",
      nullptr, &unfit);
  ASSERT_TRUE(data);
  // 1e-45 is not exactly a float either, but it rounds to the smallest one, so ordinary rounding
  // does not count as unfit.
  EXPECT_TRUE(unfit.empty());
  EXPECT_EQ(data->GetFloat("b", 0), kMax);
  EXPECT_EQ(data->GetFloat("c", 0), 0.1f);
}

TEST(SaveDataTest, ReadingToleratesMissingAndUnknownMembers) {
  auto data = SaveData::FromJson(
      R"({"_boolData":[{"key":"Vibro","value":false,"note":{"a":[1,{"b":2}]}}],)"
      R"("_extra":[1,2,{"x":null}],"_floatData":[{"key":"Music_volume","value":1}],)"
      R"("_intData":null,"_stringData":[{"value":"\u00e9\ud83d\udc7e\/","key":"Name"}]})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->GetString("Name", ""), "\xC3\xA9\xF0\x9F\x91\xBE/");
  EXPECT_FALSE(data->GetBool("Vibro", true));
  EXPECT_EQ(data->GetFloat("Music_volume", 0), 1.0f);
  EXPECT_TRUE(data->IntEntries().empty());
}

TEST(SaveDataTest, RejectsTextThatIsNotTheDocument) {
  const char* bad[] = {
      "",
      "not json",
      "[]",
      R"({"_intData":[)",
      R"({"_intData":[{"key":"Gold","value":"250"}]})",
      R"({"_intData":[{"key":"Gold","value":2.5}]})",
      R"({"_intData":[{"key":"Gold","value":2147483648}]})",
      R"({"_boolData":[{"key":"Vibro","value":1}]})",
      R"({"_stringData":[{"key":7,"value":"x"}]})",
      R"({"_floatData":{"key":"x","value":1}})",
      R"({"_intData":[]} trailing)",
      R"({"_stringData":[{"key":"a","value":"\ud800"}]})",
      R"({"_stringData":[{"key":"a","value":"tab	inside"}]})",
      R"({"_intData":[{"key":"a","value":01}]})",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(SaveData::FromJson(text, &error)) << text;
    // Refusal must come with a reason, since the caller has nothing else to log.
    EXPECT_FALSE(error.empty()) << text;
  }
  // Deep nesting in a member the document does not know is refused, not a stack overflow.
  std::string deep = R"({"_extra":)" + std::string(100000, '[');
  EXPECT_FALSE(SaveData::FromJson(deep));
}

using SaveManagerTest = SaveFixture;

TEST_F(SaveManagerTest, FirstRunWritesAnEmptyDocumentThatTheNextLoadReads) {
  SaveManager::Load();
  EXPECT_EQ(Stored(), kEmptyDocument);
  SaveManager::SetInt("Gold", 3);
  SaveManager::Load();  // reads the stored text again, replacing the document in memory
  // "Gold" was set but not saved, so the second Load drops it.
  EXPECT_FALSE(SaveManager::HasIntKey("Gold"));
  EXPECT_EQ(Stored(), kEmptyDocument);
  EXPECT_TRUE(world.Log().Errors().empty());
}

TEST_F(SaveManagerTest, SettersChangeOnlyMemoryUntilSave) {
  SaveManager::Load();
  SaveManager::SetInt("Gold", 250);
  SaveManager::SetBool("IsFirstStart", false);
  EXPECT_EQ(SaveManager::GetInt("Gold", 0), 0 + 250);
  EXPECT_EQ(Stored(), kEmptyDocument);
  // The stored text was still the empty document just above, so this call alone accounts for the
  // change checked next.
  EXPECT_TRUE(SaveManager::Save());
  EXPECT_EQ(Stored(),
            R"({"_intData":[{"key":"Gold","value":250}],"_floatData":[],"_stringData":[],)"
            R"("_boolData":[{"key":"IsFirstStart","value":false}]})");
  EXPECT_EQ(prefs.Count(), 1u);  // the game keeps nothing else in the preferences
}

TEST_F(SaveManagerTest, FocusChangesAndQuittingSave) {
  // Init hooks the world's events. No frame is stepped between a trigger and its check, so the
  // save has to happen inside the event or the quit request itself. Gaining focus saves just as
  // losing it does.
  SaveManager::Init();
  SaveManager::SetInt("Gold", 1);
  world.GetWorld().OnApplicationFocus.Raise(true);
  EXPECT_NE(Stored().find(R"("value":1})"), std::string::npos);
  SaveManager::SetInt("Gold", 2);
  world.GetWorld().OnApplicationFocus.Raise(false);
  EXPECT_NE(Stored().find(R"("value":2})"), std::string::npos);
  SaveManager::SetInt("Gold", 3);
  world.GetWorld().RequestQuit();
  EXPECT_NE(Stored().find(R"("value":3})"), std::string::npos);
}

TEST_F(SaveManagerTest, LoadsWhatAnEarlierRunSaved) {
  // The text has to be in place before Init, which loads it.
  prefs.SetString(SaveManager::SAVE_KEY,
                  R"({"_intData":[{"key":"Gold","value":250}],"_floatData":[{"key":"Music_volume",)"
                  R"("value":0.7}],"_stringData":[{"key":"TimeForUnlockChest","value":"x"}],)"
                  R"("_boolData":[{"key":"IsFirstStart","value":false}]})");
  SaveManager::Init();
  EXPECT_EQ(SaveManager::GetInt("Gold", 0), 250);
  EXPECT_EQ(SaveManager::GetFloat("Music_volume", 1), 0.7f);
  EXPECT_EQ(SaveManager::GetString("TimeForUnlockChest", ""), "x");
  EXPECT_FALSE(SaveManager::GetBool("IsFirstStart", true));
}

TEST_F(SaveManagerTest, UnreadableDocumentIsKeptAsideAndTheGameGoesOn) {
  // The text breaks off inside 250. A lenient reader could have returned 25, so the -1 expected
  // below shows that nothing of a broken document is used.
  const std::string broken = R"({"_intData":[{"key":"Gold","value":25)";
  prefs.SetString(SaveManager::SAVE_KEY, broken);
  SaveManager::Init();

  EXPECT_EQ(KeptAside(1), broken);
  EXPECT_EQ(world.Log().Errors().size(), 1u);
  // The number at the end of the key is part of the message, so the log tells where the copy went.
  EXPECT_TRUE(world.Log().ContainsError(".unreadable.1"));
  EXPECT_EQ(SaveManager::GetInt("Gold", -1), -1);

  SaveManager::SetInt("Gold", 10);
  world.GetWorld().OnApplicationFocus.Raise(false);
  EXPECT_EQ(KeptAside(1), broken);  // a later save leaves the copy alone
  EXPECT_NE(Stored().find(R"("value":10)"), std::string::npos);

  // The same text found again reuses its copy; a different one gets its own.
  prefs.SetString(SaveManager::SAVE_KEY, broken);
  // Copy 1 already holds this text, so slot 2 stays empty. "garbage" differs from copy 1 and
  // therefore takes slot 2, leaving the first copy as it was.
  SaveManager::Load();
  EXPECT_EQ(KeptAside(2), "<none>");
  prefs.SetString(SaveManager::SAVE_KEY, "garbage");
  SaveManager::Load();
  EXPECT_EQ(KeptAside(1), broken);
  EXPECT_EQ(KeptAside(2), "garbage");
}

TEST_F(SaveManagerTest, FloatsThatDoNotFitAreLoggedOnceAndTheSaveIsKept) {
  const std::string stored =
      R"({"_intData":[{"key":"Gold","value":250}],"_floatData":[{"key":"Music_volume",)"
      R"("value":1e-46},{"key":"Sound_volume","value":3.5e38}],"_stringData":[],"_boolData":[]})";
  prefs.SetString(SaveManager::SAVE_KEY, stored);
  SaveManager::Init();
  EXPECT_EQ(SaveManager::GetInt("Gold", 0), 250);
  EXPECT_EQ(SaveManager::GetFloat("Music_volume", 1), 0.0f);
  EXPECT_EQ(SaveManager::GetFloat("Sound_volume", 1), std::numeric_limits<float>::max());
  // Two keys were changed but a single error names both. The document itself was readable, so no
  // copy is set aside.
  ASSERT_EQ(world.Log().Errors().size(), 1u);
  EXPECT_TRUE(world.Log().ContainsError("\"Music_volume\", \"Sound_volume\""));
  EXPECT_EQ(KeptAside(1), "<none>");
  EXPECT_EQ(Stored(), stored);  // rewritten only by the next save
}

TEST_F(SaveManagerTest, WithoutPreferencesTheGameRunsOnAnEmptyDocument) {
  engine::testing::TestWorld bare;  // the current world now has no preferences
  SaveManager::Load();
  SaveManager::SetInt("Gold", 5);
  EXPECT_EQ(SaveManager::GetInt("Gold", 0), 5);
  // Reading and writing in memory go on as usual; only Save reports the failure, through its
  // result and the log of the current world.
  EXPECT_FALSE(SaveManager::Save());
  EXPECT_TRUE(bare.Log().ContainsError("no preferences service"));
}

}  // namespace
