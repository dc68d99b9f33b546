#pragma once
// The interface of the tower-defence level, "[TDInterface]", laid out for a 1080 x 1920 screen
// and read at half that (the canvas keeps to the screen's safe area). Its objects keep these
// names, for the level's scene file to refer to:
//
//   [TDInterface]/GameScreen              the game screen, a group with one opacity
//     .../GameScreen/Joystick             the floating joystick the monster reads
//     .../GameScreen/TowerHp              the tower's hit points (TD::GameUI::TowerHpBar)
//     .../GameScreen/Enemies              the attackers alive (TD::GameUI::RemainingEnemyCounter)
//     .../GameScreen/Waves                the wave counter (UI::Stars)
//     .../GameScreen/CoinCounter          the coins picked up (UI::AddMoneyPanel)
//     .../GameScreen/PauseButton          opens the quit confirmation
//   [TDInterface]/TutorialHint            the first-time hint, shown over the level
//     .../TutorialHint/Card/SkipButton    its dismiss button
//   [TDInterface]/WinScreen               TD::GameUI::WinScreen, hidden until the level is won
//   [TDInterface]/FailScreen              TD::GameUI::FailScreen, hidden until the tower falls
//   [TDInterface]/QuitPanel               UI::QuitPanel, "Leave the level?"
//
// The hint only shows; the level's tutorial is put on "TutorialHint" by the scene, which hands it
// the game screen and binds the dismiss button to it. The result screens go back to the
// laboratory or replay the level.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Scenes {

inline constexpr const char* TD_INTERFACE_PREFAB = "[TDInterface]";

// The paths below the prefab's root of what the scene wires.
namespace TdInterface {
inline constexpr const char* GAME_SCREEN = "GameScreen";
inline constexpr const char* JOYSTICK = "GameScreen/Joystick";
inline constexpr const char* TOWER_HP = "GameScreen/TowerHp";
inline constexpr const char* ENEMIES = "GameScreen/Enemies";
inline constexpr const char* WAVES = "GameScreen/Waves";
inline constexpr const char* COIN_COUNTER = "GameScreen/CoinCounter";
inline constexpr const char* TUTORIAL_HINT = "TutorialHint";
inline constexpr const char* SKIP_BUTTON = "TutorialHint/Card/SkipButton";
inline constexpr const char* WIN_SCREEN = "WinScreen";
inline constexpr const char* FAIL_SCREEN = "FailScreen";
inline constexpr const char* QUIT_PANEL = "QuitPanel";
}  // namespace TdInterface

// The interface's canvas, under parent when given.
engine::GameObject& BuildTDInterface(engine::Scene& scene, engine::Transform* parent);

}  // namespace Scenes
