/*
 * Exercises the preference stores and the lookup that picks the data folder, mostly by checking
 * what ends up on the disk. Each fixture test works in its own folder: it changes values through
 * one FilePreferences, then opens another on the same path or decodes the raw bytes, so that
 * memory cannot hide a failed write. Damage is simulated by writing bytes over the file, its
 * backup or its temporary file before a store is opened, and by killing a child process while it
 * writes. Opening order matters throughout, since a store loads, sets aside or restores its file
 * when it is constructed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/file_preferences.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/testing/test_world.h"

namespace fs = std::filesystem;
using engine::FilePreferences;

namespace {

// A fresh folder per test, removed afterwards.
class PrefsFolder : public ::testing::Test {
 protected:
  // The folder is cleared here as well as in TearDown, because a run that was killed never reached
  // TearDown. Parameterized names contain slashes, so
  // "MemoryAndFile/StoreContract.SetGetOverwriteAndDelete/File" becomes nested folders, which
  // create_directories builds in one call.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(::testing::TempDir()) / "vexmoor_prefs" /
              (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path File() const { return folder_ / "preferences.dat"; }
  // A file that cannot be read yields "<missing>", so a comparison fails with readable text
  // instead of dereferencing an empty optional.
  static std::string Read(const fs::path& file) {
    return engine::ReadWholeFile(file, nullptr).value_or("<missing>");
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the next store opens it. Opening truncates, so the old content is replaced whole.
  static void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // Directory iteration has no fixed order; sorting makes the list comparable with a literal.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

// The contract every store keeps, memory or file.
class StoreContract : public PrefsFolder, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter chooses the store: true is the file store, false the memory one. Tests see only
  // the Preferences interface, so both must pass the same expectations.
  std::unique_ptr<engine::Preferences> Make() {
    if (GetParam()) return std::make_unique<FilePreferences>(File());
    return std::make_unique<engine::MemoryPreferences>();
  }
};

TEST_P(StoreContract, SetGetOverwriteAndDelete) {
  auto store = Make();
  EXPECT_FALSE(store->HasKey("Gold"));
  EXPECT_EQ(store->GetString("Gold"), std::nullopt);
  // Keys are case sensitive: "Gold" and "gold" live side by side, and deleting the first leaves
  // the second. Deleting a key that was never set changes nothing.
  store->SetString("Gold", "5");
  store->SetString("Gold", "7");
  store->SetString("gold", "lower");
  EXPECT_EQ(store->GetString("Gold"), "7");
  EXPECT_EQ(store->GetString("gold"), "lower");
  store->DeleteKey("Gold");
  store->DeleteKey("never set");
  EXPECT_FALSE(store->HasKey("Gold"));
  EXPECT_TRUE(store->HasKey("gold"));
  EXPECT_TRUE(store->Save());
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, StoreContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

using FilePreferencesTest = PrefsFolder;

TEST_F(FilePreferencesTest, KeysAndValuesOfAnyBytesSurviveAReopenAndNeverNameFiles) {
  // The strings with a zero byte are built with explicit lengths (7 and 9), since a plain literal
  // would end at that byte and the case would test nothing.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{@kqz_T72M*%P{WBXA", R"({"_intData":[{"key":"Gold","value":250}],"_boolData":[]})"},
      {"../../etc/passwd", "not a path"},
      {"/absolute", "x"},
      {"line\nbreak", "value\nwith\nlines\n"},
      {std::string("nul\0key", 7), std::string("nul\0value", 9)},
      {"", "empty key"},
      {"empty value", ""},
      {"12 34", "looks like a length"},
      {"big", std::string(200000, 'z')},
  };
  {
    // Closing the scope destroys the writer, so the store opened next can know the values only
    // from the file.
    FilePreferences store(File());
    for (const auto& [key, value] : cases) store.SetString(key, value);
  }
  FilePreferences reopened(File());
  EXPECT_EQ(reopened.Count(), cases.size());
  for (const auto& [key, value] : cases) EXPECT_EQ(reopened.GetString(key), value) << key;
  // Just the current file and its backup remain: no key became a file name here, and the temporary
  // file is gone.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"preferences.dat", "preferences.dat.bak"}));
}

TEST_F(FilePreferencesTest, EachWriteKeepsThePreviousVersion) {
  // Each change is written at once, without Save. The versions are {Gold: 1}, {Gold: 2} and {}, so
  // the file ends up empty of keys and the backup holds 2.
  FilePreferences store(File());
  store.SetString("Gold", "1");
  store.SetString("Gold", "2");
  store.DeleteKey("Gold");
  auto current = FilePreferences::Decode(Read(File()));
  auto previous = FilePreferences::Decode(Read(store.BackupFile()));
  ASSERT_TRUE(current && previous);
  EXPECT_TRUE(current->empty());
  EXPECT_EQ(previous->at("Gold"), "2");
}

TEST_F(FilePreferencesTest, AnUnreadableFileIsKeptAsideAndNeverOverwritten) {
  engine::LogCapture log;
  const std::string garbage = "vexmoor-preferences 1\n3\n5 1\nGold";  // cut off mid-entry
  Write(File(), garbage);
  {
    FilePreferences store(File());
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.SetAsideFile(), folder_ / "preferences.dat.unreadable-1");
    // Two writes, because the second also replaces the backup; the set-aside copy has to outlive
    // both.
    store.SetString("Gold", "9");
    store.SetString("Gold", "10");
  }
  EXPECT_TRUE(log.ContainsError("unreadable"));
  EXPECT_EQ(Read(folder_ / "preferences.dat.unreadable-1"), garbage);
  EXPECT_EQ(FilePreferences(File()).GetString("Gold"), "10");

  // The name ending in -1 is taken, so the second bad file gets -2 and the first stays as it was.
  Write(File(), "second bad file");
  FilePreferences again(File());
  EXPECT_EQ(again.SetAsideFile(), folder_ / "preferences.dat.unreadable-2");
  EXPECT_EQ(Read(folder_ / "preferences.dat.unreadable-1"), garbage);
}

TEST_F(FilePreferencesTest, AnUnreadableFileFallsBackToTheVersionBeforeIt) {
  engine::LogCapture log;
  {
    // After two writes the file holds 2 and the backup 1. Overwriting the file loses the 2, so 1
    // is the value that can come back.
    FilePreferences store(File());
    store.SetString("Gold", "1");
    store.SetString("Gold", "2");
  }
  Write(File(), "torn write");
  {
    FilePreferences store(File());
    EXPECT_EQ(store.GetString("Gold"), "1");
    EXPECT_EQ(store.SetAsideFile(), folder_ / "preferences.dat.unreadable-1");
    EXPECT_FALSE(store.HasUnsavedChanges()) << "the restored version is on the disk at once";
  }
  EXPECT_TRUE(log.ContainsError("restored the previous version"));
  EXPECT_EQ(Read(folder_ / "preferences.dat.unreadable-1"), "torn write");
  auto onDisk = FilePreferences::Decode(Read(File()));
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->at("Gold"), "1");

  // With the backup unreadable too there is nothing to go back to.
  Write(File(), "bad");
  // A failed fallback leaves the backup's bytes as they were and starts the store empty.
  Write(folder_ / "preferences.dat.bak", "also bad");
  FilePreferences empty(File());
  EXPECT_EQ(empty.Count(), 0u);
  EXPECT_EQ(Read(folder_ / "preferences.dat.bak"), "also bad");
}

TEST_F(FilePreferencesTest, DecodeAcceptsOnlyCompleteFiles) {
  const std::string whole = FilePreferences::Encode({{"a", "1"}, {"key", "value"}});
  ASSERT_TRUE(FilePreferences::Decode(whole));
  // The cuts run from the empty string to all but the last byte, so a file truncated at any point
  // is refused.
  for (std::size_t cut = 0; cut < whole.size(); ++cut)
    EXPECT_FALSE(FilePreferences::Decode(whole.substr(0, cut))) << "cut at " << cut;
  EXPECT_FALSE(FilePreferences::Decode(whole + "x"));
  EXPECT_FALSE(FilePreferences::Decode(FilePreferences::Encode({{"a", "1"}}) + "end\n"));
}

// A crash after the new file was written but before it replaced the old one leaves the new
// version in the temporary file; whether that file is whole or cut off, the store reads the old
// version and later saves go on normally.
TEST_F(FilePreferencesTest, ACrashBeforeTheRenameLeavesTheOldVersion) {
  { FilePreferences(File()).SetString("Gold", "old"); }
  // Encode supplies the bytes of the new version without the store installing them, which is the
  // state just before the rename.
  const std::string next = FilePreferences::Encode({{"Gold", "new"}});
  for (const std::string& leftover : {next, next.substr(0, next.size() / 2)}) {
    engine::LogCapture log;
    Write(engine::AtomicTemporaryFile(File()), leftover);
    FilePreferences store(File());
    EXPECT_EQ(store.GetString("Gold"), "old");
    // A leftover temporary file is no sign of damage, so nothing is logged as an error.
    EXPECT_TRUE(log.Errors().empty());
  }
  FilePreferences store(File());
  store.SetString("Gold", "newer");
  EXPECT_EQ(FilePreferences(File()).GetString("Gold"), "newer");
  // The cut-off leftover of the last pass was still there when the store saved; the save replaced
  // it and moved it into place.
  EXPECT_FALSE(fs::exists(engine::AtomicTemporaryFile(File())));
}

// A process killed at an arbitrary moment while it keeps rewriting the store leaves a file that
// reads as one of the versions it wrote, complete.
TEST_F(FilePreferencesTest, AProcessKilledWhileWritingLeavesAWholeVersion) {
  for (int round = 0; round < 4; ++round) {
    // Without a clean folder, a version from an earlier round could satisfy the checks.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      FilePreferences store(File());
      for (int i = 0;; ++i) {
        // The value carries its own number, so the parent can rebuild it in full: 3 gives "3:"
        // followed by 50003 times 'd'. The loop has no exit, which keeps the child from running on
        // into the parent's checks.
        store.SetString("Save", std::to_string(i) + ":" + std::string(50000 + i, 'a' + i % 26));
        if (i == round) (void)!write(ready[1], "x", 1);
      }
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // instead of blocking for good.
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    // Waiting ensures that the child is gone before the file is opened.
    waitpid(child, nullptr, 0);

    engine::LogCapture log;
    FilePreferences store(File());
    auto value = store.GetString("Save");
    ASSERT_TRUE(value) << "round " << round;
    int i = std::stoi(*value);
    // The byte was sent after write number round had returned, so an older version would mean a
    // lost save.
    EXPECT_GE(i, round);
    EXPECT_EQ(*value, std::to_string(i) + ":" + std::string(50000 + i, 'a' + i % 26));
    EXPECT_TRUE(log.Errors().empty());
  }
}

TEST_F(FilePreferencesTest, AFolderThatCannotBeWrittenFailsTheSaveWithAnError) {
  // A plain file stands where the folder should be. That blocks the write even for a privileged
  // user, whom permission bits would not stop.
  Write(folder_ / "not_a_folder", "");
  engine::LogCapture log;
  FilePreferences store(folder_ / "not_a_folder" / "preferences.dat");
  store.SetString("Gold", "1");
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.ContainsError("could not save"));
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetString("Gold"), "1");  // still served from memory
}

TEST_F(FilePreferencesTest, DeferredWritesLandAtTheEndOfTheFrame) {
  engine::testing::TestWorld world;
  auto& store = world.GetWorld().AddSubsystem<FilePreferences>(File());
  store.SetWriteAtFrameEnd(true);
  store.SetString("a", "1");
  store.SetString("b", "2");
  EXPECT_FALSE(fs::exists(File()));
  // The step ends a frame, and with it both pending changes are written.
  world.Step();
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(FilePreferences(File()).GetString("b"), "2");
}

TEST(DataFolder, FlagThenXdgThenHome) {
  // A null variable stands for one that is unset, an empty flag for one not given. The relative
  // XDG path is passed over as if it were unset.
  struct Case {
    const char* flag;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/given", "/xdg", "/home/p", "/given"},
      {"", "/xdg", "/home/p", "/xdg/vexmoor"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/vexmoor"},
      {"", nullptr, "/home/p", "/home/p/.local/share/vexmoor"},
      {"", nullptr, nullptr, "vexmoor-data"},
  };
  // The value is copied, because a later setenv may invalidate the pointer that getenv returned.
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto put = [](const char* name, const char* value) {
    value ? setenv(name, value, 1) : unsetenv(name);
  };
  auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
  for (const Case& c : cases) {
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(engine::ResolveDataFolder(c.flag), c.expected) << c.expected;
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow. The
  // loop uses EXPECT rather than ASSERT, so a failed case still reaches these lines.
  put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
  put("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
