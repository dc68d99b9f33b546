/*
 * Places one gold stickman on the walkable mesh and makes it follow this fleeing anchor until it
 * dies. Init does the setup and leaves _stickman empty on failure, which keeps Update idle. The
 * stickman's death completes its progress entries and removes the anchor.
 */
#include "game/city/crowds/gold_spawn.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/ui/progress_bar.h"

namespace Game::Stickmens {

void GoldSpawn::Init() {
  engine::GameObject& self = GetGameObject();
  FindMonster("Gold spawn");
  const GoldStickmen* original = _goldStickmanTemplate.Get();
  engine::Vector3 at;
  // Without a template the mesh is not searched, so `at` is used only after a successful search.
  if (!original || !SampleWalkable(GetTransform().Position(), SPAWN_SEARCH, at)) {
    engine::Log::Error(engine::Log::Cat(
        "Gold spawn \"", self.Name(),
        "\": ", original ? "farther than 2 from the walkable mesh" : "no gold stickman template",
        "; no gold stickman starts there"));
    return;
  }
  engine::Transform& anchor = GetTransform();
  engine::GameObject& copy =
      engine::Instantiate(original->GetGameObject(), at, anchor.Rotation(), anchor.Parent());
  copy.SetActive(true);
  anchor.SetPosition(at);
  // The agent is moved along with the transform, so that anchor, agent and stickman all start from
  // the same snapped point.
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->Warp(at);
  GoldStickmen* stickman = copy.GetComponent<GoldStickmen>();
  engine::Scene& scene = self.GetScene();
  stickman->SetCounter(scene.FindObjectOfType<UI::GoldStickmensCounter>());
  stickman->SetSlowMotion(scene.FindObjectOfType<Core::Tools::SlowMotion>());
  _stickman = stickman;
  _deathToken = stickman->OnDeath.Subscribe(engine::Bound(*this, &GoldSpawn::OnStickmanDeath));
  // Registered only once the stickman exists, so a failed spawn adds nothing to the progress that
  // could never be completed. OnStickmanDeath completes both entries.
  UI::ProgressBar::AddElement(copy, true);
  UI::ProgressBar::AddCounterElement(UI::ProgressBar::GOLD_STICKMENS);
}

void GoldSpawn::Update() {
  if (_stickman) UpdateFlight();
}

void GoldSpawn::FollowAnchor(const engine::Vector3& anchor) {
  if (GoldStickmen* stickman = _stickman.Get()) stickman->SetTarget(anchor);
}

void GoldSpawn::ComeToRest() {
  if (GoldStickmen* stickman = _stickman.Get()) stickman->Stop();
}

void GoldSpawn::OnStickmanDeath(GoldStickmen& stickman) {
  stickman.OnDeath.Unsubscribe(_deathToken);
  UI::ProgressBar::CompleteElement(stickman.GetGameObject(), true);
  UI::ProgressBar::CompleteCounterElement(UI::ProgressBar::GOLD_STICKMENS);
  engine::Destroy(GetGameObject());
}

void GoldSpawn::OnDestroy() {
  // Covers an anchor removed while its stickman still lives, whose death would otherwise call into
  // a destroyed component.
  if (GoldStickmen* stickman = _stickman.Get()) stickman->OnDeath.Unsubscribe(_deathToken);
}

}  // namespace Game::Stickmens
