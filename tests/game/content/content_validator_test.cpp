/*
 * Checks the content validator from two sides: documents built in memory are handed over as text,
 * and a temporary asset folder is validated from disk. The usual pattern is to start from content
 * that passes, break one thing, and look for the error that names the entry at fault. The searches
 * match parts of the message, indices included, so rewording a validator message or reordering the
 * fixture's entries breaks these tests.
 */
#include "content_validator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Ends each message with a newline, so that one find() searches them all and a failing check
// prints the full list.
std::string AllOf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Warnings count here too: a report with warnings still answers Ok(), so without the second check
// a shipped recipe could shadow another unnoticed.
TEST(ContentValidatorTest, TheShippedContentIsConsistent) {
  const content::Report report = content::ValidateFolder(VEXMOOR_ASSETS_DIR);
  EXPECT_TRUE(report.Ok()) << AllOf(report.errors);
  EXPECT_TRUE(report.warnings.empty()) << AllOf(report.warnings);
}

// Builds an entry that is valid as it stands: the glass breaks at 1 second, before the level loads
// at 3. A monster without a second recipe passes two empty strings.
Json Monster(const char* name, std::vector<std::string> recipe,
             std::vector<std::string> secondRecipe) {
  return {{"name", name},
          {"labaratoryAnimationInfo",
           {{"needBreakGlass", true}, {"timeToBreakGlass", 1.0}, {"timeToLoadGame", 3.0}}},
          {"recipeInfo", {{"recipe", recipe}, {"secondRecipe", secondRecipe}}},
          {"upgradesInfo", {{"baseSize", 1.5}, {"baseSpeed", 2}, {"baseLuckyValue", 0}}}};
}

Json Ingradient(const char* id) { return {{"_id", id}, {"_levelForOpen", 0}}; }

// The three ingredients form three pairs, and each has a maker: fangs with fire and stone with
// fire give Dragon, stone with fangs gives Golem. Golem's second recipe is a pair of empty
// identifiers, which is valid; a pair with just one of them empty is an error.
struct Fixture {
  Json catalogue = {{"_monstres",
                     {Monster("Dragon", {"fangs", "fire"}, {"stone", "fire"}),
                      Monster("Golem", {"stone", "fangs"}, {"", ""})}}};
  Json ingradients = {
      {"_ingradients", {Ingradient("fangs"), Ingradient("fire"), Ingradient("stone")}}};
};

// breakIt is a plain function pointer, so the lambdas in the table cannot capture and must reach
// what they change through the Fixture.
struct BrokenCase {
  const char* what;
  void (*breakIt)(Fixture&);
  const char* expected;  // part of the error that names the entry at fault
};

TEST(ContentValidatorTest, FailsNamingTheEntryAtFault) {
  {
    // The untouched fixture has to pass first; otherwise a case below could fail for a fault that
    // was there before its edit.
    Fixture ok;
    auto report = content::Validate(ok.catalogue.dump(), ok.ingradients.dump());
    ASSERT_TRUE(report.Ok()) << AllOf(report.errors);
  }
  // The numbers in brackets are positions in the fixture's arrays. The price 4294967396 is 2^32 +
  // 100, which would turn into a plausible 100 if cut to 32 bits; 1e39 is a finite double but lies
  // above the largest float, about 3.4e38.
  const BrokenCase cases[] = {
      {"duplicate name", [](Fixture& f) { f.catalogue["_monstres"][1]["name"] = "Dragon"; },
       "_monstres[1] \"Dragon\": name already used by _monstres[0]"},
      {"recipe of one element",
       [](Fixture& f) { f.catalogue["_monstres"][1]["recipeInfo"]["recipe"] = {"stone"}; },
       "_monstres[1] \"Golem\": recipeInfo.recipe has 1 element(s)"},
      {"recipe left out",
       [](Fixture& f) { f.catalogue["_monstres"][0]["recipeInfo"].erase("secondRecipe"); },
       "_monstres[0] \"Dragon\": recipeInfo.secondRecipe has 0 element(s)"},
      {"unknown identifier",
       [](Fixture& f) { f.catalogue["_monstres"][0]["recipeInfo"]["secondRecipe"][0] = "stonee"; },
       "_monstres[0] \"Dragon\": recipeInfo.secondRecipe names \"stonee\""},
      {"half-empty pair",
       [](Fixture& f) { f.catalogue["_monstres"][1]["recipeInfo"]["secondRecipe"][1] = "fire"; },
       "_monstres[1] \"Golem\": recipeInfo.secondRecipe has one empty identifier"},
      {"wrong field type",
       [](Fixture& f) { f.catalogue["_monstres"][1]["upgradesInfo"]["baseSize"] = "big"; },
       "_monstres[1] \"Golem\": upgradesInfo.baseSize must be a number"},
      {"entry without a name", [](Fixture& f) { f.catalogue["_monstres"][1].erase("name"); },
       "_monstres[1]: name must be a string"},
      {"no monster list", [](Fixture& f) { f.catalogue = Json::array(); },
       "MonstersData.json: the catalogue must be an object"},
      {"glass breaks after the level loads",
       [](Fixture& f) {
         f.catalogue["_monstres"][0]["labaratoryAnimationInfo"]["timeToBreakGlass"] = 5.0;
       },
       "_monstres[0] \"Dragon\": labaratoryAnimationInfo.timeToBreakGlass"},
      {"first mix makes nothing",
       [](Fixture& f) {
         // Dragon now makes stone with fire twice over and Golem still takes stone with fangs, so
         // nothing makes fangs with fire.
         f.catalogue["_monstres"][0]["recipeInfo"]["recipe"] = {"stone", "fire"};
       },
       "no monster is made from \"fangs\" and \"fire\""},
      {"duplicate ingredient",
       [](Fixture& f) { f.ingradients["_ingradients"].push_back(Ingradient("fire")); },
       "Ingradients.json: _ingradients[3] \"fire\": _id already used by _ingradients[1]"},
      {"price beyond an int",
       [](Fixture& f) { f.ingradients["_ingradients"][1]["_price"] = 4294967396; },
       "Ingradients.json: _ingradients[1] \"fire\": _price must be a whole number from 0 to "
       "2147483647, not 4294967396"},
      {"stat beyond a float",
       [](Fixture& f) { f.catalogue["_monstres"][1]["upgradesInfo"]["baseSpeed"] = 1e39; },
       "MonstersData.json: _monstres[1] \"Golem\": upgradesInfo.baseSpeed 1e+39 is out of the "
       "range of a float"},
      {"ingredient without an identifier",
       [](Fixture& f) { f.ingradients["_ingradients"][2].erase("_id"); },
       "_ingradients[2]: _id must be a non-empty string"},
      {"shop item without price",
       [](Fixture& f) { f.ingradients["_ingradients"][2]["_isBuyItem"] = true; },
       "_ingradients[2] \"stone\": a shop item needs a _price above 0"},
  };
  for (const BrokenCase& c : cases) {
    Fixture f;
    c.breakIt(f);
    auto report = content::Validate(f.catalogue.dump(), f.ingradients.dump());
    EXPECT_FALSE(report.Ok()) << c.what;
    // The expected text may stand anywhere among the errors, since one edit can upset more than
    // one check.
    EXPECT_NE(AllOf(report.errors).find(c.expected), std::string::npos) << c.what << ":\n"
                                                                        << AllOf(report.errors);
  }
}

TEST(ContentValidatorTest, ReportsFilesThatAreNotJson) {
  Fixture f;
  auto report = content::Validate(R"({"_monstres": [ {"name": "Dragon",)", f.ingradients.dump());
  // ASSERT rather than EXPECT, because errors[0] is read next and must not be reached when the
  // report passes.
  ASSERT_FALSE(report.Ok());
  EXPECT_NE(report.errors[0].find("MonstersData.json: not valid JSON"), std::string::npos)
      << report.errors[0];

  report = content::Validate(f.catalogue.dump(), "{oops}");
  ASSERT_FALSE(report.Ok());
  EXPECT_NE(AllOf(report.errors).find("Ingradients.json: not valid JSON"), std::string::npos);
}

TEST(ContentValidatorTest, RefusesAKitThatNamesAnUnknownComponentOrModel) {
  Fixture f;
  // Kits are matched to monsters by model, and the fixture's entries carry none, so both need one
  // before any kit can be valid.
  f.catalogue["_monstres"][0]["model"] = "[Dragon]";
  f.catalogue["_monstres"][1]["model"] = "[Golem]";
  const Json good = {{"_kits",
                      {{{"model", "[Dragon]"}, {"attacks", {"NormalAttack", "FireAttack"}}},
                       {{"model", "[Golem]"}, {"attacks", {"PasiveAttack"}}, {"aura", "Stone"}}}}};
  {
    // ValidateMonsterKits writes into the report it is given. Each call here gets an empty one, so
    // errors do not carry over between cases.
    content::Report report;
    content::ValidateMonsterKits(good.dump(), f.catalogue.dump(), report);
    ASSERT_TRUE(report.Ok()) << AllOf(report.errors);
  }
  struct Case {
    const char* what;
    void (*breakIt)(Json&);
    const char* expected;
  };
  const Case cases[] = {
      {"unknown component", [](Json& k) { k["_kits"][0]["attacks"][1] = "FlameThrower"; },
       "MonsterKits.json: _kits[0] \"[Dragon]\": \"FlameThrower\" is no attack component "
       "(known: NormalAttack, FireAttack, IceAttack, LaserShot, PasiveAttack, "
       "PasiveAttackParticle)"},
      {"component twice", [](Json& k) { k["_kits"][0]["attacks"][1] = "NormalAttack"; },
       "_kits[0] \"[Dragon]\": \"NormalAttack\" is named twice"},
      {"aura attack without aura", [](Json& k) { k["_kits"][1].erase("aura"); },
       "_kits[1] \"[Golem]\": PasiveAttack needs an \"aura\""},
      {"unknown aura", [](Json& k) { k["_kits"][1]["aura"] = "Lava"; },
       "_kits[1] \"[Golem]\": \"aura\" \"Lava\" must be"},
      {"model twice", [](Json& k) { k["_kits"][1]["model"] = "[Dragon]"; },
       "_kits[1] \"[Dragon]\": the model already has a kit"},
      {"model of no monster", [](Json& k) { k["_kits"][1]["model"] = "[Unicorn]"; },
       "the kit of \"[Unicorn]\" is for a model no monster of the catalogue has"},
      {"not a kit list", [](Json& k) { k = Json::array(); },
       "the document must be an object with a \"_kits\" array"},
  };
  for (const Case& c : cases) {
    Json kits = good;
    c.breakIt(kits);
    content::Report report;
    content::ValidateMonsterKits(kits.dump(), f.catalogue.dump(), report);
    EXPECT_FALSE(report.Ok()) << c.what;
    EXPECT_NE(AllOf(report.errors).find(c.expected), std::string::npos) << c.what << ":\n"
                                                                        << AllOf(report.errors);
  }
}

// Golem's new pair is Dragon's first recipe with the order swapped, so this also shows that order
// does not matter when pairs are compared. A second maker is a warning, not an error: Ok() stays
// true.
TEST(ContentValidatorTest, WarnsWhenAnEarlierMonsterShadowsAPair) {
  Fixture f;
  f.catalogue["_monstres"][1]["recipeInfo"]["secondRecipe"] = {"fire", "fangs"};
  auto report = content::Validate(f.catalogue.dump(), f.ingradients.dump());
  EXPECT_TRUE(report.Ok());
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("_monstres[1] \"Golem\""), std::string::npos);
  EXPECT_NE(report.warnings[0].find("\"Dragon\""), std::string::npos);
}

}  // namespace

namespace {

// A scene folder beside copies of the shipped catalogue and ingredient set.
class SceneFilesValidatorTest : public ::testing::Test {
 protected:
  SceneFilesValidatorTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("vexmoor_validator_") + test->name());
    // Clears what an interrupted run may have left, as an old scene would be validated with the
    // new ones. create_directories then makes the folder itself too, which the copying below
    // needs.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Scenes");
    for (std::string_view file :
         {content::CATALOGUE_FILE, content::INGRADIENTS_FILE, content::MONSTER_KITS_FILE})
      std::filesystem::copy_file(std::filesystem::path(VEXMOOR_ASSETS_DIR) / file, folder / file);
  }
  ~SceneFilesValidatorTest() override { std::filesystem::remove_all(folder); }

  // The stream is a temporary, closed at the end of the statement, so the text is written out
  // before ValidateFolder reads it. Writing a name again replaces the file.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / "Scenes" / name) << text;
  }

  std::filesystem::path folder;
};

TEST_F(SceneFilesValidatorTest, NamesTheFileAndTheObjectOfEachBrokenScene) {
  Write("Good.json", R"({"objects": [{"name": "Camera", "components": {"Camera": {}}}]})");
  // Three faults in one file, all expected below, so validation must go on after the first. City
  // exists but has no child Nowhere, so Stray fails on the last step of its parent path.
  Write("Level_9.json", R"({"objects": [
    {"name": "City", "children": [
      {"name": "Tower", "prefab": "[NoSuchPrefab]"},
      {"name": "Crowd", "components": {"Camera": {"fieldOfView": "wide"}}}]},
    {"name": "Stray", "parent": "City/Nowhere"}]})");
  Write("Broken.json", "{\"objects\": [");
  const content::Report report = content::ValidateFolder(folder);
  EXPECT_FALSE(report.Ok());
  const std::string errors = AllOf(report.errors);
  EXPECT_NE(errors.find("Scenes/Level_9.json: City/Tower: unknown prefab \"[NoSuchPrefab]\""),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Scenes/Level_9.json: City/Crowd: Camera: field \"fieldOfView\""),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Scenes/Level_9.json: Stray: no object at the parent path"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Scenes/Broken.json: not valid JSON"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Good.json"), std::string::npos) << errors;
}

// One block with a house, a crowd on the street south of it, a gold spawn point, a pick-up and
// the monster start on the streets round it; each case breaks one thing.
std::string SmallLevel(const std::string& crowdAt, int goldStickmens, const std::string& extra) {
  // crowdAt is pasted in as JSON text, and extra lands right after the House entry, so it must be
  // empty or begin with a comma. Street pieces sit 4.8 from the centre: half the block, 3.5, plus
  // half the street, 1.3.
  return R"({"objects": [
    {"name": "City", "prefab": "[City]", "components": {"City::CityLayout": {"_columns": 1, "_rows": 1,
        "_blockSize": [7, 7], "_streetWidth": 2.6, "_goldStickmensCount": )" +
         std::to_string(goldStickmens) + R"(}}, "children": [
      {"name": "House", "prefab": "[House]", "position": [-1.45, 0, -1.45]})" +
         extra + R"(]},
    {"name": "MonsterStart", "prefab": "[MonsterStart]", "position": [-4.8, 0, -4.8]},
    {"name": "Crowds", "children": [
      {"name": "Crowd", "prefab": "[CrowdPlace]", "position": )" +
         crowdAt +
         R"(, "components": {"City::CrowdPlace": {"_spawnCount": 8, "_spawnArea": [2, 1.5]}}}]},
    {"name": "GoldSpawn", "prefab": "[GoldSpawnPlace]", "position": [4.8, 0, 0]},
    {"name": "Booster", "prefab": "[GrowBooster]", "position": [-4.8, 0, 0]}]})";
}

TEST_F(SceneFilesValidatorTest, LevelChecksFindWhatTheLevelCannotHold) {
  struct Case {
    const char* what;
    std::string crowdAt;
    int goldStickmens;
    std::string extra;
    const char* expected;  // nullptr: no error
  };
  // The streets end 3.5 + 2.6 = 6.1 from the centre. The car at x 6.5 starts at 6.25, wholly
  // outside; the crowd at z -5.8, 1.5 deep, covers -6.55 to -5.05 and straddles the border. The
  // sound crowd covers -5.55 to -4.05, within the street.
  const Case cases[] = {
      {"a sound level", "[0, 0, -4.8]", 1, "", nullptr},
      {"a crowd inside the house", "[-1.45, 0, -1.45]", 1, "",
       "Scenes/Level_1.json: Crowds/Crowd: its spawn area 2 x 1.5 leaves the navigation mesh at"},
      {"a crowd half over the border", "[0, 0, -5.8]", 1, "",
       "Scenes/Level_1.json: Crowds/Crowd: stands outside the walkable city"},
      {"a car past the border", "[0, 0, -4.8]", 1,
       R"(, {"name": "Car", "prefab": "[Car]", "position": [6.5, 0, 0]})",
       "Scenes/Level_1.json: City/Car: stands outside the walkable city (x 6.25 .. 6.75"},
      {"more gold stickmen than spawn points", "[0, 0, -4.8]", 2, "",
       "Scenes/Level_1.json: City: _goldStickmensCount 2 is more than the level's 1 gold spawn "
       "points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("Level_1.json", SmallLevel(c.crowdAt, c.goldStickmens, c.extra));
    const content::Report report = content::ValidateFolder(folder);
    const std::string errors = AllOf(report.errors);
    if (!c.expected) {
      EXPECT_TRUE(report.Ok()) << errors;
      continue;
    }
    EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
  }
}

}  // namespace
