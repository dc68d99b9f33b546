/*
 * Gathers a scene's colliders and hand-added meshes into build sources and has the navigation
 * service bake them. CollectSources only reads, so it can be called without baking; BuildNavMesh
 * passes its result on together with the surface, and OnDisable later tells the service that this
 * surface is gone.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Searches from the object itself up to the root and returns the nearest enabled T. A disabled one
// is passed over and the search goes on above it.
template <class T>
T* EnabledInParent(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (T* c : t->GetGameObject().GetComponents<T>())
      if (c->IsEnabled()) return c;
  return nullptr;
}

// Agents walk the mesh and obstacles cut it at run time: neither is ground to bake. Neither is
// anything the simulation moves.
bool MovesAtRunTime(const GameObject& object) {
  if (EnabledInParent<NavMeshAgent>(object) || EnabledInParent<NavMeshObstacle>(object))
    return true;
  // Only the nearest enabled body counts: a collider on a kinematic body below a dynamic one is
  // still baked.
  const Rigidbody* body = EnabledInParent<Rigidbody>(object);
  return body && !body->IsKinematic();
}

}  // namespace

void NavMeshSurface::AddSourceMesh(MeshPtr mesh, const Matrix4& toWorld, int area) {
  // Null meshes are dropped here because CollectSources dereferences each stored mesh without a
  // test.
  if (mesh) meshes_.push_back({std::move(mesh), toWorld, area});
}

NavMeshBuildInput NavMeshSurface::CollectSources() const {
  NavMeshBuildInput input;
  input.settings = settings_;
  Scene* scene = GetScene();
  if (!scene) return input;
  for (Collider* c : scene->FindObjectsOfType<Collider>(true)) {
    const GameObject& object = c->GetGameObject();
    if (!c->IsEnabled() || !object.ActiveInHierarchy() || c->IsTrigger() ||
        !layers_.Contains(object.Layer()) || MovesAtRunTime(object))
      continue;
    int area = defaultArea_;
    // A nearer modifier hides those above it even when it neither ignores nor overrides; the
    // collider then gets the surface's default area.
    if (const NavMeshModifier* modifier = EnabledInParent<NavMeshModifier>(object)) {
      if (modifier->IgnoreFromBuild()) continue;
      if (modifier->OverrideArea()) area = modifier->Area();
    }
    NavMeshBuildSource source;
    c->AppendWorldTriangles(source.vertices, source.indices);
    // A collider that yields no triangles adds no source.
    if (source.indices.empty()) continue;
    source.area = area;
    source.solid = true;
    input.sources.push_back(std::move(source));
  }
  for (const SourceMesh& m : meshes_) {
    NavMeshBuildSource source;
    source.area = m.area;
    // Each source has its own vertex list, so the mesh's indices stay valid without an offset. Its
    // solid flag stays false: these are bare triangles, not filled volumes.
    for (const Vector3& p : m.mesh->positions)
      source.vertices.emplace_back(m.toWorld * Vector4(p, 1));
    const auto count = static_cast<std::uint32_t>(m.mesh->positions.size());
    for (const auto& triangles : m.mesh->submeshes)
      for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        if (triangles[i] < count && triangles[i + 1] < count && triangles[i + 2] < count)
          source.indices.insert(source.indices.end(),
                                {triangles[i], triangles[i + 1], triangles[i + 2]});
    input.sources.push_back(std::move(source));
  }
  return input;
}

bool NavMeshSurface::BuildNavMesh() {
  World* world = GetWorld();
  NavigationWorld* navigation = world ? world->Get<NavigationWorld>() : nullptr;
  if (!navigation) {
    Log::Error(Log::Cat("Cannot bake \"", GetGameObject().Name(), "\": no navigation service"));
    return false;
  }
  return navigation->Build(CollectSources(), this);
}

void NavMeshSurface::OnEnable() {
  World* world = GetWorld();
  // Testing for the service first lets a world without navigation enable surfaces without the
  // error BuildNavMesh would log.
  if (buildOnEnable_ && world && world->Get<NavigationWorld>()) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
  if (World* world = GetWorld())
    if (auto* navigation = world->Get<NavigationWorld>()) navigation->SurfaceGone(*this);
}

}  // namespace engine
