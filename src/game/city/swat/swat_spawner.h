#pragma once
// The police's answer to the destruction: three waves of SWAT units, at WAVE_PERCENTS of the
// progress bar's Percent. The thresholds are tested in order every frame and a wave counts as
// started at once, so a share that jumps past several thresholds in one frame starts every one
// of those waves in that frame, each at its own place.
//
// A wave's centre lies _spawnDistanceToPlayer from the monster in a random direction; its units
// (while fewer than _spawnCount) are spread over a square of _spawnRadius round it. Every point is
// clamped into _spawnArea (x and z extents, centred on the world origin) and snapped to the
// nearest "Walkable" mesh point within _spawnRadius / 2; a point with no mesh near it is drawn
// again the next frame, so a unit never stands off the mesh (nor inside a building, which the
// mesh leaves out). The centre shows the "summon_swat" effect, the units appear as the spawner's
// children facing the monster, and then the alarm siren sounds SIREN_PLAYS times in a row.
//
// StopSpawning() (the level has ended) starts no more waves; a wave under way finishes. No wave
// starts while the level is paused.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/city/level/level_actors.h"
#include "game/city/swat/swat_stickmen.h"
#include "game/ui/progress_bar.h"

namespace Game::SWAT {

class SWATSpawner : public WaveSpawner {
 public:
  static constexpr int WAVE_PERCENTS[] = {25, 50, 75};
  static constexpr const char* WALKABLE_AREA = "Walkable";
  static constexpr const char* SUMMON_PARTICLE = "summon_swat";
  static constexpr const char* SIREN_SOUND = "alarm_siren_loop_01";
  static constexpr int SIREN_PLAYS = 3;

  static void Fields(engine::FieldList<SWATSpawner>& f) {
    f.Add("_target", &SWATSpawner::_target);
    f.Add("_template", &SWATSpawner::_template);
    f.Add("_progress", &SWATSpawner::_progress);
    f.Add("_spawnCount", &SWATSpawner::_spawnCount);
    f.Add("_spawnRadius", &SWATSpawner::_spawnRadius);
    f.Add("_spawnDistanceToPlayer", &SWATSpawner::_spawnDistanceToPlayer);
    f.Add("_spawnArea", &SWATSpawner::_spawnArea);
  }

  void StopSpawning() override { _isStoped = true; }

  int Wave() const { return _wave; }
  engine::GameObject* Target() const { return _target.Get(); }
  UI::ProgressBar* Progress() const { return _progress.Get(); }
  bool IsStoped() const { return _isStoped; }
  float SpawnRadius() const { return _spawnRadius; }
  engine::Vector2 SpawnArea() const { return _spawnArea; }

  void Start() override;
  void Update() override;

 private:
  engine::Routine SpawnWave();
  // The candidate clamped into the allowed area and snapped to the walkable mesh, or false.
  bool Snap(engine::Vector3 candidate, engine::Vector3& point) const;
  void Summon(const engine::Vector3& at);
  void PlaySiren(int plays);

  engine::Handle<engine::GameObject> _target;
  engine::Handle<SWATStickmen> _template;
  engine::Handle<UI::ProgressBar> _progress;
  float _spawnCount = 5;
  float _spawnRadius = 5;
  float _spawnDistanceToPlayer = 5;
  engine::Vector2 _spawnArea{20, 20};
  int _wave = 0;
  bool _isStoped = false;
  int _walkableMask = 0;
};

}  // namespace Game::SWAT
