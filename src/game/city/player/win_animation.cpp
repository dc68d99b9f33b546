/*
 * Runs the victory as a chain of delayed steps: Show starts it, Celebrate sends the camera off,
 * PlayWin triggers the animation and ShowPanel closes the sequence. Each step schedules the next,
 * and the flight time returned by FlyCamera sets the pace of the middle part.
 */
#include "game/city/player/win_animation.h"

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/city/player/camera_flight.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/ui/win_panel.h"

namespace Game::Player {

void WinAnimation::Show() {
  if (!Begin()) return;
  if (EndingMonster* monster = Monster()) monster->StopBoosters();
  AfterRealtime(START_DELAY, engine::Bound(*this, &WinAnimation::Celebrate));
}

void WinAnimation::Celebrate() {
  if (EndingMonster* monster = Monster()) monster->StopAttacks();
  // Stays zero without a camera or a camera point, so the two waits below have no length and the
  // chain still reaches the panel.
  float flight = 0;
  engine::Transform* camera = FreeCamera();
  engine::GameObject* point = _cameraPosition.Get();
  if (camera && point) {
    engine::Vector3 goal = point->GetTransform().Position();
    const engine::GameObject* model = Model();
    if (model && model->Name() == RAISED_MODEL) goal.y += 1;
    flight = FlyCamera(*camera, goal, point->GetTransform().EulerAngles(), nullptr);
  }
  HideInterface();
  // Both waits count from the start of the flight: if it takes 2 s, the monster stops at 0.6 s and
  // PlayWin runs at 2 s.
  AfterRealtime(STOP_AT * flight, engine::Bound(*this, [](WinAnimation& self) {
                  if (EndingMonster* monster = self.Monster()) monster->Stop();
                }));
  AfterRealtime(flight, engine::Bound(*this, &WinAnimation::PlayWin));
}

void WinAnimation::PlayWin() {
  if (engine::GameObject* model = Model())
    if (auto* animator = model->GetComponent<engine::Animator>()) animator->SetTrigger(ON_WIN);
  AfterRealtime(EXPLOSIONS_DELAY, engine::Bound(*this, [](WinAnimation& self) {
                  for (const auto& explosion : self._explosions)
                    if (engine::GameObject* object = explosion.Get()) object->SetActive(true);
                }));
  // Counted from the same moment as the explosions, so the panel follows them by 1.2 s.
  AfterRealtime(PANEL_DELAY, engine::Bound(*this, &WinAnimation::ShowPanel));
}

void WinAnimation::ShowPanel() {
  if (auto* panel = GetGameObject().GetScene().FindObjectOfType<UI::WinPanel>(true)) {
    panel->PlayAnim(Progress(), Money());
    return;
  }
  // Without a panel the sequence would end with nothing to show, so the scene loader is called
  // instead.
  engine::Log::Error("The win sequence found no win panel; back to the laboratory");
  Core::SceneManagement::CustomSceneLoader::ActivateScene();
}

}  // namespace Game::Player
