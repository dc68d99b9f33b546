#pragma once
// The "Splash" scene: the night city, the monster's intro and the game's title, with the
// director that preloads the laboratory and leaves for it when the intro ends.

namespace engine {
class Scene;
}

namespace Scenes {

inline constexpr const char* SPLASH_SCENE = "Splash";

void BuildSplash(engine::Scene& scene);

}  // namespace Scenes
