/*
 * Repaints a building or car by putting a flat material of the given colour in the first slot of
 * its renderer, then does the same to its crashed version if it has one.
 */
#include "scenes/city/facade.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/destructibles/destroyable_object.h"
#include "scenes/city/city_art.h"

namespace Scenes::City {

namespace {

void Paint(engine::GameObject& object, const engine::Color& color) {
  auto* renderer = object.GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  std::vector<engine::MaterialPtr> materials = renderer->SharedMaterials();
  // Slot 0 must exist before it is written; the other slots keep their materials.
  if (materials.empty()) materials.resize(1);
  materials[0] = Flat(color);
  renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace

void Facade::SetColor(const engine::Color& color) {
  _color = color;
  Paint(GetGameObject(), color);
  // What is left of it when it is knocked down keeps its paint.
  if (auto* destroyable = GetComponent<Game::DestroyableObjects::DestroyableObject>())
    if (engine::GameObject* crashed = destroyable->CrashedObject()) Paint(*crashed, color);
}

}  // namespace Scenes::City
