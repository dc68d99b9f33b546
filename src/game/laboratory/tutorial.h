#pragma once
// The laboratory's guided tutorials (the flags themselves are ::Tutorial of the progress
// module): the first mix points at fangs, then fire, then the mix control; the new-ingredient
// tutorial points at the stone and ends with the first tap on one of the three tutorial
// ingredients. It also brings the shop button in when the upgrade tutorial is completed.

#include <array>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Labaratory {

namespace MainComputer {
class Ingradient;
}

class Tutorial : public engine::Component {
 public:
  static constexpr float DIALOG_FADE_TIME = 0.5f;

  // Scene-set fields, each under its member's name; set before the component comes alive.
  static void Fields(engine::FieldList<Tutorial>& f);

  Tutorial() = default;
  Tutorial(const Tutorial&) = delete;

  // The laboratory's tutorial component of the live scene, or null.
  static Tutorial* Current() { return _current.Get(); }

  // Starts the first-mix tutorial while it is pending.
  void TryFirstStartTutorial();
  // Starts the new-ingredient tutorial once the first mix is done, while it is pending.
  void TryNewMixTutorial();
  // The first tap on a tutorial ingredient ends the new-ingredient tutorial.
  void OnPressedNewIngradient(MainComputer::Ingradient& ingradient);
  // The mixer tells the tutorial that the mix control was used.
  void OnPressedMix();
  // The mixer tells the tutorial whenever it offers or withdraws the mix control, so that the
  // first mix's finger points at MIX only while MIX is there to be pressed.
  void OnChangedMixControl(bool isShowed);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class Listening { None, FirstMix, NewIngradient };

  void ShowDialog(engine::GameObject* text, std::function<void()> then);
  void HideDialog();
  void Listen(Listening what);
  void StopListening();
  // The first mix's finger, from what is in the slots: the fangs, then the fire, then MIX.
  void UpdateFirstMixFinger();
  void OnUpgradeTutorialCompleted();

  engine::Handle<engine::CanvasGroup> _tutorialDialog;
  engine::Handle<engine::GameObject> _block;
  engine::Handle<engine::GameObject> _firstMixText;
  engine::Handle<engine::GameObject> _newMixText;
  engine::Handle<MainComputer::Ingradient> _fangsIngradient;
  engine::Handle<MainComputer::Ingradient> _fireIngradient;
  engine::Handle<MainComputer::Ingradient> _stoneIngradient;
  engine::Handle<engine::GameObject> _fangsFinger;
  engine::Handle<engine::GameObject> _fireFinger;
  engine::Handle<engine::GameObject> _mixFinger;
  engine::Handle<engine::GameObject> _stoneFinger;
  engine::Handle<engine::RectTransform> _ingradientsButton;
  bool _tapedFangs = false;
  bool _tapedFire = false;
  bool _isShowedMix = false;

  Listening _listening = Listening::None;
  std::array<engine::EventToken, 3> _selectTokens{};
  engine::EventToken _upgradeToken;
  static inline engine::Handle<Tutorial> _current;
};

}  // namespace Labaratory
