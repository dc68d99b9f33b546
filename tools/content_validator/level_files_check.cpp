/*
 * Checks a built city scene in two passes: first what stands on the ground and how many gold
 * spawns there are, then points probed on a navigation mesh baked on the spot. LevelChecker does
 * this for one CityLayout, walking the whole scene and adding a line to the shared Report for each
 * fault. Bake has to succeed before OnMesh may be called, because it fills in navigation_. Ground
 * positions are Vector2 values whose y holds the world's z.
 */
#include "level_files_check.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "game/city/destructibles/destroyable_object.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_places.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Scenes::City::GroundRect;

// How far a spot may lie from the mesh and still count as on it (the mesh keeps a stickman's
// radius off every wall, and its edges are drawn in cells).
constexpr float kOnMesh = 0.2f;
// A gold stickman is made at the mesh point nearest its spawn point, looked for this far.
constexpr float kGoldSearch = 2.0f;
constexpr float kStartOnMesh = 0.5f;

// Walks up the parents and puts each name in front, so the outermost object comes first, as in
// "City/Props/Lamp_3".
std::string PathOf(const GameObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

// Rounds to two decimals, and %g then drops trailing zeros: 2.0 prints as "2" and 3.14159 as
// "3.14".
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(v * 100.0f) / 100.0f);
  return text;
}

std::string Point(const Vector2& p) { return "(" + Number(p.x) + ", " + Number(p.y) + ")"; }

class LevelChecker {
 public:
  // Scene, layout and report are kept by reference and must outlive the checker; the file name is
  // its own copy.
  LevelChecker(engine::Scene& scene, const Scenes::City::CityLayout& layout, std::string file,
               Report& report)
      : scene_(scene), layout_(layout), file_(std::move(file)), report_(report) {}

  // The mesh checks run only after a successful bake; without one navigation_ may be null and no
  // point could be judged.
  void Run() {
    CheckStanding();
    CheckGoldCount();
    if (Bake()) CheckOnMesh();
  }

 private:
  void Error(const GameObject* object, const std::string& message) {
    report_.errors.push_back(file_ + ": " + (object ? PathOf(*object) + ": " : "") + message);
  }

  // Every building, prop, pick-up and place stands inside the border.
  void CheckStanding() {
    const GroundRect city = layout_.Bounds();
    // The slack of 0.01 keeps an object flush with the border from failing through float rounding.
    const GroundRect allowed = city.Grown(0.01f);
    const std::string within = "the city is x " + Number(city.min.x) + " .. " + Number(city.max.x) +
                               ", z " + Number(city.min.y) + " .. " + Number(city.max.y);
    for (GameObject* root : scene_.RootObjects())
      Walk(*root, [&](GameObject& object) {
        // An object that does not count as standing is passed over, but Walk still goes on to its
        // children.
        if (!Stands(object)) return;
        const GroundRect footprint = FootprintOf(object);
        if (allowed.Contains(footprint)) return;
        Error(&object, "stands outside the walkable city (x " + Number(footprint.min.x) + " .. " +
                           Number(footprint.max.x) + ", z " + Number(footprint.min.y) + " .. " +
                           Number(footprint.max.y) + "; " + within + ")");
      });
  }

  static bool Stands(const GameObject& object) {
    const std::string& tag = object.Tag();
    return object.GetComponent<Game::DestroyableObjects::DestroyableObject>() ||
           tag.find("Booster") != std::string::npos ||
           object.GetComponent<Scenes::City::CrowdPlace>() ||
           object.GetComponent<Scenes::City::GoldSpawnPlace>() ||
           object.GetComponent<Scenes::City::MonsterStart>();
  }

  // What it covers on the ground: its colliders (and those of its children), or its position; a
  // crowd also its spawn area.
  static GroundRect FootprintOf(GameObject& object) {
    const Vector3 p = object.GetTransform().Position();
    // Starts as a zero-size rectangle at the position, so an object without colliders is still
    // tested as a point. From (2, 3), a collider reaching from x 1 to 4 widens it to x 1 .. 4.
    GroundRect rect{{p.x, p.z}, {p.x, p.z}};
    auto cover = [&rect](const GroundRect& r) {
      rect.min = glm::min(rect.min, r.min);
      rect.max = glm::max(rect.max, r.max);
    };
    Walk(object, [&](GameObject& part) {
      for (engine::Collider* collider : part.GetComponents<engine::Collider>()) {
        const engine::Bounds b = collider->GetBounds();
        cover({{b.Min().x, b.Min().z}, {b.Max().x, b.Max().z}});
      }
    });
    if (auto* crowd = object.GetComponent<Scenes::City::CrowdPlace>()) cover(crowd->SpawnRect());
    return rect;
  }

  template <class Visit>
  static void Walk(GameObject& object, Visit&& visit) {
    visit(object);
    for (engine::Transform* child : object.GetTransform().Children())
      Walk(child->GetGameObject(), visit);
  }

  // The level keeps `_goldStickmensCount` of its gold spawn points.
  void CheckGoldCount() {
    const auto points = scene_.FindObjectsOfType<Scenes::City::GoldSpawnPlace>(true);
    // Equal numbers pass: 5 wanted of 5 points is fine, 6 is an error.
    const int wanted = layout_.GoldStickmensCount();
    if (wanted > static_cast<int>(points.size()))
      Error(&layout_.GetGameObject(), "_goldStickmensCount " + std::to_string(wanted) +
                                          " is more than the level's " +
                                          std::to_string(points.size()) + " gold spawn points");
  }

  // The mesh the level bakes when it comes alive, baked here from the same objects.
  bool Bake() {
    auto* surface = layout_.GetComponent<engine::NavMeshSurface>();
    navigation_ = scene_.GetWorld().Get<engine::NavigationWorld>();
    // A missing surface, a world without navigation and a failed build all end in this one error,
    // and Run then skips the points instead of reporting each of them.
    if (!surface || !navigation_ || !surface->BuildNavMesh()) {
      Error(&layout_.GetGameObject(), "the city bakes no navigation mesh");
      return false;
    }
    return true;
  }

  // The nearest walkable point of the mesh lies within `tolerance` of p (across the ground).
  bool OnMesh(const Vector2& p, float tolerance) const {
    engine::NavMeshHit hit;
    const int walkable = 1 << engine::NavMesh::kWalkable;
    // The search reaches 1 beyond the tolerance, which leaves room for a mesh that does not lie at
    // y 0. The next line judges across the ground alone, so with a tolerance of 0.2 a hit 0.5 away
    // sideways is refused.
    if (!navigation_->SamplePosition({p.x, 0, p.y}, hit, tolerance + 1.0f, walkable)) return false;
    return glm::length(Vector2(hit.position.x, hit.position.z) - p) <= tolerance;
  }

  void CheckOnMesh() {
    for (auto* crowd : scene_.FindObjectsOfType<Scenes::City::CrowdPlace>(true)) {
      const GroundRect area = crowd->SpawnRect();
      // The corners, the middles of the sides and the centre.
      for (int i = 0; i < 9; ++i) {
        // i % 3 picks the column and i / 3 the row: i = 5 gives column 2, row 1, the middle of the
        // side at the largest x.
        const Vector2 p{area.min.x + (area.max.x - area.min.x) * 0.5f * static_cast<float>(i % 3),
                        area.min.y + (area.max.y - area.min.y) * 0.5f * static_cast<float>(i / 3)};
        if (OnMesh(p, kOnMesh)) continue;
        Error(&crowd->GetGameObject(), "its spawn area " + Number(area.Size().x) + " x " +
                                           Number(area.Size().y) +
                                           " leaves the navigation mesh at " + Point(p));
        // One point off the mesh is enough, so a crowd gets at most one error.
        break;
      }
    }
    for (auto* gold : scene_.FindObjectsOfType<Scenes::City::GoldSpawnPlace>(true)) {
      const Vector3 p = gold->GetTransform().Position();
      if (!OnMesh({p.x, p.z}, kGoldSearch))
        Error(&gold->GetGameObject(),
              "lies farther than " + Number(kGoldSearch) + " from the navigation mesh");
    }
    for (auto* start : scene_.FindObjectsOfType<Scenes::City::MonsterStart>(true)) {
      const Vector3 p = start->GetTransform().Position();
      if (!OnMesh({p.x, p.z}, kStartOnMesh))
        Error(&start->GetGameObject(), "is not on the navigation mesh");
    }
  }

  engine::Scene& scene_;
  const Scenes::City::CityLayout& layout_;
  std::string file_;
  Report& report_;
  // Null until Bake looks it up in the scene's world; not owned here.
  engine::NavigationWorld* navigation_ = nullptr;
};

}  // namespace

// A scene with several layouts is checked once for each, and each time all of the scene's objects
// are measured against that layout's bounds.
void CheckLevelFile(engine::Scene& scene, const std::string& file, Report& report) {
  for (auto* layout : scene.FindObjectsOfType<Scenes::City::CityLayout>(true))
    LevelChecker(scene, *layout, file, report).Run();
}

}  // namespace content
