/*
 * Gathers transformed copies of meshes into shared vertex arrays and two index lists, one for
 * painted parts and one for parts with their own colours. Every add appends to the same arrays,
 * and Build copies them into a new mesh, so a builder can be added to and built again.
 */
#include "scenes/city/model_builder.h"

#include <memory>
#include <utility>

namespace Scenes::City {

using engine::Color;
using engine::Vector3;

void ModelBuilder::Add(Shape shape, const Color& color, const Vector3& position,
                       const Vector3& size, const Vector3& euler) {
  Add(*UnitMesh(shape), engine::math::TRS(position, engine::math::Euler(euler), size), color,
      COLOURED);
}

void ModelBuilder::AddPainted(Shape shape, const Vector3& position, const Vector3& size,
                              const Vector3& euler) {
  Add(*UnitMesh(shape), engine::math::TRS(position, engine::math::Euler(euler), size),
      Color::White(), PAINTED);
}

void ModelBuilder::Add(const engine::Mesh& mesh, const engine::Matrix4& toModel, const Color& color,
                       int submesh) {
  // Taken before the vertices are appended: with 24 already stored, index 5 of the incoming mesh
  // becomes 29.
  const auto first = static_cast<std::uint32_t>(positions_.size());
  // Normals go through the inverse transpose, so that stretched boxes keep square faces lit.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toModel)));
  // A mesh whose normals do not match its positions in number gets straight-up normals, which
  // keeps the arrays equal in length.
  const bool hasNormals = mesh.normals.size() == mesh.positions.size();
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    positions_.emplace_back(toModel * engine::Vector4(mesh.positions[i], 1));
    normals_.push_back(hasNormals ? glm::normalize(normalMatrix * mesh.normals[i])
                                  : engine::math::kUp);
    colors_.push_back(color);
  }
  // Any value other than PAINTED lands in the coloured list.
  std::vector<std::uint32_t>& out = triangles_[submesh == PAINTED ? 0 : 1];
  for (const auto& list : mesh.submeshes)
    for (std::uint32_t index : list) out.push_back(first + index);
}

void ModelBuilder::AddQuad(float x0, float z0, float x1, float z1, float y, const Color& color) {
  const auto first = static_cast<std::uint32_t>(positions_.size());
  for (const Vector3& p :
       {Vector3(x0, y, z0), Vector3(x0, y, z1), Vector3(x1, y, z1), Vector3(x1, y, z0)}) {
    positions_.push_back(p);
    normals_.push_back(engine::math::kUp);
    colors_.push_back(color);
  }
  // Clockwise seen from above, the Mesh rule for front faces.
  triangles_[1].insert(triangles_[1].end(),
                       {first, first + 1, first + 2, first, first + 2, first + 3});
}

engine::MeshPtr ModelBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  mesh->positions = positions_;
  mesh->normals = normals_;
  mesh->colors = colors_;
  // Both sub-meshes are written even when one is empty, so the coloured parts remain at index 1
  // and match the second material.
  mesh->submeshes = {triangles_[0], triangles_[1]};
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace Scenes::City
