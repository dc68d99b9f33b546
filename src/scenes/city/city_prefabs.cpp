#include "scenes/city/city_prefabs.h"

#include <array>
#include <string>

#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "game/city/destructibles/destroyable_object.h"
#include "game/city/destructibles/mesh_destroyer.h"
#include "scenes/city/city_art.h"
#include "scenes/city/city_effects.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_models.h"
#include "scenes/city/city_places.h"
#include "scenes/city/facade.h"
#include "scenes/city/stickmen_prefab.h"
#include "scenes/city/swat_prefab.h"

namespace Scenes::City {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The first colour of each painted piece's palette: what it wears until the file says otherwise.
const Color kDefaultWalls{0.96f, 0.9f, 0.74f};
const Color kDefaultBody{0.85f, 0.2f, 0.2f};
// A crashed building breaks into 2^3 pieces, thrown apart from where it stood.
constexpr int CRASHED_BUILDING_CASCADES = 3;
constexpr float CRASHED_BUILDING_EXPLODE_FORCE = 15000;

GameObject& Drawn(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                  engine::MeshPtr mesh, std::vector<engine::MaterialPtr> materials) {
  GameObject& object = scene.CreateObject(name, parent);
  if (parent) object.SetLayer(parent->GetGameObject().Layer());
  object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
  return object;
}

// A charred look for whatever fire has reached: every part the same soot colour.
const Color kCharred{0.16f, 0.14f, 0.13f};

// The versions a piece leaves behind, children kept asleep until the piece goes. A building
// crashes into pieces that fly apart and fade; a car is crushed flat; a prop is knocked over,
// lying across where it stood. Fire leaves the same shape charred black.
GameObject& BuildCrashed(engine::Scene& scene, GameObject& piece, const CityPiece& data,
                         engine::MeshPtr mesh, std::vector<engine::MaterialPtr> materials) {
  GameObject& crashed = Drawn(scene, &piece.GetTransform(), "Crashed", mesh, std::move(materials));
  crashed.SetActive(false);
  engine::Transform& t = crashed.GetTransform();
  switch (data.kind) {
    case PieceKind::Building:
      engine::SetFields(crashed.AddComponent<Game::DestroyableObjects::MeshDestroyer>(),
                        {{"CutCascades", CRASHED_BUILDING_CASCADES},
                         {"ExplodeForce", CRASHED_BUILDING_EXPLODE_FORCE}});
      break;
    case PieceKind::Vehicle:
      t.SetLocalScale({1.08f, 0.35f, 1.04f});
      break;
    case PieceKind::Prop:
      // Over on its side about its foot, a little sunk so that it rests on the ground.
      t.SetLocalEulerAngles({84, 0, 0});
      t.SetLocalPosition({0, data.solidDepth / 2, 0});
      break;
  }
  return crashed;
}

GameObject& BuildBurned(engine::Scene& scene, GameObject& piece, engine::MeshPtr mesh) {
  GameObject& burned = Drawn(scene, &piece.GetTransform(), "Burned", std::move(mesh),
                             {Flat(kCharred), Flat(kCharred)});
  burned.SetActive(false);
  return burned;
}

GameObject& BuildPiece(engine::Scene& scene, engine::Transform* parent, const CityPiece& piece) {
  const bool painted = piece.kind != PieceKind::Prop;
  const Color paint = piece.kind == PieceKind::Vehicle ? kDefaultBody : kDefaultWalls;
  const engine::MeshPtr model = PieceModel(piece);
  const std::vector<engine::MaterialPtr> materials{Flat(paint), Flat(Color::White())};
  GameObject& object = Drawn(scene, parent, std::string(piece.prefab), model, materials);
  object.SetTag(Game::DestroyableObjects::DestroyableObject::TAG);
  MakeSolid(object, {piece.solidWidth, piece.height, piece.solidDepth}, {0, piece.height / 2, 0});
  // The destructible set-up: a kinematic body without gravity, moved only by the level.
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  auto& destroyable = object.AddComponent<Game::DestroyableObjects::DestroyableObject>();
  engine::SetFields(destroyable,
                    {{"_moneyPrize", piece.moneyPrize},
                     {"_moneyDropRate", piece.moneyDropRate},
                     {"_isPercentElement", piece.isPercentElement},
                     {"_isCrashableObject", true},
                     {"_sizeForCrash", piece.sizeForCrash},
                     {"_crashedObject", BuildCrashed(scene, object, piece, model, materials)},
                     {"_isBurningObject", piece.isBurningObject}});
  if (piece.isBurningObject)
    engine::SetFields(destroyable, {{"_burnedObject", BuildBurned(scene, object, model)}});
  if (painted) object.AddComponent<Facade>().SetColor(paint);
  return object;
}

GameObject& BuildLot(engine::Scene& scene, engine::Transform* parent, const char* prefab) {
  return Drawn(scene, parent, prefab, LotModel(prefab), {Flat(Color::White())});
}

// Stickmen are small: a thin agent that fits between parked cars and round lamp posts, on a mesh
// fine enough to keep the gaps between houses open.
void SetUpNavigation(engine::NavMeshSurface& surface) {
  engine::NavMeshBuildSettings& s = surface.Settings();
  s.agentRadius = 0.15f;
  s.agentHeight = 0.8f;
  s.agentClimb = 0.15f;
  s.cellSize = 0.15f;
  s.cellHeight = 0.05f;
  s.tileSize = 48;
  // Room for every stickman, gold stickman and SWAT unit of the densest level, with a margin.
  s.maxAgents = 2048;
}

GameObject& BuildCity(engine::Scene& scene, engine::Transform* parent) {
  GameObject& city = scene.CreateObject(CITY_PREFAB, parent);
  engine::Transform* root = &city.GetTransform();
  std::array<engine::Handle<GameObject>, 4> hedges;

  GameObject& ground = Drawn(scene, root, "Ground", GroundModel(), {Flat(Color::White())});
  // The walkable top sits at pavement height, so that stickmen stand on the kerbs rather than in
  // them; the asphalt is drawn a little lower.
  auto& collider = ground.AddComponent<engine::BoxCollider>();
  collider.SetCenter({0, -0.47f, 0});
  GameObject& backdrop = Drawn(scene, root, "Backdrop", BackdropModel(), {Flat(Color::White())});
  GameObject& streets = Drawn(scene, root, "Streets", nullptr, {Flat(Color::White())});
  GameObject& border = scene.CreateObject("Border", root);
  const char* sides[] = {"North", "South", "East", "West"};
  for (int i = 0; i < 4; ++i) {
    GameObject& hedge =
        Drawn(scene, &border.GetTransform(), sides[i], HedgeModel(), {Flat(Color::White())});
    // Taller than it looks, so that nothing is pushed over it.
    MakeSolid(hedge, {1, 2.5f, 1}, {0, 1.25f, 0});
    hedges[static_cast<std::size_t>(i)] = hedge;
  }

  auto& layout = city.AddComponent<CityLayout>();
  engine::SetFields(
      layout,
      {{"_ground", ground}, {"_backdrop", backdrop}, {"_streets", streets}, {"_border", hedges}});
  layout.Fit();
  // Added last: the surface bakes when the city comes alive, from everything built under it.
  SetUpNavigation(city.AddComponent<engine::NavMeshSurface>());
  return city;
}

GameObject& BuildMonsterStart(engine::Scene& scene, engine::Transform* parent) {
  GameObject& start = scene.CreateObject(MONSTER_START_PREFAB, parent);
  start.AddComponent<MonsterStart>();
  // A summoning ring on the street: where the monster will stand.
  Art::Part(start.GetTransform(), "Ring", Shape::Cylinder, Light({0.62f, 0.32f, 1.0f, 0.55f}),
            {0, 0.02f, 0}, {1.6f, 0.01f, 1.6f});
  Art::Part(start.GetTransform(), "Core", Shape::Cylinder, Light({0.85f, 0.6f, 1.0f, 0.4f}),
            {0, 0.025f, 0}, {0.9f, 0.01f, 0.9f});
  return start;
}

template <class Place>
GameObject& BuildPlace(engine::Scene& scene, engine::Transform* parent, const char* prefab,
                       const char* tag) {
  GameObject& place = scene.CreateObject(prefab, parent);
  if (tag) place.SetTag(tag);
  place.AddComponent<Place>();
  return place;
}

// The pick-up the monster walks into: the touched child carries the booster's tag and a trigger;
// its parent is what shrinks away.
GameObject& BuildBooster(engine::Scene& scene, engine::Transform* parent, bool grow) {
  GameObject& booster =
      scene.CreateObject(grow ? GROW_BOOSTER_PREFAB : SPEED_BOOSTER_PREFAB, parent);
  GameObject& pickup =
      Drawn(scene, &booster.GetTransform(), "Pickup", BoosterModel(grow), {Flat(Color::White())});
  pickup.SetTag(grow ? GROW_BOOSTER_TAG : SPEED_BOOSTER_TAG);
  auto& trigger = pickup.AddComponent<engine::SphereCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetRadius(0.45f);
  trigger.SetCenter({0, 0.45f, 0});
  return booster;
}

}  // namespace

void MakeSolid(GameObject& object, const Vector3& size, const Vector3& center) {
  auto& collider = object.AddComponent<engine::BoxCollider>();
  collider.SetSize(size);
  collider.SetCenter(center);
  object.AddComponent<engine::NavMeshModifier>().SetArea(engine::NavMesh::kNotWalkable);
}

void RegisterCityPrefabs(engine::Resources& resources) {
  for (const CityPiece* piece : CITY_PIECES)
    resources.RegisterPrefab(
        std::string(piece->prefab),
        [piece](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
          return BuildPiece(scene, parent, *piece);
        });
  for (const char* lot : {PARK_PREFAB, SQUARE_PREFAB, YARD_PREFAB, PARKING_PREFAB})
    resources.RegisterPrefab(lot,
                             [lot](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
                               return BuildLot(scene, parent, lot);
                             });
  resources.RegisterPrefab(CITY_PREFAB, BuildCity);
  resources.RegisterPrefab(MONSTER_START_PREFAB, BuildMonsterStart);
  resources.RegisterPrefab(CROWD_PLACE_PREFAB,
                           [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
                             // Built asleep, so that the place wakes with its group there to take
                             // its numbers.
                             GameObject& place = scene.CreateObject(CROWD_PLACE_PREFAB, parent);
                             place.SetActive(false);
                             place.SetTag(CROWD_TAG);
                             place.AddComponent<CrowdPlace>();
                             BuildCrowd(place);
                             place.SetActive(true);
                             return place;
                           });
  resources.RegisterPrefab(STICKMEN_PREFAB, BuildStickmen);
  resources.RegisterPrefab(GOLD_STICKMEN_PREFAB, BuildGoldStickmen);
  resources.RegisterPrefab(CITY_EFFECTS_PREFAB, BuildCityEffects);
  resources.RegisterPrefab(
      GOLD_SPAWN_PLACE_PREFAB, [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
        GameObject& place =
            BuildPlace<GoldSpawnPlace>(scene, parent, GOLD_SPAWN_PLACE_PREFAB, GOLD_SPAWN_TAG);
        BuildGoldSpawn(place);
        return place;
      });
  resources.RegisterPrefab(SWAT_SPAWNER_PLACE_PREFAB, BuildSWATSpawner);
  resources.RegisterPrefab(SWAT_STICKMEN_PREFAB, BuildSWATStickmen);
  resources.RegisterPrefab(GROW_BOOSTER_PREFAB,
                           [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
                             return BuildBooster(scene, parent, true);
                           });
  resources.RegisterPrefab(SPEED_BOOSTER_PREFAB,
                           [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
                             return BuildBooster(scene, parent, false);
                           });
}

}  // namespace Scenes::City
