#include "scenes/city/city_layout.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/city/city_models.h"

namespace Scenes::City {

namespace {
// How far the grass reaches past the border, so that the camera at the edge sees no void.
constexpr float kBackdropMargin = 40.0f;
constexpr float kHedgeThickness = 0.5f;
}  // namespace

void CityLayout::SetGrid(const StreetGrid& grid) {
  grid_ = grid;
  Fit();
}

void CityLayout::SetColumns(int columns) {
  grid_.columns = std::max(columns, 1);
  Fit();
}

void CityLayout::SetRows(int rows) {
  grid_.rows = std::max(rows, 1);
  Fit();
}

void CityLayout::SetBlockSize(const engine::Vector2& size) {
  grid_.blockSize = glm::max(size, engine::Vector2(2 * StreetGrid::PAVEMENT_WIDTH + 0.5f));
  Fit();
}

void CityLayout::SetStreetWidth(float width) {
  grid_.streetWidth = std::max(width, 0.5f);
  Fit();
}

// Only transforms change here: the ground, grass and hedges are unit models scaled to the grid,
// so the ground's collider is right before anything comes alive and the city bakes from it.
void CityLayout::Fit() {
  const engine::Vector2 size = grid_.Size();
  if (engine::GameObject* ground = _ground.Get())
    ground->GetTransform().SetLocalScale({size.x, 1, size.y});
  if (engine::GameObject* backdrop = _backdrop.Get())
    backdrop->GetTransform().SetLocalScale(
        {size.x + 2 * kBackdropMargin, 1, size.y + 2 * kBackdropMargin});
  const float t = kHedgeThickness;
  const engine::Vector3 placements[4][2] = {{{0, 0, size.y / 2 + t / 2}, {size.x + 2 * t, 1, t}},
                                            {{0, 0, -size.y / 2 - t / 2}, {size.x + 2 * t, 1, t}},
                                            {{size.x / 2 + t / 2, 0, 0}, {t, 1, size.y}},
                                            {{-size.x / 2 - t / 2, 0, 0}, {t, 1, size.y}}};
  for (std::size_t i = 0; i < _border.size(); ++i)
    if (engine::GameObject* hedge = _border[i].Get()) {
      hedge->GetTransform().SetLocalPosition(placements[i][0]);
      hedge->GetTransform().SetLocalScale(placements[i][1]);
    }
}

void CityLayout::Awake() {
  if (engine::GameObject* streets = _streets.Get())
    if (auto* filter = streets->GetComponent<engine::MeshFilter>())
      filter->SetSharedMesh(StreetsModel(grid_));
}

}  // namespace Scenes::City
