/*
 * Checks how Resources turns asset names into text, JSON, audio clips and prefabs. Each test gets
 * a fresh directory tree on disk, and Make builds a Resources over its two roots, with the
 * authored one first. The tests then load by name, without an extension, and compare both the
 * result and the errors logged. Several files exist in both roots or under two extensions, so that
 * a wrong search order shows up as wrong content.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/wav.h"
#include "engine/core/engine.h"
#include "engine/resources/json_resources.h"
#include "engine/testing/test_world.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

// Two asset roots (authored, generated) and a secret file beside them that no name may reach.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A directory named after the running test keeps the tests out of each other's files; clearing
    // it first removes what an interrupted run left behind.
    base_ = fs::path(::testing::TempDir()) / "vexmoor_resources" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(base_);
    Put("secret.txt", "outside the assets");
    Put("assets/MonstersData.json", R"({"zeta":1,"alpha":2})");
    Put("assets/MonstersData.txt", "the JSON file wins");
    Put("assets/Notes.txt", "plain text");
    Put("assets/Broken.json", "{not json");
    Put("generated/Notes.txt", "hidden by the authored one");
    Put("generated/OnlyHere.txt", "found in the second root");
    Clip("assets/Audio/NonLocalizedSounds/Money_drop.wav", 100);
    Clip("assets/Audio/NonLocalizedSounds/Click.wav", 50);
    Put("assets/Audio/NonLocalizedSounds/readme.txt", "not a clip");
    Clip("generated/Audio/NonLocalizedSounds/Click.wav", 999);
    Clip("generated/Audio/NonLocalizedSounds/Arm Swing, Whoosh 6.wav", 200);
    // Only the 12 opening bytes of a WAV file, with no format or samples, so the file is found but
    // cannot be decoded.
    Put("assets/Audio/Bad.wav", "RIFF????WAVE");
  }
  void TearDown() override { fs::remove_all(base_); }

  void Put(const std::string& name, std::string_view bytes) {
    fs::create_directories((base_ / name).parent_path());
    std::ofstream(base_ / name, std::ios::binary) << bytes;
  }
  // A mono clip at 1000 frames a second, so lengths are easy to tell: 100 frames last 0.1 s. The
  // frame count also shows which root a clip came from.
  void Clip(const std::string& name, std::size_t frames) {
    Put(name, engine::EncodeWav({1000, 1, std::vector<std::int16_t>(frames, 7)}));
  }
  Resources Make() const { return Resources({base_ / "assets", base_ / "generated"}); }

  fs::path base_;
  engine::LogCapture log_;
};

TEST_F(ResourcesTest, TextAndJsonComeFromTheFirstRootThatHasThem) {
  Resources resources = Make();
  EXPECT_EQ(resources.LoadText("Notes"), "plain text");
  EXPECT_EQ(resources.LoadText("OnlyHere"), "found in the second root");
  auto json = engine::LoadJson(resources, "MonstersData");
  ASSERT_TRUE(json);
  // A map sorted by key would begin with "alpha". The text file of the same name is not JSON, so
  // picking it would have failed above.
  EXPECT_EQ(json->begin().key(), "zeta");  // authored member order is kept
  EXPECT_TRUE(log_.Errors().empty());

  EXPECT_EQ(engine::LoadJson(resources, "Broken"), std::nullopt);
  EXPECT_TRUE(log_.ContainsError("not valid JSON"));
}

TEST_F(ResourcesTest, NamesOutsideTheAssetsAreRefused) {
  Resources resources = Make();
  // Besides names that climb out or are absolute, the list holds ones such as "./Notes", "Notes/"
  // and "Audio\\Bad" that resemble existing assets: a name is refused for its form, even if it
  // would end inside a root.
  for (const char* name : {"../secret", "Audio/../../secret", "..", "/etc/passwd", "C:/Windows/win",
                           "Audio\\Bad", "", "Audio//Bad", "./Notes", "Notes/", "Audio/./Bad"}) {
    // Cleared each time so that the error found belongs to this name and not to the one before.
    log_.Clear();
    EXPECT_EQ(resources.LoadText(name), std::nullopt) << name;
    EXPECT_TRUE(log_.ContainsError("refused")) << name;
  }
  log_.Clear();
  // A well-formed name without a file gets a different error from a refused one, and the message
  // quotes the name.
  EXPECT_EQ(resources.LoadText("NoSuchThing"), std::nullopt);
  EXPECT_TRUE(log_.ContainsError("no asset named \"NoSuchThing\""));
  EXPECT_FALSE(resources.Exists("../secret"));
  EXPECT_TRUE(resources.Exists("Audio/NonLocalizedSounds/Click"));
}

TEST_F(ResourcesTest, LinksAreFollowedOnlyWhenTheyEndInsideAnAssetRoot) {
  fs::create_symlink(base_ / "secret.txt", base_ / "assets/Leak.txt");
  // A relative target counts from the link's own directory, so this one leads from assets up to
  // the secret file in the base directory.
  fs::create_symlink("../secret.txt", base_ / "assets/RelativeLeak.txt");
  Clip("outside/Sounds/Boom.wav", 10);
  fs::create_directory_symlink(base_ / "outside/Sounds", base_ / "assets/Audio/Linked");
  // Leaves the first root but ends in the second, which is allowed: a link may end in either root,
  // not just the one that holds it.
  fs::create_symlink(base_ / "generated/OnlyHere.txt", base_ / "assets/IntoTheOtherRoot.txt");
  fs::create_symlink("Notes.txt", base_ / "assets/Alias.txt");
  Resources resources = Make();

  for (const char* name : {"Leak", "RelativeLeak"}) {
    log_.Clear();
    EXPECT_EQ(resources.LoadText(name), std::nullopt) << name;
    EXPECT_TRUE(log_.ContainsError("leads out of the assets")) << name;
    EXPECT_FALSE(resources.Exists(name)) << name;
  }
  // The link here is a directory in the middle of the path, and the file behind it is an ordinary
  // one. Both loading by name and listing the folder must notice that it leads outside.
  EXPECT_EQ(resources.LoadClip("Audio/Linked/Boom"), nullptr);
  EXPECT_TRUE(resources.LoadAllClips("Audio/Linked").empty());

  log_.Clear();
  EXPECT_EQ(resources.LoadText("IntoTheOtherRoot"), "found in the second root");
  EXPECT_EQ(resources.LoadText("Alias"), "plain text");
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(ResourcesTest, ClipsAreDecodedOnceAndShared) {
  Resources resources = Make();
  auto clip = resources.LoadClip("Audio/NonLocalizedSounds/Money_drop");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Money_drop");
  EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
  // Compares pointers, not contents: the second load must return the very same clip.
  EXPECT_EQ(resources.LoadClip("Audio/NonLocalizedSounds/Money_drop"), clip);

  EXPECT_EQ(resources.LoadClip("Audio/Bad"), nullptr);
  EXPECT_TRUE(log_.ContainsError("unreadable"));
}

TEST_F(ResourcesTest, AllClipsOfAFolderOverEveryRoot) {
  Resources resources = Make();
  auto clips = resources.LoadAllClips("Audio/NonLocalizedSounds");
  // Four clip files lie in the two folders, but Click is in both and counts once. The text file is
  // left out, and the result is sorted by name across the roots.
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0]->Name(), "Arm Swing, Whoosh 6");
  EXPECT_EQ(clips[1]->Name(), "Click");
  EXPECT_EQ(clips[1]->FrameCount(), 50u);  // the authored clip hides the generated one
  EXPECT_EQ(clips[2]->Name(), "Money_drop");
  EXPECT_TRUE(log_.Errors().empty());

  // A missing folder gives an empty list together with an error, so the caller can loop over the
  // result without a check.
  EXPECT_TRUE(resources.LoadAllClips("CoreAudio/LocalizedSounds/English").empty());
  EXPECT_TRUE(log_.ContainsError("no asset folder"));
  EXPECT_TRUE(resources.LoadAllClips("../assets").empty());
}

TEST_F(ResourcesTest, PrefabsBuildTheirHierarchyUnderTheParent) {
  engine::testing::TestWorld world;
  Resources resources = Make();
  resources.RegisterPrefab(
      "[MoneyDrop]", [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
        auto& root = scene.CreateObject("[MoneyDrop]", parent);
        scene.CreateObject("Coin", &root.GetTransform());
        return root;
      });
  auto& holder = world.Create("Holder");
  auto* drop = resources.InstantiatePrefab("[MoneyDrop]", holder.GetTransform());
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->GetTransform().Parent(), &holder.GetTransform());
  EXPECT_EQ(drop->GetTransform().ChildCount(), 1u);
  EXPECT_TRUE(resources.HasPrefab("[MoneyDrop]"));

  // This call passes a scene in place of a parent. An unregistered name returns null and logs an
  // error that quotes it.
  EXPECT_EQ(resources.InstantiatePrefab("[ChestDrop]", world.GetScene()), nullptr);
  EXPECT_TRUE(world.Log().ContainsError("no prefab named \"[ChestDrop]\""));
}

}  // namespace
