/*
 * Turns the text of a level table into a scene document in two steps. ReadTDTable checks the text
 * and fills a TDLevelRecord, stopping at the first fault; PlanTDLevel hands that record to a
 * TDPlanner, which builds the list of scene objects. The planner does no checking of its own, so
 * it counts on what the reader has refused, above all an entrance at the tower's own point.
 * Objects point at one another by slash-separated name paths, so a name given to an object and the
 * path that refers to it must change together.
 */
#include "td_planner.h"

#include <cmath>
#include <string>

#include "scene_json.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/city_effects.h"
#include "scenes/td/arena_layout.h"
#include "scenes/td/td_prefabs.h"
#include "scenes/td/wave_banner_prefab.h"
#include "scenes/td_ui/td_interface_prefab.h"

namespace levelgen {

namespace {

using engine::Vector2;
using engine::Vector3;
namespace city = Scenes::City;
namespace td = Scenes::TowerDefence;
namespace ui = Scenes::TdInterface;

// The camera follows the monster from high above and behind, so that the attackers round the
// tower stay in sight on a tall phone screen.
const Vector3 kCameraOffset{0, 23, -15};
constexpr float kCameraFieldOfView = 60;
// The monster's scale in the level (its Size over its model's) lifts the camera by s + 2 (s - 1).
constexpr float kCameraRise = 6;
// How far the camera's limits stay inside the arena's edges, on all four sides.
constexpr float kCameraMargin = 4;

// These names serve both as object names and as the heads of reference paths, so that the two
// can't drift apart.
constexpr const char* kMonster = "Monster";
constexpr const char* kInterface = "Interface";
constexpr const char* kLevel = "Level";
constexpr const char* kTower = "Tower";
constexpr const char* kTemplates = "Templates";
constexpr const char* kSpawnPoints = "SpawnPoints";
constexpr const char* kWaveBanner = "WaveBanner";

std::string InInterface(const char* path) { return std::string(kInterface) + "/" + path; }

// The attacker kinds and their templates, in the order of the wave table's kinds.
struct Kind {
  // The key used in the table and in the level's template list; `name` is only what the template
  // object is called.
  const char* type;
  const char* name;
  const char* prefab;
};
// IsKind, Templates and Level all walk this list, so a new row is accepted by the reader, gets a
// template and is referred to by the level at once.
const Kind kKinds[] = {{"Swat_M4", "Swat", td::SWAT_PREFAB},
                       {"Tank", "Tank", td::TANK_PREFAB},
                       {"Launchers", "ArmoredTrack", td::ARMORED_TRACK_PREFAB},
                       {"Jeep", "Jeep", td::JEEP_PREFAB}};

// Compares with the table key, case and all: "Swat_M4" is a kind, while "Swat", the template's
// name, is not.
bool IsKind(const std::string& type) {
  for (const Kind& k : kKinds)
    if (type == k.type) return true;
  return false;
}

// Colours of the cars left by the roads and of the kiosks between them (the city's).
const engine::Color kCarBodies[] = {{0.88f, 0.18f, 0.18f}, {0.2f, 0.42f, 0.9f},
                                    {1.0f, 0.8f, 0.12f},   {0.94f, 0.94f, 0.94f},
                                    {0.22f, 0.7f, 0.34f},  {1.0f, 0.5f, 0.12f}};
// Picked by the road's number, not the kiosk's, so a gap left without a kiosk also skips its
// colour.
const engine::Color kKioskWalls[] = {
    {0.97f, 0.96f, 0.93f}, {1.0f, 0.66f, 0.36f}, {0.36f, 0.76f, 0.74f}, {0.98f, 0.5f, 0.5f}};

// An empty prefab leaves the key out altogether, which is how the spawn points become plain
// objects. Keys are written in the order they are added here.
Json Object(const std::string& name, const std::string& prefab, const Vector3& position) {
  Json object = {{"name", name}};
  if (!prefab.empty()) object["prefab"] = prefab;
  object["position"] = Vec(position);
  return object;
}

// Degrees from the +z axis towards +x, hence x as the first argument: (0, 1) gives 0 and (1, 0)
// gives 90. The length of the direction doesn't matter.
float YawOf(const Vector2& direction) {
  return std::atan2(direction.x, direction.y) * engine::math::kRad2Deg;
}

// Holds only a reference to the record, which must outlive the planner.
class TDPlanner {
 public:
  explicit TDPlanner(const TDLevelRecord& record) : record_(record) {}

  Json Plan() const {
    Json objects = Json::array();
    objects.push_back(Camera());
    objects.push_back(Sun());
    objects.push_back(Arena());
    objects.push_back(SpawnPoints());
    // The tower stands at the origin because road directions, the ring and the spawn points' turn
    // are all measured from (0, 0); moving it alone would break them.
    Json tower = Object(kTower, td::TOWER_PREFAB, {0, 0, 0});
    tower["components"] = {{"TD::Tower", {{"_bar", Ref(InInterface(ui::TOWER_HP))}}}};
    objects.push_back(std::move(tower));
    objects.push_back(Monster());
    objects.push_back(Templates());
    objects.push_back({{"name", "Effects"}, {"prefab", city::CITY_EFFECTS_PREFAB}});
    objects.push_back(
        {{"name", "Counters"}, {"components", {{"TD::ProgressCounter", Json::object()}}}});
    objects.push_back({{"name", kInterface}, {"prefab", Scenes::TD_INTERFACE_PREFAB}});
    objects.push_back({{"name", kWaveBanner}, {"prefab", td::WAVE_BANNER_PREFAB}});
    objects.push_back(Level());
    return {{"objects", std::move(objects)}};
  }

 private:
  Json Camera() const {
    // With the default 44 by 44 arena the half is 22, so x runs from -18 to 18, z from -33 to 3
    // and the height from 24 to 30. The z limits carry the camera's offset of -15, since they
    // bound the camera and not the monster.
    const Vector2 half = record_.arena * 0.5f;
    const Vector3 min{-half.x + kCameraMargin, kCameraOffset.y + 1,
                      -half.y + kCameraOffset.z + kCameraMargin};
    const Vector3 max{half.x - kCameraMargin, kCameraOffset.y + 1 + kCameraRise,
                      half.y + kCameraOffset.z - kCameraMargin};
    return FollowingCamera(kMonster, record_.monster, kCameraOffset, kCameraFieldOfView, min, max);
  }

  // A prop by a road, `along` from the tower, `across` to its right (looking out), turned with
  // the road.
  Json Prop(const city::CityPiece& piece, int road, float along, float across,
            const engine::Color* color, int& count) const {
    // A zero vector has no direction to normalise; the reader turns such entrances down.
    const Vector2 d = glm::normalize(record_.entrances[static_cast<std::size_t>(road)]);
    // A quarter turn of the road's direction: looking out along (0, 1), the right is (1, 0). A
    // negative `across` therefore means the left.
    const Vector2 right{d.y, -d.x};
    const Vector2 at = d * along + right * across;
    // Drops the first and the last character of the prefab's string to get a plain base for the
    // object's name.
    std::string base(piece.prefab.substr(1, piece.prefab.size() - 2));
    // The counter belongs to the caller and is raised before use, so numbers start at 1 and run on
    // from road to road, keeping the names apart.
    Json prop =
        Object(base + "_" + std::to_string(++count), std::string(piece.prefab), {at.x, 0, at.y});
    prop["rotation"] = Json::array({0, Round(YawOf(d)), 0});
    // Without a colour the prop gets no component override and keeps what its prefab has.
    if (color) prop["components"] = {{"City::Facade", {{"_color", Rgb(*color)}}}};
    return prop;
  }

  // Along every road outside the ring: a car left on the inner lane where the vehicles come in
  // (a tank flattens it, the others go round), a lamp and a hydrant on one kerb, trees on the
  // other; inside the ring a bench by the plaza; between the roads a kiosk on the lawn.
  Json Props() const {
    Json props = Json::array();
    // Pines and trees share one counter: on the first road the pine takes 1 and the tree beside it
    // takes 2.
    int cars = 0, lamps = 0, hydrants = 0, trees = 0, benches = 0, kiosks = 0;
    const int roads = static_cast<int>(record_.entrances.size());
    const float kerb = td::ArenaLayout::ROAD_WIDTH / 2 + 0.45f;
    for (int r = 0; r < roads; ++r) {
      // Swaps the two kerbs on every other road, so that neighbouring roads don't look alike.
      const float side = r % 2 ? -1.0f : 1.0f;
      // With the default ring of 13 this is 15.6, which puts the car at 15.3, the lamp at 17, the
      // near tree at 18.2, the hydrant at 19.2 and the far tree at 21.
      const float outer = record_.ringRadius + 2.6f;
      props.push_back(Prop(city::CAR, r, outer - 0.3f, side * 0.7f,
                           &kCarBodies[r % std::size(kCarBodies)], cars));
      props.push_back(Prop(city::LAMP, r, outer + 1.4f, -side * kerb, nullptr, lamps));
      props.push_back(Prop(city::HYDRANT, r, outer + 3.6f, -side * kerb, nullptr, hydrants));
      props.push_back(Prop(r % 3 ? city::TREE : city::PINE, r, outer + 2.6f, side * (kerb + 0.3f),
                           nullptr, trees));
      props.push_back(Prop(city::TREE, r, outer + 5.4f, side * (kerb + 0.3f), nullptr, trees));
      props.push_back(
          Prop(city::BENCH, r, record_.ringRadius - 4.2f, side * kerb, nullptr, benches));
    }
    // Kiosks in the middle of the lawns between neighbouring roads, beyond the ring.
    for (int r = 0; r < roads; ++r) {
      const Vector2 a = glm::normalize(record_.entrances[static_cast<std::size_t>(r)]);
      Vector2 best{0};
      // Larger than any angle atan2 can return, so it stands for "no neighbour found yet".
      float bestAngle = 7;
      for (int s = 0; s < roads; ++s) {
        const Vector2 b = glm::normalize(record_.entrances[static_cast<std::size_t>(s)]);
        // Signed angle from road a to road b, between minus and plus pi, positive when turning
        // from +x towards +z.
        float angle = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
        // Leaves out the road itself, roads almost on top of it and those on the other side.
        // Looking one way only means each gap is met once, from the road at its start.
        if (angle <= 0.05f) continue;
        if (angle < bestAngle) bestAngle = angle, best = b;
      }
      // No kiosk where no neighbour was found, or where the gap is under 0.6 radians, about 34
      // degrees. Six evenly spread roads lie 1.05 apart, so each gap gets one.
      if (bestAngle > 6 || bestAngle < 0.6f) continue;
      // The sum of two unit vectors halves the angle between them. With roads along (1, 0) and (0,
      // 1) and a ring of 13, the kiosk lands 17.5 out, near (12.4, 12.4).
      const Vector2 mid = glm::normalize(a + best) * (record_.ringRadius + 4.5f);
      Json kiosk = Object("Kiosk_" + std::to_string(++kiosks), std::string(city::KIOSK.prefab),
                          {mid.x, 0, mid.y});
      // Its hatch towards the tower.
      kiosk["rotation"] = Json::array({0, Round(YawOf(glm::normalize(mid))), 0});
      kiosk["components"] = {
          {"City::Facade", {{"_color", Rgb(kKioskWalls[r % std::size(kKioskWalls)])}}}};
      props.push_back(std::move(kiosk));
    }
    return props;
  }

  Json Arena() const {
    Json entrances = Json::array();
    for (const Vector2& e : record_.entrances) entrances.push_back(Vec(e));
    Json arena = {{"name", "Arena"}, {"prefab", td::ARENA_PREFAB}};
    arena["components"] = {{"TowerDefence::ArenaLayout",
                            {{"_size", Vec(record_.arena)},
                             {"_ringRadius", Round(record_.ringRadius)},
                             {"_entrances", std::move(entrances)}}}};
    // Json::array keeps the single child in a list, since bare braces around name and value pairs
    // would read as an object.
    arena["children"] = Json::array({{{"name", "Props"}, {"children", Props()}}});
    return arena;
  }

  // Each spawn point on its road, facing the tower.
  Json SpawnPoints() const {
    Json points = Json::array();
    for (std::size_t i = 0; i < record_.entrances.size(); ++i) {
      const Vector2 e = record_.entrances[i];
      // Numbered from 1; Level builds the same "Spawn_" names for its references, so both places
      // must count alike.
      Json point = Object("Spawn_" + std::to_string(i + 1), "", {e.x, 0, e.y});
      // The entrance negated points back to the origin: one at (22, 0) gets -90, while the props
      // on that road get 90.
      point["rotation"] = Json::array({0, Round(YawOf(-e)), 0});
      points.push_back(std::move(point));
    }
    return {{"name", kSpawnPoints}, {"children", std::move(points)}};
  }

  // The monster by the tower on the camera's side, facing out, steered by the interface's
  // joystick.
  Json Monster() const {
    // The record's second number is a ground coordinate, so it becomes z and the height stays 0.
    Json monster =
        Object(kMonster, city::MONSTER_PREFAB, {record_.monster.x, 0, record_.monster.y});
    monster["components"] = {
        {"Game::Player::BaseCharacter", {{"_joystick", Ref(InInterface(ui::JOYSTICK))}}}};
    return monster;
  }

  // One sleeping attacker of each kind, which the level copies for its waves.
  static Json Templates() {
    // Needs nothing from the record, only the list of kinds. The names given here are the ones
    // Level refers to.
    Json kinds = Json::array();
    for (const Kind& k : kKinds)
      kinds.push_back({{"name", k.name}, {"prefab", k.prefab}, {"active", false}});
    return {{"name", kTemplates}, {"active", false}, {"children", std::move(kinds)}};
  }

  Json Level() const {
    Json points = Json::array();
    // Keeps the table's order, so entrance i of the table is spawn point i of the level.
    for (std::size_t i = 0; i < record_.entrances.size(); ++i)
      points.push_back(Ref(std::string(kSpawnPoints) + "/Spawn_" + std::to_string(i + 1)));
    // Pairs of table key and template. They go into the field called `_waves`, while the waves
    // themselves go into `_scenarie`.
    Json templates = Json::array();
    for (const Kind& k : kKinds)
      templates.push_back(Json::array({k.type, Ref(std::string(kTemplates) + "/" + k.name)}));
    Json waves = Json::array();
    for (const TDWave& wave : record_.waves) {
      // Each subwave is written by position as kind, delay and count, the same order as in the
      // table.
      Json subWaves = Json::array();
      for (const TDSubWave& s : wave.subWaves)
        subWaves.push_back(Json::array({s.type, s.delay, s.count}));
      waves.push_back(Json::array({wave.icon, 0, std::move(subWaves)}));
    }
    Json level = {{"name", kLevel}};
    // Both components sit on this one object, so the tutorial's `_levelManager` refers back to the
    // object it is on. The game screen is likewise shared by the two.
    level["components"] = {{"TD::LevelManager",
                            {{"_remainingEnemies", Ref(InInterface(ui::ENEMIES))},
                             {"_waveCounter", Ref(InInterface(ui::WAVES))},
                             {"_moneyCounter", Ref(InInterface(ui::COIN_COUNTER))},
                             {"_gameScreen", Ref(InInterface(ui::GAME_SCREEN))},
                             {"_winScreen", Ref(InInterface(ui::WIN_SCREEN))},
                             {"_failScreen", Ref(InInterface(ui::FAIL_SCREEN))},
                             {"_tower", Ref(kTower)},
                             {"_spawnPoints", std::move(points)},
                             {"_waves", std::move(templates)},
                             {"_scenarie", std::move(waves)},
                             {"_newWaveAnimator", Ref(kWaveBanner)}}},
                           {"TowerDefence::TutorialSetUp",
                            {{"_hint", Ref(InInterface(ui::TUTORIAL_HINT))},
                             {"_skipButton", Ref(InInterface(ui::SKIP_BUTTON))},
                             {"_gamePanel", Ref(InInterface(ui::GAME_SCREEN))},
                             {"_levelManager", Ref(kLevel)}}}};
    return level;
  }

  const TDLevelRecord& record_;
};

// ---- reading the table ----

bool ReadVector(const Json& json, const char* key, Vector2& out, std::string& error) {
  auto it = json.find(key);
  // A missing key is no error: `out` keeps the default it came with.
  if (it == json.end()) return true;
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    error = std::string("\"") + key + "\" must be two numbers";
    return false;
  }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

}  // namespace

std::optional<TDLevelRecord> ReadTDTable(std::string_view text, std::string& error) {
  // Exceptions are switched off, so broken text comes back as a discarded value and is reported
  // like any other text that isn't an object.
  const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "needs an object";
    return std::nullopt;
  }
  // Starts from the defaults of the struct, which stand for the arena, ring and monster unless the
  // table gives its own. Entrances and waves have none and must be listed.
  TDLevelRecord record;
  if (!ReadVector(json, "arena", record.arena, error) ||
      !ReadVector(json, "monster", record.monster, error))
    return std::nullopt;
  if (auto ring = json.find("ringRadius"); ring != json.end()) {
    if (!ring->is_number()) {
      error = "\"ringRadius\" must be a number";
      return std::nullopt;
    }
    record.ringRadius = ring->get<float>();
  }
  auto entrances = json.find("entrances");
  if (entrances == json.end() || !entrances->is_array() || entrances->size() < 4) {
    error = "\"entrances\" must list at least four points";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < entrances->size(); ++i) {
    const Json& e = (*entrances)[i];
    // The type tests come first because get would throw on a value of the wrong type. The point
    // (0, 0) is refused since the planner divides by its length.
    if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number() ||
        (e[0].get<float>() == 0 && e[1].get<float>() == 0)) {
      error = "entrances[" + std::to_string(i) + "] must be a point other than the tower's";
      return std::nullopt;
    }
    record.entrances.emplace_back(e[0].get<float>(), e[1].get<float>());
  }
  auto waves = json.find("waves");
  if (waves == json.end() || !waves->is_array() || waves->size() != 3) {
    error = "\"waves\" must list three waves";
    return std::nullopt;
  }
  for (std::size_t w = 0; w < waves->size(); ++w) {
    const Json& wave = (*waves)[w];
    const std::string at = "waves[" + std::to_string(w) + "]";
    // Looking up a key in a value that isn't an object just gives end(), so this may run before
    // the is_object test below.
    auto icon = wave.find("icon");
    auto subWaves = wave.find("subWaves");
    if (!wave.is_object() || icon == wave.end() || !icon->is_string() ||
        !IsKind(icon->get<std::string>()) || subWaves == wave.end() || !subWaves->is_array()) {
      error = at + " needs an attacker kind \"icon\" and a list \"subWaves\"";
      return std::nullopt;
    }
    TDWave parsed{icon->get<std::string>(), {}};
    for (std::size_t s = 0; s < subWaves->size(); ++s) {
      const Json& sub = (*subWaves)[s];
      // The delay may be 0 but the count must be at least 1, and both must be written as integers:
      // 4.0 is refused. Evaluation stops at the first failed test, so no get meets a wrong type.
      if (!sub.is_array() || sub.size() != 3 || !sub[0].is_string() ||
          !IsKind(sub[0].get<std::string>()) || !sub[1].is_number_integer() ||
          !sub[2].is_number_integer() || sub[1].get<int>() < 0 || sub[2].get<int>() < 1) {
        error =
            at + ".subWaves[" + std::to_string(s) + "] must be [kind, seconds before it, how many]";
        return std::nullopt;
      }
      parsed.subWaves.push_back({sub[0].get<std::string>(), sub[1].get<int>(), sub[2].get<int>()});
    }
    record.waves.push_back(std::move(parsed));
  }
  return record;
}

// The temporary planner lives until the end of this expression, and the document it returns holds
// its own data.
Json PlanTDLevel(const TDLevelRecord& record) { return TDPlanner(record).Plan(); }

}  // namespace levelgen
