#pragma once
// "[LoadingScreen]": the curtain both scene loaders show while a scene changes.

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace Scenes {

inline constexpr const char* LOADING_SCREEN_PREFAB = "[LoadingScreen]";

engine::GameObject& BuildLoadingScreen(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes
