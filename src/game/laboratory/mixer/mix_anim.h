#pragma once
// The summoning capsule and the choreography of a mix. A mix slides the laboratory's interface
// away, shoots the two ingredients into the capsule and looks the pair up in the recipes: a
// match turns the blank test figure into the monster, opens it, records it as the monster of the
// coming level and enters the level preloaded when the laboratory opened; no match fails
// unmistakably (a failure sound, an explosion, "FAIL" in red on the monitor, a "MIX FAILED"
// banner and a jolt of the camera), and everything is put back.
//
// The next level is chosen once per visit, when the capsule first runs: "Level_TD" with three
// tower-defence stars, otherwise "Level_" + "current_level" modulo 15 (0 read as 15).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/laboratory/mixer/mix_recipe.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

class MonstersDB;

namespace Labaratory {

class NewMix;

class MixAnim : public engine::Component {
 public:
  static constexpr int CITY_LEVELS = 15;
  static constexpr const char* TD_LEVEL = "Level_TD";
  static constexpr const char* CITY_LEVEL_PREFIX = "Level_";
  static constexpr const char* UNKNOWN_MONSTER = "???";
  static constexpr const char* FAIL_TEXT = "FAIL";
  static constexpr const char* CURRENT_MONSTER = "CurrentMonster";

  // Scene-set fields, each under its member's name: the capsule's scene objects and the
  // interface it slides away.
  static void Fields(engine::FieldList<MixAnim>& f);

  MixAnim() = default;
  MixAnim(const MixAnim&) = delete;

  // Runs a mix of the slot pair; onReset empties the machine after a failed mix.
  void StartAnim(const MainComputer::MixRecipe& ingradients, std::function<void()> onReset);
  // The name of the monster the pair makes if the player has made it before, else "???".
  std::string GetMonsterName(const MainComputer::MixRecipe& ingradients) const;
  // Its catalogue position if made before, else -1.
  int GetMonsterIndex(const MainComputer::MixRecipe& ingradients) const;
  // Brings out the monster at that catalogue position and enters the preloaded level in time.
  void SummonMonster(int index);
  void SetMonitorText(const std::string& text);
  void LoadGame();
  const std::vector<engine::Handle<engine::GameObject>>& Holograms() const {
    return _monstersHolograms;
  }

  // The first monster of the catalogue, in order, that the pair makes (opened or not), or -1.
  static int FindRecipe(const MonstersDB& catalogue, const MainComputer::MixRecipe& ingradients);
  // The level a visit prepares for these progress values.
  static std::string NextSceneName(int currentLevel, int tdStars);
  // The level this visit preloaded; empty before the capsule first ran.
  const std::string& PreloadedScene() const { return _preloadedScene; }

  void Start() override;

 private:
  void SlideInterfaceAway();
  void BringInterfaceBack();
  void SetInterfaceTappable(bool tappable);
  void ShowShots(const MainComputer::MixRecipe& ingradients);
  void PutEffectsAway();
  void Success(int index);
  void SummonMonsterFromMix();
  void Failure();
  void ShowFailure();
  // Runs `step` after `seconds` of real time, as long as the capsule lives.
  void After(float seconds, std::function<void(MixAnim&)> step);

  engine::Handle<engine::Text> _monitorText;
  std::array<engine::Handle<engine::ParticleSystem>, 2> _lightening;
  engine::Handle<engine::ParticleSystem> _mixParticle;
  engine::Handle<engine::ParticleSystem> _explosionParticle;
  engine::Handle<engine::GameObject> _camera;
  engine::Handle<engine::Animator> _blank;
  engine::Handle<engine::ParticleSystem> _failExplosionParticle;
  engine::Handle<engine::ParticleSystem> _blankExplosionParticle;
  engine::Handle<engine::ParticleSystem> _returnExplosion;
  engine::Handle<engine::RectTransform> _settingButton;
  engine::Handle<engine::RectTransform> _coinsPanel;
  engine::Handle<engine::RectTransform> _shopButton;
  engine::Handle<engine::RectTransform> _closeShopButton;
  engine::Handle<engine::RectTransform> _progressBar;
  engine::Handle<engine::RectTransform> _tdStars;
  engine::Handle<engine::RectTransform> _bonusChest;
  engine::Handle<engine::RectTransform> _collectionsButton;
  engine::Handle<engine::RectTransform> _dailyRewardedButton;
  engine::Handle<NewMix> _newMix;
  engine::Handle<engine::Animator> _monsterNameAnimator;
  engine::Handle<engine::Text> _monsterNameText;
  engine::Handle<engine::Animator> _failBanner;
  engine::Color _failColor{1.0f, 0.25f, 0.2f, 1.0f};
  // The camera's jolt at the failure: its sideways offset over the jolt, from 0 to 1 in time.
  engine::AnimationCurve _failShake;
  engine::Handle<engine::GameObject> _normalGlass;
  engine::Handle<engine::GameObject> _brokenGlass;
  std::vector<engine::Handle<engine::GameObject>> _monsters;
  std::vector<engine::Handle<engine::GameObject>> _monstersHolograms;

  // The pair of the mix under way, and its onReset.
  MainComputer::MixRecipe _mixing;
  std::function<void()> _onReset;
  engine::Handle<engine::GameObject> _shownStickmen;
  int _pendingMonster = -1;
  float _dailyRestX = 0;
  // Resting scales, taken when the capsule first runs.
  engine::Vector3 _blankScale{1.0f};
  std::vector<engine::Vector3> _monsterScales;
  std::string _preloadedScene;
};

}  // namespace Labaratory
