#pragma once
// Model parts: child objects that draw one unit primitive, and empty children that group them.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "scenes/art/unit_meshes.h"

namespace Scenes::Art {

// A child object drawing one primitive, on its parent's layer. Scale is the primitive's size: a
// unit box becomes a box of that size, a sphere a sphere of that diameter, a cylinder or cone one
// of that diameter (x, z) and height (y), a capsule one of that diameter and half that height.
engine::GameObject& Part(engine::Transform& parent, const std::string& name, Shape shape,
                         const engine::MaterialPtr& material, const engine::Vector3& position,
                         const engine::Vector3& scale, const engine::Vector3& euler = {0, 0, 0});
// An empty child at a pose, on its parent's layer.
engine::GameObject& Anchor(engine::Transform& parent, const std::string& name,
                           const engine::Vector3& position = {0, 0, 0},
                           const engine::Vector3& euler = {0, 0, 0},
                           const engine::Vector3& scale = {1, 1, 1});

}  // namespace Scenes::Art
