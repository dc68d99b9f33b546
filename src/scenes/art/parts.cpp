/*
 * Builds models one child at a time: Part gets its posed child from Anchor, then adds the mesh and
 * material that draw it.
 */
#include "scenes/art/parts.h"

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace Scenes::Art {

using engine::Vector3;

engine::GameObject& Anchor(engine::Transform& parent, const std::string& name,
                           const Vector3& position, const Vector3& euler, const Vector3& scale) {
  engine::GameObject& object = parent.GetGameObject().GetScene().CreateObject(name, &parent);
  // Copied at this moment, so give the parent its layer before adding children.
  object.SetLayer(parent.GetGameObject().Layer());
  engine::Transform& t = object.GetTransform();
  t.SetLocalPosition(position);
  t.SetLocalEulerAngles(euler);
  t.SetLocalScale(scale);
  return object;
}

engine::GameObject& Part(engine::Transform& parent, const std::string& name, Shape shape,
                         const engine::MaterialPtr& material, const Vector3& position,
                         const Vector3& scale, const Vector3& euler) {
  engine::GameObject& object = Anchor(parent, name, position, euler, scale);
  // Parts of one shape share this mesh within a world, so size a part by its scale, not by editing
  // the mesh.
  object.AddComponent<engine::MeshFilter>().SetSharedMesh(UnitMesh(shape));
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return object;
}

}  // namespace Scenes::Art
