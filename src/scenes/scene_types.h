#pragma once
// The component types that scene files may name, with their fields: the engine's own (set
// through their setters) and the game's (each declares its fields).

#include <memory>

namespace engine {
class ComponentTypes;
}

namespace Scenes {

std::shared_ptr<const engine::ComponentTypes> MakeSceneComponentTypes();

}  // namespace Scenes
