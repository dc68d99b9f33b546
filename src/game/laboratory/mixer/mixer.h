#pragma once
// The laboratory's mixing machine: two slots, left (0) and right (1). Tapping an ingredient on
// the conveyor moves it into the first empty slot, tapping a filled slot sends its ingredient
// back, and the mix control hands the pair to the mix animation. With a pair in the slots the
// monitor names the monster it makes (once the player has made it) and shows its hologram; a pair
// left alone for 2.5 s plays a warning and mixes by itself when the warning ends.
//
// One step at a time: while an ingredient moves, a mix runs or a panel has hidden the controls,
// ingredient taps are refused and return, clear and mix requests are ignored. A step under way
// (IsAnimating) and controls hidden by a panel are kept apart, so that a panel closing never
// ends a move, a return or a mix, and the controls and the idle timer are only ever set from the
// slots' state once nothing is under way.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/laboratory/mixer/mix_recipe.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Core::Audio {
class AudioPlayer;
}

namespace Labaratory {
class MixAnim;
class Tutorial;
}  // namespace Labaratory

namespace Labaratory::MainComputer {

class ReturnIngradientCollider;

class Mixer : public engine::Component {
 public:
  static constexpr float MOVE_TIME = 0.35f;
  static constexpr float SLOT_SCALE = 1.5f;
  static constexpr float WAITING_TIME = 2.5f;
  static constexpr float SELECT_PAIR_DELAY = 0.8f;
  static constexpr const char* SELECT_SOUND = "Item_Select2";
  static constexpr const char* WARNING_SOUND = "WARNING_5sec_Mix";
  static constexpr const char* CHOOSE_TEXT = "CHOOSE INGREDIENT";
  static constexpr const char* SECOND_TEXT = "SECOND INGREDIENT";

  // Scene-set fields, each under its member's name: the machine's scene objects, one per slot
  // where there are two.
  static void Fields(engine::FieldList<Mixer>& f);

  Mixer() = default;
  Mixer(const Mixer&) = delete;

  // Handler of every ingredient's OnSelected: into the first empty slot, or refused.
  void OnSelectedIngradient(Ingradient& ingradientButton);
  // Sends the ingredient of slot 0 or 1 back to the conveyor.
  void OnClickedReturnIngradient(int index);
  // The clear control: both slots back.
  void ClearIngradients();
  // The mix control (and the idle timer): the pair goes to the mix animation.
  void StartMix();
  // Empties the slots and puts the given pair in (the new-mix offer).
  void SelectTwoIngradients(Ingradient& first, Ingradient& second);
  // Laboratory panels hide the controls while they are open and show them again when they close;
  // each HideUI is undone by one ShowUI, so the controls come back when the last panel closes.
  void HideUI();
  void ShowUI();
  void ResetWaitingTimer();
  void StopWaitingTimer();
  void SetMonitorText(std::string text);

  bool IsShowedUI() const { return _isShowedUI; }
  // A move into or out of a slot, or a mix, is under way.
  bool IsAnimating() const { return _isAnimating; }
  // A panel has hidden the controls (between HideUI and ShowUI).
  bool IsUIHidden() const { return _isUIHidden; }
  const MixRecipe& Recipe() const { return _recipe; }
  int CurrentHologram() const { return _currentHologram; }
  // Whether the idle timer or its warning is running.
  bool IsWaiting() const;
  bool IsWarning() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  // Neither a step under way nor a panel over the machine.
  bool AcceptsInput() const { return !_isAnimating && !_isUIHidden; }
  void Select(Ingradient& ingradient);
  void PlaceInSlot(Ingradient& ingradient, int slot);
  void FinishSelection(Ingradient& ingradient, int slot);
  void Return(int index);
  void ReturnAll();
  void SendHome(Ingradient& ingradient, int slot);
  void FinishReturn(Ingradient& ingradient, int slot);
  // Offers the controls the slots call for (none while a panel hides them) and runs the idle
  // timer exactly while the mix control is offered.
  void UpdateControls();
  void SetControl(engine::Handle<engine::Animator>& control, bool active);
  void HideHologram();
  void PlayWarning();
  engine::GameObject* Hologram(int index) const;

  engine::Handle<Tutorial> _tutorial;
  std::vector<engine::Handle<Ingradient>> _ingradients;
  std::array<engine::Handle<engine::GameObject>, 2> _slots;
  std::array<engine::Handle<engine::Animator>, 2> _light;
  std::array<engine::Handle<engine::ParticleSystem>, 2> _lightening;
  std::array<engine::Handle<ReturnIngradientCollider>, 2> _returnIngradientColliders;
  engine::Handle<engine::Text> _monitorText;
  // The monitor's colour as the scene made it; a failed mix turns it red for a while.
  engine::Color _monitorColor = engine::Color::White();
  engine::Handle<MixAnim> _mixAnim;
  engine::Handle<engine::Animator> _clearButton;
  engine::Handle<engine::Animator> _mixButton;

  MixRecipe _recipe;
  bool _isAnimating = false;
  bool _isUIHidden = false;
  int _uiHiders = 0;
  engine::Tween _waitingTween;
  int _currentHologram = -1;
  engine::Handle<Core::Audio::AudioPlayer> _warningSound;
  bool _isShowedUI = false;

  std::vector<std::pair<engine::Handle<Ingradient>, engine::EventToken>> _selectTokens;
  std::array<engine::EventToken, 2> _returnTokens{};
};

}  // namespace Labaratory::MainComputer
