#pragma once
// "[SettingsPanel]": the laboratory's settings panel on a canvas of its own above the
// laboratory's interface, hidden until Settings::Open.

namespace engine {
class Button;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace Core::Tools {
class Settings;
}
namespace Labaratory::MainComputer {
class Mixer;
}

namespace Scenes {

inline constexpr const char* SETTINGS_PANEL_PREFAB = "[SettingsPanel]";
// Above the laboratory's interface, below the loading curtain.
inline constexpr int SETTINGS_PANEL_SORTING_ORDER = 50;

// The root carries the Core::Tools::Settings component; its buttons are bound to Close and
// RateMe. The mixer's controls are the caller's to hand over (Settings::SetMixerControls).
engine::GameObject& BuildSettingsPanel(engine::Scene& scene, engine::Transform* parent);

// The panel in the laboratory: built into the scene, the mixer's controls hidden while it is
// open, and opened by the laboratory's settings button.
Core::Tools::Settings& AddSettingsPanel(engine::Scene& scene,
                                        Labaratory::MainComputer::Mixer& mixer,
                                        engine::Button& openButton);

}  // namespace Scenes
