/*
 * Turns a level's record into the JSON document of a city scene and writes that document as text.
 * Planner first picks the start and the kind of each block, then claims ground for crowds, gold
 * spawns and boosters, and only then fills lots, pavements and kerbs with pieces that must fit
 * round those claims. The claims and the placed pieces are two lists of rectangles that each new
 * candidate is tested against. All choices come from one seeded Rng, so adding, dropping or moving
 * a draw changes what is planned after it. FormatSceneFile is a separate step that takes the
 * finished document.
 */
#include "city_planner.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene_json.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/city_effects.h"
#include "scenes/city/street_grid.h"

namespace levelgen {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Scenes::City::CityPiece;
using Scenes::City::GroundRect;
using Scenes::City::StreetGrid;
namespace kit = Scenes::City;

// ---- numbers the levels share ----

// The camera follows from above and behind; at the start it looks down at the monster at the
// angle it keeps for the whole level.
const Vector3 kCameraOffset{0, 13, -10};
constexpr float kCameraFieldOfView = 60;
// How far inside the border the camera stops, so that it never looks far past the city.
constexpr float kCameraMargin = 3;
// Room the growing monster lifts the camera by (its scale s adds s + 2 (s - 1) above the offset).
constexpr float kCameraRise = 9;
// Stickmen need about this much ground each when a crowd appears.
constexpr float kGroundPerStickman = 0.3f;
// Crowds start apart from each other and from the monster, which they flee inside 5.
constexpr float kCrowdSpacing = 6;
constexpr float kCrowdFromStart = 7;
// This spacing and the boosters' are first wishes: StreetPoint falls back to 0.6 and then 0.3 of
// them, so 4 may shrink to 1.2.
constexpr float kGoldSpacing = 4;
constexpr float kBoosterSpacing = 3;
// The objects the level's parts refer to each other by.
constexpr const char* kMonster = "Monster";
constexpr const char* kMonsterControls = "MonsterControls";
// The path starts at the object that Document names "Level"; renaming it there breaks the
// references made from the monster and the SWAT spawner.
constexpr const char* kProgressBar = "Level/[LevelInterface]/GamePanel/ProgressBar";
constexpr const char* kSWATSpawner = "SWATSpawner";
// Kept clear round a place, so that nothing stands on what appears there.
constexpr float kClearance = 0.5f;

// ---- a seeded source of choices that gives the same numbers on every platform ----

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // One SplitMix64 step: the state moves on by a fixed odd constant, and shifts and
  // multiplications mix a copy of it into the result. Unsigned overflow wraps by definition, so no
  // seed needs special care. Uniform keeps the top 24 bits, which a float holds exactly, so its
  // result stays below 1.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [0, 1)
  float Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
  // Makes one draw even when a equals b, so an empty range still moves the sequence on.
  float Range(float a, float b) { return a + (b - a) * Uniform(); }
  // Gives 0 .. n - 1. For n of 0 or less it returns 0 without making a draw.
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  bool Chance(float p) { return Uniform() < p; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    // The list must not be empty, since Below(0) would still give index 0.
    return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
  }
  template <class T>
  void Shuffle(std::vector<T>& items) {
    // A Fisher-Yates shuffle from the back: each place swaps with itself or an earlier one.
    // std::shuffle may use its random source differently from one standard library to another, so
    // it would not keep the order the same everywhere.
    for (std::size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
  }

 private:
  std::uint64_t state_;
};

// ---- palettes: colours a player tells apart at a glance ----

const std::vector<Color> kHouseWalls = {{0.96f, 0.9f, 0.74f}, {0.62f, 0.8f, 0.94f},
                                        {0.62f, 0.88f, 0.7f}, {0.97f, 0.72f, 0.72f},
                                        {1.0f, 0.86f, 0.46f}, {0.8f, 0.72f, 0.94f}};
const std::vector<Color> kShopWalls = {
    {0.97f, 0.96f, 0.93f}, {1.0f, 0.66f, 0.36f}, {0.36f, 0.76f, 0.74f}, {0.98f, 0.5f, 0.5f}};
const std::vector<Color> kApartmentWalls = {{0.78f, 0.4f, 0.32f},
                                            {0.92f, 0.78f, 0.56f},
                                            {0.56f, 0.62f, 0.76f},
                                            {0.88f, 0.55f, 0.36f},
                                            {0.66f, 0.7f, 0.46f}};
const std::vector<Color> kOfficeWalls = {
    {0.5f, 0.7f, 0.88f}, {0.44f, 0.78f, 0.76f}, {0.76f, 0.78f, 0.82f}};
const std::vector<Color> kTowerWalls = {
    {0.36f, 0.5f, 0.7f}, {0.88f, 0.74f, 0.42f}, {0.64f, 0.68f, 0.74f}};
const std::vector<Color> kCarBodies = {
    {0.88f, 0.18f, 0.18f}, {0.2f, 0.42f, 0.9f}, {1.0f, 0.8f, 0.12f}, {0.94f, 0.94f, 0.94f},
    {0.22f, 0.7f, 0.34f},  {1.0f, 0.5f, 0.12f}, {0.16f, 0.16f, 0.2f}};
const std::vector<Color> kBusBodies = {{1.0f, 0.78f, 0.1f}, {0.86f, 0.2f, 0.2f}};

// Pieces are told apart by address, so the caller has to pass the catalogue's own constant; a copy
// of HOUSE would find no palette. Null means that the piece gets no colour of its own and that no
// colour is drawn.
const std::vector<Color>* PaletteOf(const CityPiece& piece) {
  if (&piece == &kit::HOUSE) return &kHouseWalls;
  if (&piece == &kit::SHOP || &piece == &kit::KIOSK) return &kShopWalls;
  if (&piece == &kit::APARTMENTS) return &kApartmentWalls;
  if (&piece == &kit::OFFICE) return &kOfficeWalls;
  if (&piece == &kit::SKYSCRAPER) return &kTowerWalls;
  if (&piece == &kit::CAR) return &kCarBodies;
  if (&piece == &kit::BUS) return &kBusBodies;
  return nullptr;
}

// ChooseBlocks adds 0 .. 3 to Houses to get a built block, so Houses, Shops, Mixed and Downtown
// must stay together and in this order. The three before them are the open kinds.
enum class BlockKind { Park, Square, Parking, Houses, Shops, Mixed, Downtown };

// A place where something may appear: its largest clear rectangle, and the street it is on.
struct Spot {
  GroundRect area;
  bool onStreet;
};

float Distance(const Vector2& a, const Vector2& b) { return glm::length(a - b); }

// Plans one level. The lists below only grow during Plan, so a planner is good for a single call,
// and the record it was made from must live until that call is over.
class Planner {
 public:
  explicit Planner(const LevelRecord& record) : record_(record), rng_(record.seed) {
    grid_.columns = record.columns;
    grid_.rows = record.rows;
    grid_.blockSize = record.block;
    grid_.streetWidth = record.street;
  }

  // The order decides who gets the ground. Crowds need the largest clear areas and go first, gold
  // spawns keep away from them, and boosters from both. Buildings and props come after these
  // claims and give way to them, and cars take what is left at the kerbs.
  Json Plan() {
    ChooseStart();
    ChooseBlocks();
    PlaceCrowds();
    PlaceGoldSpawns();
    PlaceBoosters();
    for (int c = 0; c < grid_.columns; ++c)
      for (int r = 0; r < grid_.rows; ++r) FillBlock(c, r);
    for (int c = 0; c < grid_.columns; ++c)
      for (int r = 0; r < grid_.rows; ++r) DressPavements(c, r);
    ParkCars();
    return Document();
  }

 private:
  // ---- the monster's start: the crossing nearest the middle of the city ----

  void ChooseStart() {
    // Crossings are numbered 0 .. columns, one more than the blocks: 4 columns give crossing 2,
    // the middle of 0 .. 4, and 3 columns give crossing 1, one of the two middle ones.
    const GroundRect crossing = grid_.Crossing(grid_.columns / 2, grid_.rows / 2);
    start_ = crossing.Centre();
    // Reserving the crossing keeps later pieces, parked cars included, off the monster's start.
    reserved_.push_back(crossing.Grown(kClearance));
  }

  // ---- what each block is ----

  void ChooseBlocks() {
    const int count = grid_.columns * grid_.rows;
    // The share is rounded to whole blocks, so 0.3 of 12 blocks is 3.6 and gives 4. The clamp
    // holds the count inside the grid for a share below 0 or above 1.
    const int open = std::clamp(static_cast<int>(std::lround(record_.open * count)), 0, count);
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    // Shuffling the block numbers spreads the open blocks over the city; the first entries of the
    // order become the open ones.
    rng_.Shuffle(order);
    blocks_.assign(static_cast<std::size_t>(count), BlockKind::Houses);
    for (int i = 0; i < count; ++i) {
      BlockKind& kind = blocks_[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
      if (i < open) {
        // The first two open blocks are a park and a square, so every level has both.
        const float roll = i == 0 ? 0.0f : i == 1 ? 0.6f : rng_.Uniform();
        // The fixed rolls 0.0 and 0.6 fall in the park and square ranges. Later open blocks are a
        // park in 50%, a square in 35% and a parking lot in 15% of the draws.
        kind = roll < 0.5f    ? BlockKind::Park
               : roll < 0.85f ? BlockKind::Square
                              : BlockKind::Parking;
      } else {
        const float t = record_.tall;
        // Weights for houses, shops, mixed and downtown, which shift towards downtown as t grows.
        // For t = 0.5 they are 0.3, 0.3, 0.6 and 0.25, 1.45 in all. A roll of 0.7 passes houses
        // (0.4 left) and shops (0.1 left) and stops at mixed.
        const float weights[4] = {(1 - t) * (1 - t) + 0.05f, 0.3f, 2 * t * (1 - t) + 0.1f, t * t};
        float roll = rng_.Uniform() * (weights[0] + weights[1] + weights[2] + weights[3]);
        // The limit of 3 keeps the index inside the table even if float rounding leaves the roll a
        // little too high.
        int pick = 0;
        while (pick < 3 && roll >= weights[pick]) roll -= weights[pick++];
        kind = static_cast<BlockKind>(static_cast<int>(BlockKind::Houses) + pick);
      }
    }
  }

  BlockKind KindOf(int column, int row) const {
    // Blocks are stored row by row: with 4 columns, column 1 of row 2 is entry 9.
    return blocks_[static_cast<std::size_t>(row * grid_.columns + column)];
  }

  // ---- places ----

  // Open lots, the middles of the streets and the crossings, each with the largest clear
  // rectangle a crowd or a pick-up may take there.
  std::vector<Spot> Spots(bool lots) const {
    std::vector<Spot> spots;
    // Leaves 0.45 free along each kerb: a street 5 wide offers 4.1.
    const float lane = grid_.streetWidth - 2 * 0.45f;
    if (lots)
      for (int c = 0; c < grid_.columns; ++c)
        for (int r = 0; r < grid_.rows; ++r) {
          const BlockKind kind = KindOf(c, r);
          // Crowds may use parks and squares only; parking lots and built blocks are left to their
          // pieces.
          if (kind != BlockKind::Park && kind != BlockKind::Square) continue;
          const GroundRect lot = grid_.Lot(c, r);
          spots.push_back({GroundRect::Around(lot.Centre(), lot.Size() - Vector2(2.4f)), false});
        }
    // The loops run one past the blocks because crossings also lie on the outer edges, while a
    // street needs a next crossing to lead to. A city of 3 by 2 blocks has 12 crossings, 9 streets
    // along x and 8 along z.
    for (int c = 0; c <= grid_.columns; ++c)
      for (int r = 0; r <= grid_.rows; ++r) {
        spots.push_back({GroundRect::Around(grid_.Crossing(c, r).Centre(), Vector2(lane)), true});
        if (c < grid_.columns) {
          const GroundRect s = grid_.Street(c, r, true);
          spots.push_back({GroundRect::Around(s.Centre(), {s.Size().x - 2.0f, lane}), true});
        }
        if (r < grid_.rows) {
          const GroundRect s = grid_.Street(c, r, false);
          spots.push_back({GroundRect::Around(s.Centre(), {lane, s.Size().y - 2.0f}), true});
        }
      }
    return spots;
  }

  bool FarFrom(const Vector2& p, const std::vector<Vector2>& others, float distance) const {
    // An empty list puts nothing in the way, and a point exactly at the distance still counts as
    // far enough.
    for (const Vector2& o : others)
      if (Distance(p, o) < distance) return false;
    return true;
  }

  // Tests against both the claims and the pieces already standing. While crowds, gold spawns and
  // boosters are being placed solid_ is still empty, so only the claims matter then.
  bool Clear(const GroundRect& r) const {
    for (const GroundRect& o : reserved_)
      if (o.Overlaps(r)) return false;
    for (const GroundRect& o : solid_)
      if (o.Overlaps(r)) return false;
    return true;
  }

  // Shares the level's stickmen out among its crowds, the biggest first.
  std::vector<int> CrowdSizes() {
    // Deals the stickmen out one by one, so the sizes differ by at most one: 14 among 4 crowds
    // gives 4, 4, 3, 3.
    std::vector<int> sizes(static_cast<std::size_t>(record_.crowds), 0);
    for (int i = 0; i < record_.stickmen; ++i)
      ++sizes[static_cast<std::size_t>(i % record_.crowds)];
    // Some crowds bigger than others, the total kept.
    for (std::size_t i = 0; i + 1 < sizes.size(); i += 2) {
      // Moves up to 3 stickmen within a pair, capped so that the giving crowd keeps one. From 4,
      // 4, 3, 3, shifts of 2 and 1 give 6, 2, 4, 2, still 14 in all.
      const int shift = std::min(rng_.Below(4), sizes[i + 1] - 1);
      sizes[i] += shift;
      sizes[i + 1] -= shift;
    }
    // Reverse iterators sort from large to small, so the crowds that are hardest to fit choose
    // their spots first.
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
  }

  void PlaceCrowds() {
    std::vector<Spot> spots = Spots(true);
    rng_.Shuffle(spots);
    for (int count : CrowdSizes()) {
      // A crowd of 100 needs 30 units of ground. On an open lot that becomes a square of side
      // sqrt(30) + 0.4, about 5.9. On a street with 4.1 across it becomes 4.1 by 30 / 4.1 + 0.4,
      // about 7.7.
      const float ground = count * kGroundPerStickman;
      bool placed = false;
      // Ask for the full spacing first, then less, before giving up.
      for (float spacing : {kCrowdSpacing, kCrowdSpacing * 0.75f, kCrowdSpacing * 0.5f}) {
        for (const Spot& spot : spots) {
          const Vector2 room = spot.area.Size();
          Vector2 area;
          if (!spot.onStreet) {
            const float side = std::clamp(std::sqrt(ground) + 0.4f, 1.2f, room.x);
            area = {side, side};
          } else {
            // The crowd fills the street's clear width and grows along its length, never shorter
            // than it is wide. At a crossing both sides are equal, so it takes the whole clear
            // square.
            const bool alongX = room.x > room.y;
            const float across = alongX ? room.y : room.x;
            const float along =
                std::clamp(ground / across + 0.4f, across, alongX ? room.x : room.y);
            area = alongX ? Vector2(along, across) : Vector2(across, along);
          }
          // The clamps above may have cut the area below what the crowd needs, and such a spot is
          // skipped. The 1e-3 forgives float rounding where the area fills its room exactly.
          if (area.x * area.y < ground || area.x > room.x + 1e-3f || area.y > room.y + 1e-3f)
            continue;
          const Vector2 at = spot.area.Centre();
          const GroundRect rect = GroundRect::Around(at, area);
          // Only the spacing between crowds is eased from round to round; the distance from the
          // start and the clear ground are required in all three.
          if (!FarFrom(at, crowdCentres_, spacing) || Distance(at, start_) < kCrowdFromStart ||
              !Clear(rect))
            continue;
          crowdCentres_.push_back(at);
          // The claim is wider than the spawn area by the clearance, so pieces placed later stay
          // off its edge too.
          reserved_.push_back(rect.Grown(kClearance));
          crowds_.push_back(Object("Crowd_" + std::to_string(crowds_.size() + 1),
                                   kit::CROWD_PLACE_PREFAB, {at.x, 0, at.y}));
          crowds_.back()["components"] = {{"City::CrowdPlace",
                                           {{"_spawnCount", count},
                                            {"_spawnArea", Vec(area)},
                                            {"_maxMovingArea", Vec(grid_.Size())}}}};
          placed = true;
          break;
        }
        if (placed) break;
      }
      // One crowd without room stops the whole plan, so a level is not written with fewer stickmen
      // than its record asks for.
      if (!placed)
        throw std::runtime_error("level " + std::to_string(record_.level) +
                                 ": no room for a crowd of " + std::to_string(count));
    }
  }

  // A point on a street, clear of everything so far and apart from `others`.
  std::optional<Vector2> StreetPoint(const std::vector<Vector2>& others, float spacing,
                                     float size) {
    std::vector<Spot> spots = Spots(false);
    rng_.Shuffle(spots);
    for (float relax : {1.0f, 0.6f, 0.3f})
      for (const Spot& spot : spots) {
        const Vector2 room = spot.area.Size();
        // How far the point may move from the spot's centre with its square still inside: room 4.1
        // and size 0.8 give 1.65 each way. The max with 0 keeps it at the centre when the room is
        // smaller than the square.
        const Vector2 half = glm::max((room - Vector2(size)) * 0.5f, Vector2(0));
        const Vector2 at =
            spot.area.Centre() + Vector2(rng_.Range(-half.x, half.x), rng_.Range(-half.y, half.y));
        const GroundRect rect = GroundRect::Around(at, Vector2(size));
        // Spacing to `others` and to the crowds' centres is eased together, from 4 to 2.4 and then
        // 1.2. The distance of 3 from the start and the clear ground are not eased.
        if (FarFrom(at, others, spacing * relax) && FarFrom(at, crowdCentres_, spacing * relax) &&
            Distance(at, start_) > 3 && Clear(rect))
          return at;
      }
    // No spot worked even at the loosest spacing; both callers turn this into an error that names
    // the level.
    return std::nullopt;
  }

  void PlaceGoldSpawns() {
    for (int i = 0; i < record_.goldSpawns; ++i) {
      const std::optional<Vector2> at = StreetPoint(goldPoints_, kGoldSpacing, 0.8f);
      if (!at)
        throw std::runtime_error("level " + std::to_string(record_.level) +
                                 ": no room for gold spawn " + std::to_string(i + 1));
      // Each point joins the list before the next is sought, so gold spawns also keep apart from
      // each other.
      goldPoints_.push_back(*at);
      reserved_.push_back(GroundRect::Around(*at, Vector2(0.8f)).Grown(kClearance));
      gold_.push_back(Object("GoldSpawn_" + std::to_string(i + 1), kit::GOLD_SPAWN_PLACE_PREFAB,
                             {at->x, 0, at->y}));
      gold_.back()["components"] = {
          {"Game::Stickmens::GoldSpawn", {{"_maxMovingArea", Vec(grid_.Size())}}}};
    }
  }

  void PlaceBoosters() {
    // Starting from the gold points makes boosters keep away from those as well as from each
    // other.
    std::vector<Vector2> placed = goldPoints_;
    for (int i = 0; i < record_.boosters; ++i) {
      const std::optional<Vector2> at = StreetPoint(placed, kBoosterSpacing, 1.0f);
      if (!at)
        throw std::runtime_error("level " + std::to_string(record_.level) +
                                 ": no room for booster " + std::to_string(i + 1));
      placed.push_back(*at);
      reserved_.push_back(GroundRect::Around(*at, Vector2(1.0f)).Grown(kClearance));
      // Kinds alternate and are numbered separately: GrowBooster_1, SpeedBooster_1, GrowBooster_2.
      // An odd count leaves one more grow booster.
      const bool grow = i % 2 == 0;
      boosters_.push_back(
          Object((grow ? "GrowBooster_" : "SpeedBooster_") + std::to_string(i / 2 + 1),
                 grow ? kit::GROW_BOOSTER_PREFAB : kit::SPEED_BOOSTER_PREFAB, {at->x, 0, at->y}));
    }
  }

  // ---- standing things ----

  // The piece's footprint at a place and yaw (a multiple of 90). Trees and lamps only claim their
  // solid part, so that crowns may overhang.
  static GroundRect Footprint(const CityPiece& piece, const Vector2& at, int yaw) {
    const bool thin =
        piece.kind == kit::PieceKind::Prop && &piece != &kit::BENCH && &piece != &kit::HYDRANT;
    // The solid part gets 0.15 more on each side; other pieces claim their full footprint.
    Vector2 size =
        thin ? Vector2(piece.solidWidth + 0.3f, piece.solidDepth + 0.3f) : piece.Footprint();
    // A quarter turn swaps width and depth, while a half turn leaves the rectangle as it was.
    if (yaw % 180 != 0) size = {size.y, size.x};
    return GroundRect::Around(at, size);
  }

  // Puts the piece there if the place is free; false (and nothing placed) otherwise.
  bool Place(const CityPiece& piece, const Vector2& at, int yaw) {
    const GroundRect rect = Footprint(piece, at, yaw);
    // The padding is part of what is stored, so two buildings end up about 0.1 apart and two props
    // about 0.04.
    const GroundRect padded = rect.Grown(piece.kind == kit::PieceKind::Prop ? 0.02f : 0.05f);
    // The border is tested without padding, so a piece may stand flush with it. Callers ignore a
    // false result and leave the place empty, which is how pieces make way for crowds and
    // pick-ups.
    if (!grid_.Bounds().Contains(rect) || !Clear(padded)) return false;
    solid_.push_back(padded);
    // Drops the first and last character, the brackets of a prefab name such as "[LevelRules]". A
    // counter for each base name then makes the object names unique, starting at _1.
    std::string base(piece.prefab.substr(1, piece.prefab.size() - 2));
    Json object = Object(base + "_" + std::to_string(++counts_[base]), std::string(piece.prefab),
                         {at.x, 0, at.y});
    // Brings any yaw into 0 .. 359, so -90 becomes 270; a yaw of 0 is left out of the file.
    if (yaw % 360 != 0) object["rotation"] = Json::array({0, (yaw % 360 + 360) % 360, 0});
    if (const std::vector<Color>* palette = PaletteOf(piece))
      object["components"] = {{"City::Facade", {{"_color", Rgb(rng_.Pick(*palette))}}}};
    (piece.kind == kit::PieceKind::Building  ? buildings_
     : piece.kind == kit::PieceKind::Vehicle ? vehicles_
                                             : props_)
        .push_back(std::move(object));
    return true;
  }

  void FillBlock(int column, int row) {
    const GroundRect lot = grid_.Lot(column, row);
    // The fillers work outwards from the lot's centre c; half is the distance from there to its
    // edges.
    const Vector2 c = lot.Centre(), half = lot.Size() * 0.5f;
    const char* surface = kit::YARD_PREFAB;
    switch (KindOf(column, row)) {
      case BlockKind::Park:
        surface = kit::PARK_PREFAB;
        FillPark(lot);
        break;
      case BlockKind::Square:
        surface = kit::SQUARE_PREFAB;
        FillSquare(lot);
        break;
      case BlockKind::Parking:
        surface = kit::PARKING_PREFAB;
        FillParking(lot);
        break;
      case BlockKind::Houses:
        for (int q = 0; q < 4; ++q) {
          if (rng_.Chance(0.8f))
            InQuarter(kit::HOUSE, lot, q);
          else
            Garden(lot, q);
        }
        // Tried after the quarters, so the tree appears only if the houses and any claim leave the
        // centre free.
        Place(kit::TREE, c, 0);
        break;
      case BlockKind::Shops:
        surface = kit::SQUARE_PREFAB;
        // Two shops on each long side, 0.06 from the centre line. The gap of 0.12 is just more
        // than the 0.1 that their paddings take up; a smaller one would make Place refuse the
        // second shop.
        for (int side : {-1, 1})
          for (int end : {-1, 1})
            Place(kit::SHOP,
                  {c.x + end * (kit::SHOP.width / 2 + 0.06f),
                   c.y + side * (half.y - kit::SHOP.depth / 2 - 0.1f)},
                  side < 0 ? 0 : 180);
        for (int end : {-1, 1}) Place(kit::BENCH, {c.x + end * 1.2f, c.y}, end < 0 ? 90 : 270);
        Place(kit::TREE, c, 0);
        break;
      case BlockKind::Mixed:
        for (int q = 0; q < 4; ++q) {
          const float roll = rng_.Uniform();
          // Taller cities get more apartments at the cost of houses: with tall at 0.5 the first
          // limit is 0.6, giving 60% apartments, 20% houses and 20% shops.
          const CityPiece& piece = roll < 0.45f + 0.3f * record_.tall ? kit::APARTMENTS
                                   : roll < 0.8f                      ? kit::HOUSE
                                                                      : kit::SHOP;
          InQuarter(piece, lot, q);
        }
        break;
      case BlockKind::Downtown:
        surface = kit::SQUARE_PREFAB;
        // With tall at 0.5 a skyscraper stands here in 55% of the draws, alone in the middle with
        // gardens round it; otherwise four smaller buildings share the lot.
        if (rng_.Chance(0.35f + 0.4f * record_.tall)) {
          Place(kit::SKYSCRAPER, c, 90 * rng_.Below(4));
          for (int q = 0; q < 4; ++q) Garden(lot, q);
        } else {
          // Offices take one diagonal and apartments the other: 0 puts offices in quarters 0 and
          // 3, 1 puts them in quarters 1 and 2.
          const int diagonal = rng_.Below(2);
          for (int q = 0; q < 4; ++q)
            InQuarter((q == diagonal || q == 3 - diagonal) ? kit::OFFICE : kit::APARTMENTS, lot, q);
        }
        break;
    }
    // The lot's surface is written whatever was placed on it. It is not added to solid_, because
    // pieces stand on it.
    Json object = Object("Lot_" + std::to_string(column + 1) + "_" + std::to_string(row + 1),
                         surface, {c.x, 0, c.y});
    object["scale"] = Json::array({Round(lot.Size().x), 1, Round(lot.Size().y)});
    lots_.push_back(std::move(object));
  }

  // Quarters 0..3 of a lot: south-west, south-east, north-west, north-east. A building stands
  // against the lot's outer corner, its front to the street south or north (now and then east
  // or west).
  void InQuarter(const CityPiece& piece, const GroundRect& lot, int quarter) {
    const Vector2 c = lot.Centre(), half = lot.Size() * 0.5f;
    // The quarter's lowest bit chooses west or east and the next one south or north, so quarter 1
    // gives sx = 1 and sz = -1, the south-east.
    const float sx = quarter % 2 ? 1.0f : -1.0f, sz = quarter / 2 ? 1.0f : -1.0f;
    int yaw = sz < 0 ? 0 : 180;
    if (rng_.Chance(0.3f)) yaw = sx < 0 ? 90 : 270;
    // The size as turned is needed to stay 0.1 inside the lot's edge. With half.x = 4 and a turned
    // width of 3, the centre lies 4 - 1.5 - 0.1 = 2.4 from the middle of the lot.
    const Vector2 size = yaw % 180 ? Vector2(piece.depth, piece.width) : piece.Footprint();
    Place(piece, {c.x + sx * (half.x - size.x / 2 - 0.1f), c.y + sz * (half.y - size.y / 2 - 0.1f)},
          yaw);
  }

  void Garden(const GroundRect& lot, int quarter) {
    const Vector2 c = lot.Centre(), q = lot.Size() * 0.25f;
    // The middle of the quarter, a quarter of the lot's size from its centre. The two trees go to
    // opposite sides of that point so that they leave room for each other.
    const Vector2 centre{c.x + (quarter % 2 ? q.x : -q.x), c.y + (quarter / 2 ? q.y : -q.y)};
    const CityPiece& tree = rng_.Chance(0.5f) ? kit::TREE : kit::PINE;
    Place(tree, centre + Vector2(-0.45f, -0.3f), 0);
    Place(rng_.Chance(0.5f) ? kit::TREE : kit::PINE, centre + Vector2(0.5f, 0.4f), 0);
  }

  // Trees round the edge, benches by the paths; the middle is left to a crowd when one is there.
  void FillPark(const GroundRect& lot) {
    const Vector2 c = lot.Centre(), h = lot.Size() * 0.5f - Vector2(0.45f);
    for (float f : {-1.0f, -0.45f, 0.45f, 1.0f}) {
      for (float side : {-1.0f, 1.0f}) {
        if (rng_.Chance(0.85f))
          Place(rng_.Chance(0.7f) ? kit::TREE : kit::PINE, {c.x + f * h.x, c.y + side * h.y}, 0);
        // The east and west sides skip f = -1 and 1, since those are the corners the line above
        // has already tried.
        if (std::fabs(f) < 1 && rng_.Chance(0.6f))
          Place(rng_.Chance(0.7f) ? kit::TREE : kit::PINE, {c.x + side * h.x, c.y + f * h.y}, 0);
      }
    }
    for (int side : {-1, 1}) Place(kit::BENCH, {c.x + side * 0.5f, c.y + 0.9f}, 180);
    // A snack stand by the southern path, its hatch to the path.
    Place(kit::KIOSK, {c.x + 1.2f, c.y - 0.9f}, 0);
    // These fixed spots near the middle are only attempts: where a crowd has claimed the park,
    // Place refuses them.
    Place(kit::TREE, {c.x - 1.1f, c.y - 1.1f}, 0);
    Place(kit::PINE, {c.x + 1.1f, c.y + 1.3f}, 0);
  }

  void FillSquare(const GroundRect& lot) {
    // Lamps stand 0.35 in from the lot's corners, and the benches and the stand are measured from
    // the same inset line.
    const Vector2 c = lot.Centre(), h = lot.Size() * 0.5f - Vector2(0.35f);
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        Place(kit::LAMP, {c.x + sx * h.x, c.y + sz * h.y}, sz < 0 ? 180 : 0);
    for (int side : {-1, 1}) {
      Place(kit::BENCH, {c.x + side * 0.9f, c.y + h.y - 0.1f}, 180);
      Place(kit::BENCH, {c.x + side * 0.9f, c.y - h.y + 0.1f}, 0);
      Place(kit::TREE, {c.x + side * h.x, c.y}, 0);
    }
    // A news stand on the southern edge between the benches, its hatch to the street.
    Place(kit::KIOSK, {c.x, c.y - h.y + kit::KIOSK.depth / 2 + 0.05f}, 0);
  }

  void FillParking(const GroundRect& lot) {
    const Vector2 c = lot.Centre(), size = lot.Size();
    // Six bays run from -0.35 to 0.35 of the lot's width in steps of 0.14, in two rows that face
    // each other; on a lot 10 wide the cars' centres are 1.4 apart. Each bay is filled in 70% of
    // the draws.
    for (int bay = 0; bay < 6; ++bay)
      for (float side : {-1.0f, 1.0f})
        if (rng_.Chance(0.7f))
          Place(kit::CAR, {c.x + (-0.35f + bay * 0.14f) * size.x, c.y + side * 0.3f * size.y},
                side < 0 ? 0 : 180);
  }

  // Lamps at the corners, trees, benches and hydrants along the pavement of one block.
  void DressPavements(int column, int row) {
    const GroundRect block = grid_.Block(column, row);
    // Half the pavement's width, so lamps, trees and benches line up along its middle.
    const float inset = StreetGrid::PAVEMENT_WIDTH * 0.5f;
    const Vector2 lo = block.min + Vector2(inset), hi = block.max - Vector2(inset);
    for (int corner = 0; corner < 4; ++corner)
      if (rng_.Chance(0.25f + 0.35f * record_.props))
        Place(kit::LAMP, {corner % 2 ? hi.x : lo.x, corner / 2 ? hi.y : lo.y},
              corner / 2 ? 0 : 180);
    // Each side: south, north, west, east, with the yaw that turns a bench's front to the street.
    struct Side {
      Vector2 from, to;
      int yaw;
    };
    const Side sides[4] = {{{lo.x, lo.y}, {hi.x, lo.y}, 0},
                           {{lo.x, hi.y}, {hi.x, hi.y}, 180},
                           {{lo.x, lo.y}, {lo.x, hi.y}, 90},
                           {{hi.x, lo.y}, {hi.x, hi.y}, 270}};
    for (const Side& side : sides) {
      const float length = Distance(side.from, side.to);
      // A side 9 long makes 4 slots, with things at 1/4, 1/2 and 3/4 of it. Starting at 1 and
      // stopping before the last keeps the corners for the lamps, and a side shorter than 4.4
      // stays bare.
      const int slots = static_cast<int>(length / 2.2f);
      for (int i = 1; i < slots; ++i) {
        if (!rng_.Chance(record_.props)) continue;
        const Vector2 at = side.from + (side.to - side.from) * (static_cast<float>(i) / slots);
        // Of the slots that are used, 60% get a tree, 25% a bench and 15% a hydrant.
        const float roll = rng_.Uniform();
        if (roll < 0.6f)
          Place(rng_.Chance(0.75f) ? kit::TREE : kit::PINE, at, 0);
        else if (roll < 0.85f)
          Place(kit::BENCH, at, side.yaw);
        else
          Place(kit::HYDRANT, at, 0);
      }
    }
  }

  // Cars (now and then a bus) parked against the kerbs, along their street.
  void ParkCars() {
    // Distance from the street's edge to the middle of a parked vehicle: in a street 5 wide it
    // stands 2.5 - 0.36 = 2.14 off the centre line.
    const float lane = 0.36f;
    for (int c = 0; c <= grid_.columns; ++c)
      for (int r = 0; r <= grid_.rows; ++r)
        for (bool alongX : {true, false}) {
          // The last column has no street leading on along x and the last row none along z, as in
          // Spots.
          if ((alongX && c == grid_.columns) || (!alongX && r == grid_.rows)) continue;
          const GroundRect street = grid_.Street(c, r, alongX);
          for (int kerb : {-1, 1}) {
            if (!rng_.Chance(record_.cars)) continue;
            const CityPiece& piece = rng_.Chance(0.15f + 0.2f * record_.tall) ? kit::BUS : kit::CAR;
            const float length = alongX ? street.Size().x : street.Size().y;
            // Vehicles stand lengthwise, so the piece's depth is its length along the street. A
            // car 2 long in a street of 8 may shift by 2.7 either way, which leaves 0.3 at each
            // end.
            const float along = rng_.Range(-0.5f, 0.5f) * (length - piece.depth - 0.6f);
            const Vector2 mid = street.Centre();
            const float across = kerb * (grid_.streetWidth * 0.5f - lane);
            // Cars keep to the right: those on the south or west kerb face east or north.
            const int yaw = alongX ? (kerb < 0 ? 90 : 270) : (kerb > 0 ? 0 : 180);
            Place(piece,
                  alongX ? Vector2(mid.x + along, mid.y + across)
                         : Vector2(mid.x + across, mid.y + along),
                  yaw);
          }
        }
  }

  // ---- the file ----

  static Json Object(const std::string& name, const std::string& prefab, const Vector3& position) {
    // An empty prefab name is left out, and the position is always written; Document removes it
    // again for the city.
    Json object = {{"name", name}};
    if (!prefab.empty()) object["prefab"] = prefab;
    object["position"] = Vec(position);
    return object;
  }

  static Json Group(const std::string& name, Json children) {
    return {{"name", name}, {"children", std::move(children)}};
  }

  Json Camera() const {
    const Vector2 size = grid_.Size();
    // The limits bound the camera itself, so they carry its offset from the monster. For a city 40
    // by 40, x runs from -17 to 17, y from 14 to 23 and z from -27 to 10.
    const Vector3 min{-size.x / 2 + kCameraMargin, kCameraOffset.y + 1,
                      -size.y / 2 + kCameraOffset.z + kCameraMargin};
    const Vector3 max{size.x / 2 - kCameraMargin, kCameraOffset.y + 1 + kCameraRise,
                      size.y / 2 + kCameraOffset.z};
    return FollowingCamera(kMonster, start_, kCameraOffset, kCameraFieldOfView, min, max);
  }

  // The monster at its start, steered by the joystick of its controls, growing with the
  // destruction the level's progress bar counts.
  Json Monster() const {
    // The references are paths that start at the name of the controls object, so they hold only
    // while Document adds an object named kMonsterControls.
    const std::string controls = std::string(kMonsterControls) + "/";
    Json monster = Object(kMonster, kit::MONSTER_PREFAB, {start_.x, 0, start_.y});
    monster["components"] = {
        {"Game::Player::BaseCharacter", {{"_joystick", Ref(controls + kit::JOYSTICK_PATH)}}},
        {"Game::Player::BoostersController",
         {{"_growBoosterTimer", Ref(controls + kit::GROW_BOOSTER_RING_PATH)},
          {"_speedBoosterTimer", Ref(controls + kit::SPEED_BOOSTER_RING_PATH)},
          {"_progressBar", Ref(kProgressBar)}}}};
    return monster;
  }

  // The police's waves come at the monster from a street's width or two away, anywhere in the
  // city, as many units a wave as the level's record says.
  Json SWATSpawner() const {
    Json swat = Object(kSWATSpawner, kit::SWAT_SPAWNER_PLACE_PREFAB, {0, 0, 0});
    swat["components"] = {{"Game::SWAT::SWATSpawner",
                           {{"_target", Ref(kMonster)},
                            {"_progress", Ref(kProgressBar)},
                            {"_spawnCount", record_.swatPerWave},
                            {"_spawnRadius", 5},
                            {"_spawnDistanceToPlayer", 5},
                            {"_spawnArea", Vec(grid_.Size())}}}};
    return swat;
  }

  Json Document() const {
    Json objects = Json::array();
    objects.push_back(Camera());
    objects.push_back(Sun());
    Json city = Object("City", kit::CITY_PREFAB, {0, 0, 0});
    // The city is written without a position of its own, so the one from its prefab or the default
    // holds. The lots and pieces below it are planned round the origin.
    city.erase("position");
    city["components"] = {{"City::CityLayout",
                           {{"_columns", grid_.columns},
                            {"_rows", grid_.rows},
                            {"_blockSize", Vec(grid_.blockSize)},
                            {"_streetWidth", Round(grid_.streetWidth)},
                            {"_goldStickmensCount", record_.goldStickmens}}}};
    city["children"] = Json::array({Group("Lots", lots_), Group("Buildings", buildings_),
                                    Group("Vehicles", vehicles_), Group("Props", props_)});
    objects.push_back(std::move(city));
    // The start marker and the monster take the same point, the one that was reserved before
    // anything else was placed.
    objects.push_back(Object("MonsterStart", kit::MONSTER_START_PREFAB, {start_.x, 0, start_.y}));
    objects.push_back(Monster());
    objects.push_back({{"name", kMonsterControls}, {"prefab", kit::MONSTER_CONTROLS_PREFAB}});
    objects.push_back(Group("Crowds", crowds_));
    objects.push_back(Group("GoldSpawns", gold_));
    objects.push_back(Group("Boosters", boosters_));
    objects.push_back(SWATSpawner());
    objects.push_back({{"name", "Effects"}, {"prefab", kit::CITY_EFFECTS_PREFAB}});
    // The number of gold stickmen is written here and in the city's layout, both times from the
    // record; a change to one has to reach the other.
    objects.push_back(
        {{"name", "Level"},
         {"prefab", "[LevelRules]"},
         {"components",
          {{"Game::LevelManager",
            {{"_goldStickmensCount", record_.goldStickmens}, {"_swat", Ref(kSWATSpawner)}}}}}});
    return {{"objects", std::move(objects)}};
  }

  const LevelRecord& record_;
  Rng rng_;
  StreetGrid grid_;
  Vector2 start_{0};
  std::vector<BlockKind> blocks_;
  // Ground kept empty: the start, the crowds' areas, the gold spawns and the boosters, each with
  // its clearance.
  std::vector<GroundRect> reserved_;
  // Padded footprints of the pieces that Place has put down.
  std::vector<GroundRect> solid_;
  std::vector<Vector2> crowdCentres_;
  std::vector<Vector2> goldPoints_;
  std::map<std::string, int> counts_;
  // Created as arrays so that a group with nothing in it is written as an empty list and not as
  // null.
  Json lots_ = Json::array(), buildings_ = Json::array(), vehicles_ = Json::array(),
       props_ = Json::array(), crowds_ = Json::array(), gold_ = Json::array(),
       boosters_ = Json::array();
};

// One value with a space after every ':' and ',', as the scene files are written.
void WriteInline(std::ostringstream& out, const Json& value) {
  if (value.is_object()) {
    out << '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!first) out << ", ";
      first = false;
      // Dumping the key as a JSON string adds the quotes and escapes whatever needs it.
      out << Json(it.key()).dump() << ": ";
      WriteInline(out, it.value());
    }
    out << '}';
  } else if (value.is_array()) {
    out << '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) out << ", ";
      WriteInline(out, value[i]);
    }
    out << ']';
  } else {
    out << value.dump();
  }
}

// Writes an object on one line, except that each of its children starts a line of its own,
// indented by 4 more. The first line gets its indent here, while commas and line breaks between
// objects are the caller's.
void WriteObject(std::ostringstream& out, const Json& object, int indent) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  // Works on a copy without the children, so that WriteInline does not pull the whole subtree into
  // the line.
  Json own = object;
  own.erase("children");
  std::ostringstream line;
  WriteInline(line, own);
  std::string text = line.str();
  auto children = object.find("children");
  if (children == object.end()) {
    out << pad << text;
    return;
  }
  text.pop_back();  // the closing brace goes after the children
  // The comma is needed only after other fields: a group gives {"name": "Lots", "children": [
  // while an object with nothing but children starts with them directly.
  out << pad << text << (own.empty() ? "" : ", ") << "\"children\": [";
  for (std::size_t i = 0; i < children->size(); ++i) {
    out << (i ? ",\n" : "\n");
    WriteObject(out, (*children)[i], indent + 4);
  }
  out << "\n" << pad << "  ]}";
}

}  // namespace

// The planner lives only for this call, so the record need not outlive it. Throws
// std::runtime_error when a crowd, gold spawn or booster finds no room.
Json PlanLevel(const LevelRecord& record) { return Planner(record).Plan(); }

std::string FormatSceneFile(const Json& document) {
  std::ostringstream out;
  out << "{\"objects\": [";
  // The document must have "objects", since at() throws when the key is missing; other keys at the
  // top level are not written.
  const Json& objects = document.at("objects");
  for (std::size_t i = 0; i < objects.size(); ++i) {
    out << (i ? ",\n" : "\n");
    WriteObject(out, objects[i], 4);
  }
  out << "\n  ]}\n";
  return out.str();
}

}  // namespace levelgen
