#pragma once
// Merges primitives into one mesh, so that a building or a car is one object with one renderer
// and one collider: the monster knocks it down, the camera sees through it and it shatters as a
// whole. Sub-mesh 0 holds the painted parts (white, tinted by the object's first material: a
// building's walls, a car's body), sub-mesh 1 the parts that keep their own colours (roofs,
// windows, wheels), drawn with a white material over their vertex colours.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "scenes/city/city_art.h"

namespace Scenes::City {

class ModelBuilder {
 public:
  static constexpr int PAINTED = 0;
  static constexpr int COLOURED = 1;

  // A unit primitive sized, turned and placed as a part of the model (sizes as the art kit's
  // parts: a box of that size, a sphere, cylinder or cone of that diameter and height).
  void Add(Shape shape, const engine::Color& color, const engine::Vector3& position,
           const engine::Vector3& size, const engine::Vector3& euler = {0, 0, 0});
  // The same, in the painted sub-mesh.
  void AddPainted(Shape shape, const engine::Vector3& position, const engine::Vector3& size,
                  const engine::Vector3& euler = {0, 0, 0});
  // Any mesh under a matrix into one of the two sub-meshes.
  void Add(const engine::Mesh& mesh, const engine::Matrix4& toModel, const engine::Color& color,
           int submesh);
  // A flat rectangle facing up at height y, from (x0, z0) to (x1, z1).
  void AddQuad(float x0, float z0, float x1, float z1, float y, const engine::Color& color);

  engine::MeshPtr Build(std::string name) const;

 private:
  std::vector<engine::Vector3> positions_;
  std::vector<engine::Vector3> normals_;
  std::vector<engine::Color> colors_;
  std::vector<std::uint32_t> triangles_[2];
};

}  // namespace Scenes::City
