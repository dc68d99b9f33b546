// Breaking a crashed building: the shatter itself, which must fit in the frame in which the crashed
// version first runs, and the frames after it while the pieces fall and settle. The street has the
// level's 150 kinematic buildings, so that adding bodies costs what it costs in a level.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backends/bullet/bullet_physics_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/testing/test_world.h"
#include "game/city/destructibles/mesh_destroyer.h"

namespace {

using namespace engine;
using Game::DestroyableObjects::MeshDestroyer;

constexpr const char* kCrashed = "crashed";

// A tower of 167 boxes (2,004 triangles) in two coloured sub-meshes: walls and window frames.
MeshPtr Tower() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "tower";
  mesh->submeshes.assign(2, {});
  const MeshPtr box = primitives::Box({0.9f, 0.45f, 0.9f});
  for (int i = 0; i < 167; ++i) {
    const Vector3 offset(static_cast<float>(i % 4) - 1.5f,
                         0.25f + 0.5f * static_cast<float>(i / 16),
                         static_cast<float>((i / 4) % 4) - 1.5f);
    const auto first = static_cast<std::uint32_t>(mesh->positions.size());
    for (std::size_t v = 0; v < box->positions.size(); ++v) {
      mesh->positions.push_back(box->positions[v] + offset);
      mesh->normals.push_back(box->normals[v]);
      mesh->uvs.push_back(box->uvs[v]);
      mesh->colors.push_back(i % 3 == 0 ? Color::Blue() : Color::White());
    }
    for (std::uint32_t index : box->submeshes[0])
      mesh->submeshes[i % 3 == 0 ? 1 : 0].push_back(first + index);
  }
  mesh->RecalculateBounds();
  return mesh;
}

struct Street {
  testing::TestWorld world;
  PhysicsWorld& physics;
  MeshPtr tower = Tower();
  std::vector<MaterialPtr> materials{Material::Create(Color::White()),
                                     Material::Create(Color::Blue())};

  Street()
      : physics(world.GetWorld().AddSubsystemAs<WorldRaycaster, PhysicsWorld>(
            CreateBulletPhysicsBackend())) {
    GameObject& ground = world.Create("ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    for (int i = 0; i < 150; ++i) {
      GameObject& b = world.Create("building");
      b.GetTransform().SetPosition({-70.0f + static_cast<float>(i % 15) * 10, 1.5f,
                                    20.0f + static_cast<float>(i / 15) * 10});
      b.AddComponent<BoxCollider>().SetSize({4, 3, 4});
      b.AddComponent<Rigidbody>().SetIsKinematic(true);
    }
    world.Step();
  }

  // A crashed tower at x, its shatterer disabled so that it only runs when asked.
  MeshDestroyer& Crashed(float x) {
    GameObject& o = world.Create(kCrashed);
    o.GetTransform().SetPosition({x, 0, 0});
    o.AddComponent<MeshFilter>().SetSharedMesh(tower);
    o.AddComponent<MeshRenderer>().SetSharedMaterials(materials);
    auto& destroyer = o.AddComponent<MeshDestroyer>();
    destroyer.CutCascades = 3;
    destroyer.ExplodeForce = 2000;
    destroyer.DontCollidingWithPlayer = false;
    destroyer.SetEnabled(false);
    return destroyer;
  }

  void ClearDebris() {
    for (GameObject* o : world.GetScene().RootObjects())
      if (o->Name() == kCrashed) DestroyImmediate(*o);
  }
};

void BM_ShatterTowerThreeCascades(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Street street;
  std::size_t pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    street.ClearDebris();
    MeshDestroyer& destroyer = street.Crashed(0);
    state.ResumeTiming();
    destroyer.DestroyMesh();  // pieces made, bodies added (the push needs them simulated)
    pieces = destroyer.Parts().size();
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["bodies"] = static_cast<double>(street.physics.BodyCount() - 150);
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_ShatterTowerThreeCascades)->Unit(benchmark::kMicrosecond);

// One frame in the first second after five towers broke into 40 pieces: falling, landing on the
// street and on each other. Every 60 frames the towers break again.
void BM_FrameWithFortyPiecesSettling(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Street street;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 60 == 0) {
      state.PauseTiming();
      street.ClearDebris();
      for (int i = 0; i < 5; ++i)
        street.Crashed(-20.0f + 10.0f * static_cast<float>(i)).DestroyMesh();
      street.world.Step();  // the towers themselves go
      state.ResumeTiming();
    }
    street.world.Step();
  }
  state.counters["bodies"] = static_cast<double>(street.physics.BodyCount() - 150);
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameWithFortyPiecesSettling)->Unit(benchmark::kMicrosecond);

// The frame, a second after a shatter, in which the 40 pieces of five towers stop blocking the
// monster: each moves to the layer the monster walks through, and the step that follows. The
// pieces change layers back and forth, one way each frame.
void BM_FortyPiecesTurnToDebris(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Street street;
  for (int i = 0; i < 5; ++i) street.Crashed(-20.0f + 10.0f * static_cast<float>(i)).DestroyMesh();
  street.world.Step();  // the towers themselves go
  std::vector<GameObject*> pieces;
  for (GameObject* o : street.world.GetScene().RootObjects())
    if (o->Name() == kCrashed) pieces.push_back(o);
  const int debris = Layers::Define("destroyed_object");
  bool turned = false;
  for (auto _ : state) {
    turned = !turned;
    for (GameObject* piece : pieces) piece->SetLayerRecursively(turned ? debris : Layers::kDefault);
    street.world.Step();
  }
  state.counters["pieces"] = static_cast<double>(pieces.size());
  Layers::Reset();
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FortyPiecesTurnToDebris)->Unit(benchmark::kMicrosecond);

}  // namespace
