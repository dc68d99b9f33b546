#pragma once
// "[SettingsPanel]": the laboratory's settings panel on a canvas of its own above the
// laboratory's interface, hidden until Settings::Open.

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace Scenes {

inline constexpr const char* SETTINGS_PANEL_PREFAB = "[SettingsPanel]";
// Above the laboratory's interface, below the loading curtain.
inline constexpr int SETTINGS_PANEL_SORTING_ORDER = 50;

// The root carries the Core::Tools::Settings component; its buttons are bound to Close and
// RateMe. The mixer's controls are the caller's to hand over (Settings::SetMixerControls).
engine::GameObject& BuildSettingsPanel(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes
