#include "scenes/td/td_models.h"

#include <cmath>
#include <string>

#include "scenes/art/world_cache.h"
#include "scenes/city/model_builder.h"
#include "scenes/city/police_palette.h"

namespace Scenes::TowerDefence {

using City::ModelBuilder;
using engine::Color;
using engine::Vector3;
using Shape = Art::Shape;

namespace {

// The soldier wears the city police's colours, so that the player knows the enemy at once.
using namespace City::Police;
const Color kGunMetal{0.16f, 0.17f, 0.19f, 1};
constexpr float kArmLength = 0.32f;

// The vehicles: army olive bodies (painted, so a wreck is the same mesh charred), dark rubber,
// pale glass and bright lamps so that their fronts read from above.
const Color kRubber{0.1f, 0.1f, 0.11f, 1};
const Color kSteel{0.3f, 0.32f, 0.3f, 1};
const Color kGlass{0.55f, 0.75f, 0.92f, 1};
const Color kLamp{1.0f, 0.93f, 0.62f, 1};
const Color kTailLamp{0.9f, 0.15f, 0.12f, 1};
const Color kStar{0.96f, 0.96f, 0.9f, 1};

// The tower: pale stone, a dark door, windows lit the laboratory's green, a purple roof and flag.
const Color kStone{0.78f, 0.76f, 0.72f, 1};
const Color kStoneDark{0.58f, 0.56f, 0.54f, 1};
const Color kDoor{0.36f, 0.22f, 0.12f, 1};
const Color kWindow{0.45f, 1.0f, 0.55f, 1};
const Color kRoof{0.52f, 0.24f, 0.78f, 1};
const Color kFlag{0.62f, 0.95f, 0.3f, 1};

struct TDModels;  // the world cache's table of this file's meshes

template <class Make>
engine::MeshPtr Cached(const std::string& name, Make make) {
  return Art::Once<TDModels>(name, [&] {
    ModelBuilder m;
    make(m);
    return m.Build(name);
  });
}

void Wheel(ModelBuilder& m, const Vector3& at, float diameter, float width) {
  m.Add(Shape::Cylinder, kRubber, at, {diameter, width, diameter}, {0, 0, 90});
  m.Add(Shape::Cylinder, kSteel, at + Vector3(at.x > 0 ? 0.01f : -0.01f, 0, 0),
        {diameter * 0.5f, width, diameter * 0.5f}, {0, 0, 90});
}

// A white star on a painted flank or roof, the army's mark.
void Star(ModelBuilder& m, const Vector3& at, float size, const Vector3& euler) {
  m.Add(Shape::Box, kStar, at, {size, size, 0.02f}, euler + Vector3(0, 0, 45));
  m.Add(Shape::Box, kStar, at, {size, size, 0.02f}, euler);
}

// A track unit on one side of a tank: the belt, its road wheels showing and a mud guard.
void Track(ModelBuilder& m, float x, float length) {
  m.Add(Shape::Box, kRubber, {x, 0.2f, 0}, {0.32f, 0.38f, length});
  for (int i = 0; i < 5; ++i)
    m.Add(Shape::Cylinder, kSteel,
          {x + (x > 0 ? 0.17f : -0.17f), 0.2f, -length * 0.38f + i * length * 0.19f},
          {0.26f, 0.02f, 0.26f}, {0, 0, 90});
  m.Add(Shape::Box, kSteel, {x, 0.41f, 0}, {0.36f, 0.04f, length + 0.06f});
}

}  // namespace

engine::MeshPtr SoldierModel(SoldierPiece piece) {
  switch (piece) {
    case SoldierPiece::Trunk:
      return Cached("Soldier trunk", [](ModelBuilder& m) {
        m.Add(Shape::Capsule, kUniform, {0, 0.62f, 0}, {0.28f, 0.38f, 0.2f});
        m.Add(Shape::Box, kArmour, {0, 0.64f, 0}, {0.32f, 0.3f, 0.24f});
        m.Add(Shape::Box, kBadge, {0, 0.7f, 0.12f}, {0.22f, 0.05f, 0.012f});
        m.Add(Shape::Box, kArmour, {0, 0.56f, -0.14f}, {0.22f, 0.22f, 0.08f});
        m.Add(Shape::Sphere, kSkin, {0, 0.88f, 0}, Vector3(0.2f));
        m.Add(Shape::Sphere, kBlack, {0, 0.93f, -0.01f}, {0.25f, 0.2f, 0.25f});
        m.Add(Shape::Box, kVisor, {0, 0.89f, 0.1f}, {0.18f, 0.06f, 0.03f});
      });
    case SoldierPiece::Leg:
      return Cached("Soldier leg", [](ModelBuilder& m) {
        m.Add(Shape::Capsule, kUniform, {0, -kHipHeight / 2, 0}, {0.12f, kHipHeight, 0.12f});
        m.Add(Shape::Box, kBlack, {0, -kHipHeight + 0.05f, 0.03f}, {0.13f, 0.1f, 0.2f});
      });
    case SoldierPiece::Arm:
      return Cached("Soldier arm", [](ModelBuilder& m) {
        m.Add(Shape::Capsule, kUniform, {0, -kArmLength / 2, 0}, {0.1f, kArmLength, 0.1f});
        m.Add(Shape::Sphere, kBlack, {0, -kArmLength, 0}, Vector3(0.09f));
      });
    case SoldierPiece::Rifle:
      // Along +z from the grip: stock behind, barrel and sight in front, a curved magazine under.
      // Long and thick enough to read as a gun at the level's distance.
      return Cached("Soldier rifle", [](ModelBuilder& m) {
        m.Add(Shape::Box, kGunMetal, {0, 0, 0.08f}, {0.07f, 0.09f, 0.36f});
        m.Add(Shape::Box, kGunMetal, {0, -0.02f, -0.16f}, {0.06f, 0.1f, 0.16f});
        m.Add(Shape::Cylinder, kGunMetal, {0, 0.01f, 0.36f}, {0.035f, 0.24f, 0.035f}, {90, 0, 0});
        m.Add(Shape::Box, kBlack, {0, -0.09f, 0.1f}, {0.05f, 0.14f, 0.07f}, {-15, 0, 0});
        m.Add(Shape::Box, kBlack, {0, 0.065f, 0.06f}, {0.03f, 0.04f, 0.1f});
      });
  }
  return nullptr;
}

engine::MeshPtr GunnerModel() {
  return Cached("Gunner", [](ModelBuilder& m) {
    // The soldier's trunk from the waist, standing in the vehicle's bed.
    m.Add(Shape::Box, kArmour, {0, 0.64f, 0}, {0.32f, 0.3f, 0.24f});
    m.Add(Shape::Box, kUniform, {0, 0.46f, 0}, {0.28f, 0.12f, 0.2f});
    m.Add(Shape::Box, kBadge, {0, 0.7f, 0.12f}, {0.22f, 0.05f, 0.012f});
    m.Add(Shape::Sphere, kSkin, {0, 0.88f, 0}, Vector3(0.2f));
    m.Add(Shape::Sphere, kBlack, {0, 0.93f, -0.01f}, {0.25f, 0.2f, 0.25f});
    m.Add(Shape::Box, kVisor, {0, 0.89f, 0.1f}, {0.18f, 0.06f, 0.03f});
  });
}

engine::MeshPtr JeepModel() {
  return Cached("Jeep", [](ModelBuilder& m) {
    // The body is 0.95 wide and 1.8 long: bonnet in front, an open bed behind.
    m.AddPainted(Shape::Box, {0, 0.36f, 0}, {0.95f, 0.28f, 1.8f});
    m.AddPainted(Shape::Box, {0, 0.52f, 0.55f}, {0.9f, 0.08f, 0.7f});
    m.Add(Shape::Box, kRubber, {0, 0.3f, 0.91f}, {0.9f, 0.16f, 0.04f});
    m.Add(Shape::Box, kGlass, {0, 0.66f, 0.18f}, {0.86f, 0.26f, 0.03f}, {-15, 0, 0});
    m.Add(Shape::Box, kSteel, {0, 0.8f, 0.18f}, {0.9f, 0.03f, 0.04f});
    for (float x : {-0.3f, 0.3f}) {
      m.Add(Shape::Box, kLamp, {x, 0.42f, 0.91f}, {0.14f, 0.08f, 0.02f});
      m.Add(Shape::Box, kTailLamp, {x * 1.2f, 0.42f, -0.91f}, {0.1f, 0.06f, 0.02f});
    }
    // The roll bar over the bed and the spare wheel on the tailgate.
    for (float x : {-0.43f, 0.43f})
      m.Add(Shape::Box, kSteel, {x, 0.78f, -0.4f}, {0.05f, 0.56f, 0.05f});
    m.Add(Shape::Box, kSteel, {0, 1.05f, -0.4f}, {0.91f, 0.05f, 0.05f});
    m.Add(Shape::Cylinder, kRubber, {0, 0.45f, -0.95f}, {0.36f, 0.1f, 0.36f}, {90, 0, 0});
    Star(m, {0, 0.565f, 0.55f}, 0.22f, {90, 0, 0});
    for (float z : {-0.56f, 0.58f})
      for (float x : {-0.47f, 0.47f}) Wheel(m, {x, 0.2f, z}, 0.4f, 0.14f);
  });
}

engine::MeshPtr TankHullModel() {
  return Cached("Tank hull", [](ModelBuilder& m) {
    Track(m, -0.62f, 2.3f);
    Track(m, 0.62f, 2.3f);
    m.AddPainted(Shape::Box, {0, 0.45f, -0.05f}, {0.96f, 0.42f, 2.2f});
    // A sloped glacis at the front and a lower deck over the engine at the back.
    m.AddPainted(Shape::Box, {0, 0.5f, 1.06f}, {0.96f, 0.08f, 0.42f}, {-28, 0, 0});
    m.AddPainted(Shape::Box, {0, 0.68f, -0.2f}, {1.5f, 0.06f, 1.9f});
    m.Add(Shape::Box, kSteel, {0, 0.72f, -0.92f}, {1.0f, 0.04f, 0.34f});
    for (float x : {-0.55f, 0.55f}) m.Add(Shape::Box, kLamp, {x, 0.6f, 1.1f}, {0.1f, 0.07f, 0.04f});
    Star(m, {0.76f, 0.5f, -0.2f}, 0.26f, {0, 90, 0});
    Star(m, {-0.76f, 0.5f, -0.2f}, 0.26f, {0, 90, 0});
  });
}

engine::MeshPtr TankTurretModel() {
  return Cached("Tank turret", [](ModelBuilder& m) {
    m.AddPainted(Shape::Cylinder, {0, 0.16f, -0.05f}, {1.05f, 0.32f, 1.15f});
    m.AddPainted(Shape::Box, {0, 0.18f, -0.35f}, {0.8f, 0.26f, 0.6f});
    m.Add(Shape::Cylinder, kSteel, {0.22f, 0.38f, -0.15f}, {0.28f, 0.1f, 0.28f});
    // The gun, as long as half the hull, with its mantlet and muzzle brake.
    m.AddPainted(Shape::Box, {0, 0.16f, 0.5f}, {0.34f, 0.22f, 0.2f});
    m.Add(Shape::Cylinder, kSteel, {0, 0.16f, 1.05f}, {0.12f, 1.1f, 0.12f}, {90, 0, 0});
    m.Add(Shape::Cylinder, kGunMetal, {0, 0.16f, 1.62f}, {0.17f, 0.16f, 0.17f}, {90, 0, 0});
  });
}

engine::MeshPtr ArmoredTrackModel() {
  return Cached("Armored track", [](ModelBuilder& m) {
    // A long box on eight wheels, its nose sloped, a door at the back and slits along its sides.
    m.AddPainted(Shape::Box, {0, 0.62f, -0.1f}, {1.1f, 0.6f, 2.3f});
    m.AddPainted(Shape::Box, {0, 0.5f, 1.12f}, {1.1f, 0.36f, 0.5f}, {30, 0, 0});
    m.AddPainted(Shape::Box, {0, 0.96f, -0.3f}, {0.96f, 0.1f, 1.7f});
    m.Add(Shape::Box, kSteel, {0, 0.6f, -1.26f}, {0.6f, 0.48f, 0.04f});
    m.Add(Shape::Box, kGlass, {0, 0.82f, 0.98f}, {0.7f, 0.1f, 0.04f}, {30, 0, 0});
    for (float x : {-0.56f, 0.56f}) {
      for (float z : {-0.7f, -0.1f, 0.5f})
        m.Add(Shape::Box, kRubber, {x, 0.78f, z}, {0.02f, 0.08f, 0.28f});
      for (float z : {-0.85f, -0.28f, 0.3f, 0.86f}) Wheel(m, {x, 0.24f, z}, 0.46f, 0.16f);
      m.Add(Shape::Box, kLamp, {x * 0.7f, 0.72f, 1.32f}, {0.12f, 0.07f, 0.03f});
    }
    // The roof gun: a small cupola with a barrel to the front.
    m.Add(Shape::Cylinder, kSteel, {0, 1.08f, 0.2f}, {0.38f, 0.16f, 0.38f});
    m.Add(Shape::Cylinder, kGunMetal, {0, 1.12f, 0.6f}, {0.06f, 0.6f, 0.06f}, {90, 0, 0});
    Star(m, {0.56f, 0.65f, -0.45f}, 0.3f, {0, 90, 0});
    Star(m, {-0.56f, 0.65f, -0.45f}, 0.3f, {0, 90, 0});
  });
}

engine::MeshPtr TowerPieceModel(TowerPiece piece) {
  switch (piece) {
    case TowerPiece::Base:
      return Cached("Tower base", [](ModelBuilder& m) {
        m.Add(Shape::Box, kStoneDark, {0, 0.2f, 0}, {4.0f, 0.4f, 4.0f});
        m.Add(Shape::Box, kStone, {0, 0.5f, 0}, {3.4f, 0.2f, 3.4f});
        // Steps up to the door, on the camera's side.
        m.Add(Shape::Box, kStone, {0, 0.1f, -2.15f}, {1.0f, 0.2f, 0.3f});
      });
    case TowerPiece::Lower:
      return Cached("Tower lower", [](ModelBuilder& m) {
        m.Add(Shape::Cylinder, kStone, {0, 0.9f, 0}, {2.6f, 1.8f, 2.6f});
        m.Add(Shape::Cylinder, kStoneDark, {0, 0.1f, 0}, {2.72f, 0.2f, 2.72f});
        m.Add(Shape::Box, kDoor, {0, 0.55f, -1.28f}, {0.62f, 0.9f, 0.1f});
        m.Add(Shape::Cylinder, kDoor, {0, 1.0f, -1.28f}, {0.62f, 0.1f, 0.62f}, {90, 0, 0});
        for (float a : {60.0f, 180.0f, 300.0f}) {
          const float r = a * engine::math::kDeg2Rad;
          m.Add(Shape::Box, kWindow, {1.29f * std::sin(r), 1.25f, -1.29f * std::cos(r)},
                {0.22f, 0.4f, 0.06f}, {0, -a, 0});
        }
      });
    case TowerPiece::Upper:
      return Cached("Tower upper", [](ModelBuilder& m) {
        m.Add(Shape::Cylinder, kStone, {0, 0.9f, 0}, {2.35f, 1.8f, 2.35f});
        m.Add(Shape::Cylinder, kStoneDark, {0, 0.08f, 0}, {2.45f, 0.16f, 2.45f});
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
          const float r = a * engine::math::kDeg2Rad;
          m.Add(Shape::Box, kWindow, {1.17f * std::sin(r), 1.0f, -1.17f * std::cos(r)},
                {0.26f, 0.5f, 0.06f}, {0, -a, 0});
        }
      });
    case TowerPiece::Crown:
      return Cached("Tower crown", [](ModelBuilder& m) {
        m.Add(Shape::Cylinder, kStoneDark, {0, 0.15f, 0}, {3.0f, 0.3f, 3.0f});
        for (int i = 0; i < 10; ++i) {
          const float r = i * 2 * engine::math::kPi / 10;
          m.Add(Shape::Box, kStone, {1.35f * std::sin(r), 0.48f, 1.35f * std::cos(r)},
                {0.4f, 0.36f, 0.3f}, {0, i * 36.0f, 0});
        }
      });
    case TowerPiece::Roof:
      return Cached("Tower roof", [](ModelBuilder& m) {
        m.Add(Shape::Cone, kRoof, {0, 0.7f, 0}, {2.4f, 1.4f, 2.4f});
        m.Add(Shape::Cylinder, kSteel, {0, 1.7f, 0}, {0.06f, 1.2f, 0.06f});
        m.Add(Shape::Box, kFlag, {0.3f, 2.1f, 0}, {0.56f, 0.34f, 0.03f});
      });
  }
  return nullptr;
}

}  // namespace Scenes::TowerDefence
