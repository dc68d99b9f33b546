#pragma once
// The tower-defence level's models, each merged into one mesh (see City::ModelBuilder) and made
// once per world: the attackers face +z, the way their agents drive them, and stand on their
// origin; sizes are in the city's units, where a SWAT officer is one unit tall.
//
// A model's sub-mesh 0 is painted by its object's first material and sub-mesh 1 keeps its own
// colours, as in the city kit, so one mesh serves a vehicle and its charred wreck.

#include "engine/core/mesh.h"

namespace Scenes::TowerDefence {

// The soldier: a SWAT officer of the city's kind who carries a rifle instead of a riot shield.
enum class SoldierPiece { Trunk, Leg, Arm, Rifle };
engine::MeshPtr SoldierModel(SoldierPiece piece);
// A gunner standing in a vehicle: the soldier's trunk from the hips up, the legs hidden.
engine::MeshPtr GunnerModel();

// An open army jeep with a roll bar, room for two gunners in the back.
engine::MeshPtr JeepModel();
// A tank's hull on its tracks; the turret is a child that turns (its origin on the turret ring,
// the gun along +z).
engine::MeshPtr TankHullModel();
engine::MeshPtr TankTurretModel();
// An eight-wheeled armoured transport with a rear door and a small gun on its roof.
engine::MeshPtr ArmoredTrackModel();

// The tower's pieces, bottom to top; each stands on its own origin.
enum class TowerPiece { Base, Lower, Upper, Crown, Roof };
inline constexpr int TOWER_PIECE_COUNT = 5;
engine::MeshPtr TowerPieceModel(TowerPiece piece);

}  // namespace Scenes::TowerDefence
