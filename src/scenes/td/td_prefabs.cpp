#include "scenes/td/td_prefabs.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/tower_defence/bullet.h"
#include "game/tower_defence/enemies/armored_track.h"
#include "game/tower_defence/enemies/enemy_hp_bar.h"
#include "game/tower_defence/enemies/jeep.h"
#include "game/tower_defence/enemies/swat.h"
#include "game/tower_defence/enemies/tank.h"
#include "game/tower_defence/tower.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/world_cache.h"
#include "scenes/city/city_models.h"
#include "scenes/city/city_prefabs.h"
#include "scenes/city/stickmen_prefab.h"
#include "scenes/td/arena_layout.h"
#include "scenes/td/attacker_art.h"
#include "scenes/td/td_models.h"
#include "scenes/td/wave_banner_prefab.h"

namespace Scenes::TowerDefence {

using City::MakeSolid;
using engine::AnimationTrack;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// ---- what each attacker is worth and how hard it hits ----

// A soldier dies of one body blow of the monster the game has by then (its Size about 2), a jeep
// of two, a transport of two and a tank of three; every death of the monster's works on a soldier,
// fire also on a jeep, nothing but a crushing blow on the armoured ones. Their coins make the
// level pay about what a city level does.
struct Toughness {
  float sizeForCrash;
  int moneyDrop;
  bool burns, freezes, stones, dissolves;
};
constexpr Toughness kSoldier{1, 40, true, true, true, true};
constexpr Toughness kJeep{3, 100, true, false, false, false};
constexpr Toughness kTank{6, 200, false, false, false, false};
constexpr Toughness kTrack{4, 120, false, false, false, false};

// Damage of one shot on the tower's 100 hit points.
constexpr float RIFLE_DAMAGE = 0.1f;
constexpr float CANNON_DAMAGE = 1.5f;
// How near each kind comes before it stops to fire (each adds up to a unit either way).
constexpr float SOLDIER_DISTANCE = 9;
constexpr float JEEP_DISTANCE = 10;
constexpr float TANK_DISTANCE = 12;

const Vector3 kJeepSize{0.95f, 0.9f, 1.8f};
const Vector3 kTankSize{1.6f, 1.0f, 2.4f};
const Vector3 kTrackSize{1.15f, 1.1f, 2.6f};

void SetToughness(TD::Enemies::Enemy& enemy, const Toughness& t) {
  engine::SetFields(enemy, {{"_canBeCrashed", true},
                            {"_canBeBurned", t.burns},
                            {"_canBeFrozen", t.freezes},
                            {"_canBeStoned", t.stones},
                            {"_canBeAcided", t.dissolves},
                            {"_sizeForCrash", t.sizeForCrash},
                            {"_moneyDrop", t.moneyDrop}});
}

void ArmGun(engine::ParticleSystem& gun, float damage) {
  engine::SetFields(gun.GetGameObject().AddComponent<TD::Bullet>(), {{"_damage", damage}});
}

// The health bar over an attacker, `height` above its feet: a dark frame round a red fill, on a
// canvas in the world a unit wide.
TD::Enemies::EnemyHpBar& BuildHpBar(engine::Scene& scene, GameObject& root, float height,
                                    float width) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, "HpBar", engine::RenderMode::WorldSpace);
  GameObject& bar = canvas.GetGameObject();
  bar.SetLayerRecursively(engine::Layers::kDefault);
  bar.GetTransform().SetParent(&root.GetTransform(), false);
  bar.GetTransform().SetLocalPosition({0, height, 0});
  bar.GetTransform().SetLocalScale(Vector3(0.01f));
  engine::RectTransform& rect = engine::ui::RectOf(bar);
  rect.SetSizeDelta({width * 100, 16});
  engine::Image& frame =
      engine::ui::CreateImage("Frame", rect, {width * 100, 16}, {0.1f, 0.1f, 0.12f, 1});
  frame.SetRaycastTarget(false);
  engine::Image& fill =
      engine::ui::CreateImage("Fill", rect, {width * 100 - 4, 12}, {0.92f, 0.2f, 0.16f, 1});
  fill.SetRaycastTarget(false);
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetFillAmount(1);
  auto& group = bar.AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0);
  group.SetBlocksRaycasts(false);
  auto& hpBar = bar.AddComponent<TD::Enemies::EnemyHpBar>();
  engine::SetFields(hpBar, {{"_group", group}, {"_fill", fill}});
  return hpBar;
}

// ---- the soldier ----

GameObject& BuildSwat(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(SWAT_PREFAB, parent);
  const SoldierArt art = BuildSoldierArt(root);
  ArmGun(*art.gun, RIFLE_DAMAGE);
  auto& swat = root.AddComponent<TD::Enemies::SWAT>();
  SetToughness(swat, kSoldier);
  std::vector<engine::Handle<GameObject>> flames;
  for (GameObject* f : art.fireIdle) flames.emplace_back(f);
  engine::SetFields(
      swat,
      {{"_hpBar", BuildHpBar(scene, root, 1.25f, 0.7f)},
       {"_animator", *art.animator},
       {"_collider", *art.collider},
       {"_agent", *art.agent},
       {"_ragdoll", std::vector<engine::Handle<engine::Rigidbody>>{*art.ragdoll}},
       {"_ragdollCollider", std::vector<engine::Handle<engine::Collider>>{*art.ragdollCollider}},
       {"_splashParticleName", City::SPLASH_PARTICLE},
       {"_fireMainParticleName", City::FIRE_MAIN_PARTICLE},
       {"_fireIdleParticleName", City::FIRE_IDLE_PARTICLE},
       {"_iceParticleName", City::ICE_PARTICLE},
       {"_stoneParticleName", City::STONE_PARTICLE},
       {"_mesh", *art.body},
       {"_fireMain", *art.body},
       {"_fireIdle", flames},
       {"_weapon", *art.weapon},
       {"_distance", SOLDIER_DISTANCE}});
  return root;
}

// ---- the vehicles ----

GameObject& BuildJeep(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(JEEP_PREFAB, parent);
  const VehicleArt art = BuildVehicleArt(root, JeepModel(), kJeepSize, 3.2f, false);
  std::vector<engine::Handle<engine::Animator>> gunners;
  for (const auto& [name, at] : {std::pair{"GunnerL", Vector3(-0.22f, 0.1f, -0.45f)},
                                 std::pair{"GunnerR", Vector3(0.22f, 0.1f, -0.75f)}}) {
    engine::Animator& gunner = BuildGunner(root.GetTransform(), name, at);
    ArmGun(*gunner.GetGameObject().GetComponentInChildren<engine::ParticleSystem>(), RIFLE_DAMAGE);
    gunners.emplace_back(gunner);
  }
  auto& jeep = root.AddComponent<TD::Enemies::Jeep>();
  SetToughness(jeep, kJeep);
  engine::SetFields(jeep, {{"_hpBar", BuildHpBar(scene, root, 1.5f, 1.0f)},
                           {"_deadModel", *art.wreck},
                           {"_peoples", gunners},
                           {"_agent", *art.agent},
                           {"_distance", JEEP_DISTANCE}});
  return root;
}

GameObject& BuildTank(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(TANK_PREFAB, parent);
  const VehicleArt art = BuildVehicleArt(root, TankHullModel(), kTankSize, 1.6f, true);
  const TurretArt turret = BuildTurret(root.GetTransform());
  ArmGun(*turret.cannon, CANNON_DAMAGE);
  // The wreck keeps its turret, knocked askew.
  GameObject& wreckTurret =
      Art::Anchor(art.wreck->GetTransform(), "Turret", {0.1f, 0.78f, -0.1f}, {-8, 35, 6});
  wreckTurret.AddComponent<engine::MeshFilter>().SetSharedMesh(TankTurretModel());
  wreckTurret.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
      art.wreck->GetComponent<engine::MeshRenderer>()->SharedMaterials());
  auto& tank = root.AddComponent<TD::Enemies::Tank>();
  SetToughness(tank, kTank);
  engine::SetFields(tank, {{"_hpBar", BuildHpBar(scene, root, 1.8f, 1.4f)},
                           {"_deadModel", *art.wreck},
                           {"_tower", *turret.turret},
                           {"_fire", *turret.cannon},
                           {"_agent", *art.agent},
                           {"_distance", TANK_DISTANCE}});
  return root;
}

GameObject& BuildArmoredTrack(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(ARMORED_TRACK_PREFAB, parent);
  // Built asleep, so that no passenger comes alive (and counts as a soldier) before it is put
  // to sleep in the track.
  const bool wasActive = root.ActiveSelf();
  root.SetActive(false);
  const VehicleArt art = BuildVehicleArt(root, ArmoredTrackModel(), kTrackSize, 2.6f, false);
  // The soldiers ride inside, asleep, in a row behind the rear door; the track puts them down
  // where it stops.
  std::vector<engine::Handle<TD::Enemies::Enemy>> passengers;
  for (int i = 0; i < TRACK_PASSENGERS; ++i) {
    GameObject& soldier = BuildSwat(scene, &root.GetTransform());
    soldier.SetName("Passenger_" + std::to_string(i + 1));
    soldier.GetTransform().SetLocalPosition({(i - 1) * 0.45f, 0, -1.7f - 0.2f * (i % 2)});
    soldier.SetActive(false);
    passengers.emplace_back(soldier.GetComponent<TD::Enemies::SWAT>());
  }
  auto& track = root.AddComponent<TD::Enemies::ArmoredTrack>();
  SetToughness(track, kTrack);
  engine::SetFields(track, {{"_hpBar", BuildHpBar(scene, root, 1.7f, 1.2f)},
                            {"_deadModel", *art.wreck},
                            {"_objectsForUnpack", passengers},
                            {"_agent", *art.agent}});
  root.SetActive(wasActive);
  return root;
}

// ---- the tower ----

// The pieces that fall, bottom to top, each a storey of the tower standing on the last.
struct Storey {
  TowerPiece piece;
  const char* name;
  float bottom;  // of the piece, above the tower's foot
  Vector3 size;  // of its collider
  float mass;
};
constexpr float kPlinthTop = 0.6f;
const Storey kStoreys[] = {
    {TowerPiece::Lower, "Lower", kPlinthTop, {2.6f, 1.8f, 2.6f}, 40},
    {TowerPiece::Upper, "Upper", kPlinthTop + 1.8f, {2.35f, 1.8f, 2.35f}, 30},
    {TowerPiece::Crown, "Crown", kPlinthTop + 3.6f, {3.0f, 0.66f, 3.0f}, 15},
    {TowerPiece::Roof, "Roof", kPlinthTop + 4.26f, {2.4f, 1.4f, 2.4f}, 8},
};
constexpr float kTowerHeight = kPlinthTop + 4.26f + 2.4f;

struct TowerControllers {};

// A tremble of every piece's model (the pieces' bodies stay where physics has them), `degrees`
// either way, over `length` seconds; `path` leads from the animated object to the pieces.
void Tremble(engine::AnimatorState& state, const std::string& path, float degrees, float length) {
  for (const Storey& storey : kStoreys) {
    const float d = degrees * (storey.bottom / kTowerHeight + 0.5f);
    state.AddTrack(
        AnimationTrack::EulerAngles(
            Art::Through({{0, 0}, {length * 0.25f, d}, {length * 0.6f, -d * 0.6f}, {length, 0}}),
            Art::Through({{0, 0}}),
            Art::Through({{0, 0},
                          {length * 0.15f, -d},
                          {length * 0.45f, d},
                          {length * 0.75f, -d * 0.5f},
                          {length, 0}}))
            .At(path + storey.name + "/Model"));
  }
}

// "Damage" shakes the tower for a moment, again at every hit.
std::shared_ptr<const engine::AnimatorController> DamageController() {
  return Art::Once<TowerControllers>(std::string("Damage"), [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(TD::Tower::DAMAGE_TRIGGER);
    c->AddState("Standing", 1, true);
    Tremble(c->AddState("Shake", 0.24f), "Body/", 2, 0.24f);
    c->AddTransition("Standing", "Shake").IfTrigger(TD::Tower::DAMAGE_TRIGGER);
    c->AddTransition("Shake", "Shake")
        .IfTrigger(TD::Tower::DAMAGE_TRIGGER)
        .CanTransitionToSelf(true);
    c->AddTransition("Shake", "Standing").AtExitTime();
    return c;
  });
}

// The fall, played by the body once the tower is enabled to fall: it trembles hard, then lets its
// pieces go (the tower's EnableDestroyedParts) and throws them off each other, the higher the
// harder, away from the camera's side so that the player sees them come down.
std::shared_ptr<const engine::AnimatorController> FallController() {
  return Art::Once<TowerControllers>(std::string("Fall"), [] {
    constexpr float kRelease = 0.7f;
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState& fall = c->AddState("Fall", kRelease + 0.1f);
    Tremble(fall, "", 5, kRelease);
    fall.AddCue(kRelease, "Release", [](GameObject& body, const engine::AnimationCue&) {
      engine::Transform* root = body.GetTransform().Parent();
      auto* tower = root ? root->GetGameObject().GetComponent<TD::Tower>() : nullptr;
      if (!tower) return;
      tower->EnableDestroyedParts();
      float push = 1;
      for (engine::Transform* piece : body.GetTransform().Children()) {
        auto* part = piece->GetGameObject().GetComponent<engine::Rigidbody>();
        if (!part) continue;
        part->AddForce({0.6f * push, 0.8f, 1.2f * push}, engine::ForceMode::VelocityChange);
        part->AddTorque({1.4f * push, 0, -0.8f * push}, engine::ForceMode::VelocityChange);
        push += 0.8f;
      }
    });
    return c;
  });
}

GameObject& BuildTower(engine::Scene& scene, engine::Transform* parent) {
  GameObject& root = scene.CreateObject(TOWER_PREFAB, parent);
  // The volume the attackers' shots hit: a trigger round the whole tower, on a layer of its own,
  // so that nothing else stops on it and its falling pieces fall through it.
  if (const int layer = engine::Layers::Define(TOWER_LAYER); layer >= 0) root.SetLayer(layer);
  auto& target = root.AddComponent<engine::BoxCollider>();
  target.SetIsTrigger(true);
  target.SetSize({3.2f, kTowerHeight, 3.2f});
  target.SetCenter({0, kTowerHeight / 2, 0});

  GameObject& base = Art::Anchor(root.GetTransform(), "Base");
  base.SetLayer(engine::Layers::kDefault);
  base.AddComponent<engine::MeshFilter>().SetSharedMesh(TowerPieceModel(TowerPiece::Base));
  base.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
      {Art::Flat(Color::White()), Art::Flat(Color::White())});
  auto& plinth = base.AddComponent<engine::BoxCollider>();
  plinth.SetSize({4, kPlinthTop, 4});
  plinth.SetCenter({0, kPlinthTop / 2, 0});

  // Each piece a body of its own, every axis frozen until the fall; its model a child, so that
  // the shakes move what is drawn and never the bodies.
  GameObject& body = Art::Anchor(root.GetTransform(), "Body");
  body.SetLayer(engine::Layers::kDefault);
  std::vector<engine::Handle<engine::Rigidbody>> parts;
  for (const Storey& storey : kStoreys) {
    GameObject& piece = Art::Anchor(body.GetTransform(), storey.name, {0, storey.bottom, 0});
    GameObject& model = Art::Anchor(piece.GetTransform(), "Model");
    model.AddComponent<engine::MeshFilter>().SetSharedMesh(TowerPieceModel(storey.piece));
    model.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
        {Art::Flat(Color::White()), Art::Flat(Color::White())});
    auto& pieceBody = piece.AddComponent<engine::Rigidbody>();
    pieceBody.SetMass(storey.mass);
    pieceBody.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    auto& collider = piece.AddComponent<engine::BoxCollider>();
    collider.SetSize(storey.size);
    collider.SetCenter({0, storey.size.y / 2, 0});
    parts.emplace_back(pieceBody);
  }
  auto& fall = body.AddComponent<engine::Animator>(FallController());
  fall.SetEnabled(false);
  auto& damage = root.AddComponent<engine::Animator>(DamageController());
  engine::SetFields(root.AddComponent<TD::Tower>(),
                    {{"_damage", damage}, {"_destroy", fall}, {"_parts", parts}});
  return root;
}

// ---- the arena ----

GameObject& Drawn(engine::Scene& scene, engine::Transform* parent, const char* name,
                  engine::MeshPtr mesh) {
  GameObject& object = scene.CreateObject(name, parent);
  object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Art::Flat(Color::White()));
  return object;
}

GameObject& BuildArena(engine::Scene& scene, engine::Transform* parent) {
  GameObject& arena = scene.CreateObject(ARENA_PREFAB, parent);
  engine::Transform* root = &arena.GetTransform();
  GameObject& ground = Drawn(scene, root, "Ground", City::GroundModel());
  // The walkable top a little over the drawn ground, as in the city, so that the roads drawn on
  // it are under the attackers' feet.
  ground.AddComponent<engine::BoxCollider>().SetCenter({0, -0.47f, 0});
  GameObject& backdrop = Drawn(scene, root, "Backdrop", City::BackdropModel());
  GameObject& roads = Drawn(scene, root, "Roads", nullptr);
  GameObject& border = scene.CreateObject("Border", root);
  std::array<engine::Handle<GameObject>, 4> hedges;
  const char* sides[] = {"North", "South", "East", "West"};
  for (int i = 0; i < 4; ++i) {
    GameObject& hedge = Drawn(scene, &border.GetTransform(), sides[i], City::HedgeModel());
    MakeSolid(hedge, {1, 2.5f, 1}, {0, 1.25f, 0});
    hedges[static_cast<std::size_t>(i)] = hedge;
  }
  auto& layout = arena.AddComponent<ArenaLayout>();
  engine::SetFields(
      layout,
      {{"_ground", ground}, {"_backdrop", backdrop}, {"_roads", roads}, {"_border", hedges}});
  layout.Fit();
  // Added last: the surface bakes when the arena comes alive. Vehicles are broader than the
  // city's stickmen, and the arena is open: a coarser mesh, kept clear of the hedges by a
  // vehicle's half width.
  engine::NavMeshBuildSettings& s = arena.AddComponent<engine::NavMeshSurface>().Settings();
  s.agentRadius = 0.3f;
  s.agentHeight = 1.0f;
  s.agentClimb = 0.15f;
  s.cellSize = 0.2f;
  s.cellHeight = 0.05f;
  s.tileSize = 48;
  s.maxAgents = 256;
  return arena;
}

}  // namespace

void RegisterTDPrefabs(engine::Resources& resources) {
  resources.RegisterPrefab(ARENA_PREFAB, BuildArena);
  resources.RegisterPrefab(TOWER_PREFAB, BuildTower);
  resources.RegisterPrefab(SWAT_PREFAB, BuildSwat);
  resources.RegisterPrefab(JEEP_PREFAB, BuildJeep);
  resources.RegisterPrefab(TANK_PREFAB, BuildTank);
  resources.RegisterPrefab(ARMORED_TRACK_PREFAB, BuildArmoredTrack);
  resources.RegisterPrefab(WAVE_BANNER_PREFAB, BuildWaveBanner);
}

}  // namespace Scenes::TowerDefence
