#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "clip_list.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "synth.h"

namespace {

std::vector<soundgen::ClipEntry> ListedClips() {
  std::ifstream in(VEXMOOR_CLIP_LIST);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto entries = soundgen::ParseClipList(text.str(), error);
  EXPECT_TRUE(entries) << error;
  return entries.value_or(std::vector<soundgen::ClipEntry>{});
}

TEST(ClipList, RefusesBadLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"click Audio/A Click\nclick Audio/A Click\n", "listed twice"},
      {"click ../outside Click\n", "relative asset path"},
      {"click /abs Click\n", "relative asset path"},
      {"click Audio/A\n", "missing clip name"},
      {"click Audio/A sub/Click\n", "not a path"},
      {"folder Audio/A extra\n", "no clip name"},
  };
  for (auto [text, why] : cases) {
    std::string error;
    EXPECT_FALSE(soundgen::ParseClipList(text, error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  std::string error;
  auto ok = soundgen::ParseClipList("# note\n\nwhoosh  Audio/A   Arm Swing, Whoosh 6  \n", error);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->at(0).name, "Arm Swing, Whoosh 6");
}

TEST(Synth, TheSameNameAlwaysGivesTheSameSound) {
  auto a = soundgen::Synthesize("splat", "Death1");
  auto again = soundgen::Synthesize("splat", "Death1");
  auto b = soundgen::Synthesize("splat", "Death2");
  ASSERT_TRUE(a && again && b);
  EXPECT_EQ(a->samples, again->samples);
  EXPECT_NE(a->samples, b->samples);
  EXPECT_EQ(soundgen::Synthesize("no such recipe", "x"), std::nullopt);
}

// What the build generated: every listed name is a playable clip in the generated assets, loops
// are long enough to loop, and nothing unlisted lingers.
TEST(GeneratedClips, EveryListedNameIsAPlayableClip) {
  engine::LogCapture log;
  engine::Resources resources({VEXMOOR_GENERATED_ASSETS_DIR});
  std::map<std::string, std::size_t> perFolder;
  for (const auto& entry : ListedClips()) {
    if (entry.recipe == "folder") {
      EXPECT_TRUE(resources.LoadAllClips(entry.folder).empty());
      continue;
    }
    ++perFolder[entry.folder];
    auto clip = resources.LoadClip(entry.folder + "/" + entry.name);
    ASSERT_TRUE(clip) << entry.name;
    EXPECT_EQ(clip->Name(), entry.name);
    const bool loops =
        entry.recipe.starts_with("music") || entry.recipe == "fire" || entry.recipe == "siren";
    EXPECT_GT(clip->Length(), loops ? 2.0f : 0.05f) << entry.name;
  }
  for (const auto& [folder, count] : perFolder)
    EXPECT_EQ(resources.LoadAllClips(folder).size(), count) << folder;
  // The laboratory starts mixing when this warning ends.
  EXPECT_NEAR(resources.LoadClip("Audio/NonLocalizedSounds/WARNING_5sec_Mix")->Length(), 5.0f,
              1e-3f);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
