#include "scenes/city/facade.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/city/city_art.h"

namespace Scenes::City {

void Facade::SetColor(const engine::Color& color) {
  _color = color;
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) return;
  std::vector<engine::MaterialPtr> materials = renderer->SharedMaterials();
  if (materials.empty()) materials.resize(1);
  materials[0] = Flat(color);
  renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace Scenes::City
