#pragma once
// The drawn and moving parts of the tower-defence attackers: models, animators, bodies, agents,
// guns and wrecks, without the attackers' behaviour (the prefabs add that and hand it these
// parts). Every attacker is tagged "Enemy", faces +z and is driven by its agent on the walkable
// area; its shots are particles of an emitter tagged "Bullet" that fly straight, collide with the
// tower's layer only and end where they hit.

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Scenes::TowerDefence {

inline constexpr const char* ENEMY_TAG = "Enemy";
inline constexpr const char* BULLET_TAG = "Bullet";
// The layer the tower's target volume is on: the only thing the attackers' shots hit.
inline constexpr const char* TOWER_LAYER = "TDTower";
// The animator parameters the attackers' behaviour sets.
inline constexpr const char* IS_RUN = "IsRun";
inline constexpr const char* IS_IDLE = "IsIdle";

// How a gun fires: shots a second while it fires, their speed, reach and look.
struct GunLook {
  float rate;
  float speed;
  float range;
  float size;
  engine::Color color;
};
inline constexpr GunLook RIFLE{2.5f, 18, 16, 0.22f, {1.0f, 0.85f, 0.3f, 1}};
inline constexpr GunLook CANNON{0.7f, 14, 16, 0.55f, {1.0f, 0.5f, 0.12f, 1}};

// A gun's muzzle under `parent`: an emitter of shots tagged "Bullet", shooting along +z. It plays
// from when it comes alive; a rifle fires while its animator's "Firing" is above 0, a cannon while
// it is played.
engine::ParticleSystem& BuildGun(engine::Transform& parent, const engine::Vector3& position,
                                 const GunLook& look, bool firesWhilePlayed);

struct SoldierArt {
  engine::Animator* animator;
  engine::CapsuleCollider* collider;
  engine::NavMeshAgent* agent;
  engine::Rigidbody* ragdoll;
  engine::CapsuleCollider* ragdollCollider;
  engine::GameObject* body;  // the trunk, its renderer the one whose colour changes
  engine::Rigidbody* weapon;
  engine::ParticleSystem* gun;
  std::vector<engine::GameObject*> fireIdle;  // where flames burn on a burning soldier
};
// A SWAT soldier with a rifle: "IsRun" switches between running with the rifle held high and
// standing to shoot, the rifle at the shoulder, kicking at every shot.
SoldierArt BuildSoldierArt(engine::GameObject& root);

struct VehicleArt {
  engine::Rigidbody* body;
  engine::NavMeshAgent* agent;
  engine::GameObject* wreck;  // asleep until the vehicle is destroyed
};
// A vehicle: its model, a body and a box collider round it, an agent of its width and a charred,
// crumpled wreck. `dynamic` makes the body one that the agent moves with all its axes frozen, so
// that what it drives into feels it (a tank flattens the props in its way).
VehicleArt BuildVehicleArt(engine::GameObject& root, engine::MeshPtr model,
                           const engine::Vector3& size, float speed, bool dynamic);

// A gunner standing in a vehicle at `position`: "IsIdle" holds the rifle up while the vehicle
// drives, cleared it shoots.
engine::Animator& BuildGunner(engine::Transform& vehicle, const char* name,
                              const engine::Vector3& position);

// The tank's turret on its hull, with the cannon's muzzle at the end of its gun.
struct TurretArt {
  engine::GameObject* turret;
  engine::ParticleSystem* cannon;
};
TurretArt BuildTurret(engine::Transform& hull);

}  // namespace Scenes::TowerDefence
