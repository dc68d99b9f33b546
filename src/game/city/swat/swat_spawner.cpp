/*
 * Watches the progress bar and sends waves of units after the monster. Update compares the
 * percentage with the thresholds and starts a SpawnWave routine for a threshold reached; the
 * routine draws a centre and then unit places, passes them through Snap and hands the good ones to
 * Summon. A failed draw waits a frame, so handles are looked up again after waiting. _wave is the
 * counter that keeps a threshold from firing twice.
 */
#include "game/city/swat/swat_spawner.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "game/city/level/level_manager.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/particles/particles_pool.h"

namespace Game::SWAT {

using engine::Vector3;

namespace {

// Draws that find no mesh before a wave says so in the log (it goes on looking).
constexpr int kMissesBeforeReport = 120;

}  // namespace

void SWATSpawner::Start() {
  // Ignoring the layer against itself lets units pass through one another instead of jamming in a
  // crowd.
  if (const int layer = engine::Layers::Define(SWATStickmen::SWAT_LAYER); layer >= 0)
    engine::Physics::IgnoreLayerCollision(layer, layer);
  const int walkable = engine::NavMesh::GetAreaFromName(WALKABLE_AREA);
  // The mask has one bit per area: index 3 gives 8. An unknown area leaves it 0.
  _walkableMask = walkable >= 0 ? 1 << walkable : 0;
  // Names the first missing reference only; Update tests the same three and does nothing without
  // them.
  const char* missing = !_target     ? "no monster to chase"
                        : !_template ? "no SWAT unit template"
                        : !_progress ? "no progress bar"
                                     : nullptr;
  if (missing)
    engine::Log::Error(engine::Log::Cat("SWAT spawner \"", GetGameObject().Name(), "\": ", missing,
                                        "; no SWAT wave will come"));
}

void SWATSpawner::Update() {
  if (_isStoped || !_target || !_template || LevelManager::IsPaused()) return;
  const UI::ProgressBar* progress = _progress.Get();
  if (!progress) return;
  const int percent = progress->Percent();
  for (int i = 0; i < static_cast<int>(std::size(WAVE_PERCENTS)); ++i)
    if (_wave == i && percent >= WAVE_PERCENTS[i]) {
      // Raised before the routine starts, so SpawnWave reads a number counted from 1 and the next
      // pass can match the following threshold. From wave 0 at 60 percent, the passes for 25 and
      // 50 start waves and _wave ends at 2.
      ++_wave;
      StartRoutine(SpawnWave());
    }
}

engine::Routine SWATSpawner::SpawnWave() {
  // Copied because _wave may rise while this routine is waiting, and the log lines must keep this
  // wave's number.
  const int wave = _wave;
  Vector3 centre;
  for (int misses = 0;; ++misses) {
    const engine::GameObject* monster = _target.Get();
    if (!monster) co_return;
    // The angle turns about the vertical axis: 0 degrees points along +z and 90 along +x.
    const float a = engine::Random::Range(0.0f, 360.0f) * engine::math::kDeg2Rad;
    const Vector3 candidate = monster->GetTransform().Position() +
                              Vector3(std::sin(a), 0, std::cos(a)) * _spawnDistanceToPlayer;
    if (Snap(candidate, centre)) break;
    // A monster at the city's edge leaves few directions on the mesh: the wave waits for one.
    // Told once, as news rather than as an error: nothing is wrong, and the wave comes.
    if (misses == kMissesBeforeReport)
      engine::Log::Info(engine::Log::Cat("SWAT wave ", wave,
                                         " finds no walkable mesh near the monster inside the "
                                         "spawn area; it keeps looking"));
    co_await engine::NextFrame{};
  }
  engine::Log::Info(
      engine::Log::Cat("SWAT wave ", wave, " of ", std::size(WAVE_PERCENTS), " arrives"));
  using Core::Tools::Pool::Particles::ParticlesPool;
  ParticlesPool::PlayParticle(SUMMON_PARTICLE, centre, engine::math::Identity(), Vector3(1));
  const float r = _spawnRadius;
  // The count is a float, so 5 gives five units and 2.5 would give three. A failed draw does not
  // advance i, so misses never shrink the wave.
  for (int i = 0; static_cast<float>(i) < _spawnCount;) {
    const Vector3 candidate = centre + Vector3(engine::Random::Range(-r / 2, r / 2), 0,
                                               engine::Random::Range(-r / 2, r / 2));
    Vector3 at;
    if (!Snap(candidate, at)) {
      co_await engine::NextFrame{};
      continue;
    }
    // The monster or the template may have gone while the routine waited, and Summon dereferences
    // both without a check.
    if (!_template || !_target) co_return;
    Summon(at);
    ++i;
  }
  PlaySiren(SIREN_PLAYS);
}

// With an area 20 wide, x is held within -10 to 10, so a candidate at 13 is searched for from 10.
// On failure point is left untouched.
bool SWATSpawner::Snap(Vector3 candidate, Vector3& point) const {
  candidate.x = engine::math::Clamp(candidate.x, -_spawnArea.x / 2, _spawnArea.x / 2);
  candidate.z = engine::math::Clamp(candidate.z, -_spawnArea.y / 2, _spawnArea.y / 2);
  engine::NavMeshHit hit;
  // The mesh reports a failed search with an infinite position as well.
  if (!engine::NavMesh::SamplePosition(candidate, hit, _spawnRadius / 2, _walkableMask) ||
      !std::isfinite(hit.position.x))
    return false;
  point = hit.position;
  return true;
}

void SWATSpawner::Summon(const Vector3& at) {
  engine::GameObject& unit = engine::Instantiate(_template->GetGameObject(), at,
                                                 engine::math::Identity(), &GetTransform());
  engine::GameObject& monster = *_target;
  Vector3 look = monster.GetTransform().Position();
  // Aiming at the unit's own height keeps it upright when the monster's root is higher or lower.
  look.y = at.y;
  // A monster directly at the unit's place gives no direction to look in.
  if (engine::math::Distance(look, at) > engine::math::kEpsilon) unit.GetTransform().LookAt(look);
  unit.SetActive(true);
  unit.GetComponent<SWATStickmen>()->Init(monster);
}

// Plays one siren and chains the rest from its completion: 3, 2, 1, then 0 ends it. If no player
// is available, the remaining plays are dropped.
void SWATSpawner::PlaySiren(int plays) {
  if (plays <= 0) return;
  // The alarm sounds over the whole city, whoever else is sounding it.
  if (Core::Audio::AudioPlayer* player = Core::Audio::AudioController::CreatePlayer(SIREN_SOUND))
    player->SetGroup(Core::Audio::AudioGroup::Sound)
        .OnComplete([this, plays, self = engine::Handle<SWATSpawner>(*this)] {
          // The sound can outlast the spawner, so the handle is tested before this is used.
          if (self) PlaySiren(plays - 1);
        })
        .Play();
}

}  // namespace Game::SWAT
