/*
 * Checks how ShopData turns a JSON document and the ingredient records into a shelf and a featured
 * item. A bad entry is dropped with an error while the good ones around it stay. The last test
 * loads the game's real assets and expects no logged errors.
 */
#include "game/laboratory/shop/shop_data.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"

namespace {

using Labaratory::MainComputer::IngradientRecord;
using Labaratory::MainComputer::IngradientsData;
using Labaratory::Shop::ShopData;

// Three ingredients that differ in how they are obtained. Only the crystal has a price, 1500, so
// it is the one the cases accept as featured. The values are positional and follow the order of
// the struct's fields.
std::vector<IngradientRecord> Records() {
  IngradientRecord bought{"crystal", false, 1500, true, false, 0};
  IngradientRecord locked{"mushroom", false, 0, false, true, 0};
  IngradientRecord level{"bat", false, 0, false, false, 8};
  return {bought, locked, level};
}

TEST(ShopDataTest, BadEntriesAreLoggedAndLeftOffTheShelf) {
  struct Case {
    const char* document;
    std::vector<std::string> shelf;
    std::string featured;
    const char* error;  // part of the one error expected, or nullptr
  } cases[] = {
      {R"({"_shelf": ["crystal", "bat"], "_featured": "crystal"})",
       {"crystal", "bat"},
       "crystal",
       nullptr},
      {R"({"_shelf": ["crystal", "ghost", "bat"]})", {"crystal", "bat"}, "", "\"ghost\" is not"},
      {R"({"_shelf": ["bat", "bat"]})", {"bat"}, "", "on the shelf already"},
      {R"({"_shelf": [7, "bat"]})", {"bat"}, "", "_shelf[0] must be an ingredient identifier"},
      {R"({"_shelf": ["crystal", "bat"], "_featured": "bat"})",
       {"crystal", "bat"},
       "",
       "must be a bought ingredient"},
      {R"({"_shelf": ["bat"], "_featured": "crystal"})", {"bat"}, "", "must be a bought"},
      {R"({"_shelf": "crystal"})", {}, "", "no array \"_shelf\""},
      {R"([1, 2])", {}, "", "no array \"_shelf\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    // A new list for each document, so the count below covers that document alone. A missing
    // "_featured" is no error: the case with two bats expects just the duplicate to be reported.
    std::vector<std::string> errors;
    const auto content =
        ShopData::Read(nlohmann::ordered_json::parse(c.document), Records(), errors);
    EXPECT_EQ(content.shelf, c.shelf);
    EXPECT_EQ(content.featured, c.featured);
    if (c.error) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
}

TEST(ShopDataTest, TheShelfHoldsEightFlasks) {
  std::vector<IngradientRecord> records;
  nlohmann::ordered_json shelf = nlohmann::ordered_json::array();
  // Every item has a matching priced record, so length is the one thing wrong. item0 to item7 fill
  // the eight slots and item8, the ninth, is reported.
  for (int i = 0; i < 9; ++i) {
    records.push_back({"item" + std::to_string(i), false, 10, true, false, 0});
    shelf.push_back("item" + std::to_string(i));
  }
  std::vector<std::string> errors;
  const auto content = ShopData::Read({{"_shelf", shelf}}, records, errors);
  EXPECT_EQ(content.shelf.size(), ShopData::SHELF_SLOTS);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"item8\" does not fit"), std::string::npos);
}

TEST(ShopDataTest, TheGameShopReadsWithoutFaults) {
  engine::Resources resources(engine::AssetRoots(VEXMOOR_ASSETS_DIR));
  // The capture starts before the load, so errors logged while reading the assets are caught.
  engine::LogCapture log;
  const auto content = ShopData::Load(resources, IngradientsData::Load(resources));
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_FALSE(content.shelf.empty());
  EXPECT_FALSE(content.featured.empty());
}

}  // namespace
