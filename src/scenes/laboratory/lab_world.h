#pragma once
// The laboratory's room and machinery in the world: the camera and lights, the mixing machine
// with its two slots, the summoning capsule with its figures and holograms, the belt and the
// ingredients on it.

#include <array>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/mixer/ingradients_data.h"
#include "game/laboratory/mixer/return_ingradient_collider.h"

class MonsterInfo;

namespace Scenes::Lab {

struct LabWorld {
  // The laboratory's resting camera pose.
  static constexpr engine::Vector3 CAMERA_POSITION{0.0f, 2.0f, -4.16f};
  static constexpr engine::Vector3 CAMERA_ROTATION{22.0f, 0.0f, 0.0f};
  // The belt's and the slots' scale: their local units are a hundredth of the world's.
  static constexpr float BELT_SCALE = 100.0f;

  engine::Handle<engine::Camera> camera;
  engine::Handle<engine::Camera> interfaceCamera;
  engine::Handle<engine::GameObject> presentationAnchor;

  // The machine.
  std::array<engine::Handle<engine::GameObject>, 2> slots;
  std::array<engine::Handle<engine::Animator>, 2> lights;
  std::array<engine::Handle<engine::ParticleSystem>, 2> lightening;
  std::array<engine::Handle<Labaratory::MainComputer::ReturnIngradientCollider>, 2> zones;
  engine::Handle<engine::Text> monitor;

  // The capsule.
  engine::Handle<engine::Animator> blank;
  engine::Handle<engine::GameObject> normalGlass, brokenGlass;
  std::vector<engine::Handle<engine::GameObject>> monsters, holograms;
  engine::Handle<engine::ParticleSystem> mixParticle, explosion, failExplosion, blankExplosion,
      returnExplosion;

  // The belt.
  engine::Handle<engine::GameObject> belt;
  engine::MaterialPtr beltSurface;
  std::vector<engine::Handle<Labaratory::MainComputer::Ingradient>> ingradients;
  // Tutorial fingers over fangs, fire and stone (empty when the set lacks one).
  engine::Handle<engine::GameObject> fangsFinger, fireFinger, stoneFinger;
};

LabWorld BuildLabWorld(engine::Scene& scene,
                       const std::vector<Labaratory::MainComputer::IngradientRecord>& ingradients,
                       const std::vector<MonsterInfo>& monsters);

}  // namespace Scenes::Lab
