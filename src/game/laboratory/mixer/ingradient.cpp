#include "game/laboratory/mixer/ingradient.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/device/extention.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"
#include "game/progress/tutorial.h"

namespace Labaratory::MainComputer {

using Core::Tools::Saves::SaveManager;

namespace {
// The tutorial's third ingredient, obtained as soon as the first mix has been made.
constexpr const char* STONE_ID = "stone";
}  // namespace

void Ingradient::Setup(const IngradientRecord& record, const Parts& parts) {
  _id = record.id;
  _dontShowOpenAnim = record.dontShowOpenAnim;
  _price = record.price;
  _isBuyItem = record.isBuyItem;
  _isLocked = record.isLocked;
  _levelForOpen = record.levelForOpen;
  _newPanel = parts.newPanel;
  _particle = parts.particle;
  _itemParent = parts.itemParent;
  _item = parts.item;
  _leftIdle = parts.leftIdle;
  _rightIdle = parts.rightIdle;
  _leftShot = parts.leftShot;
  _rightShot = parts.rightShot;
  _platformShot = parts.platformShot;
  _stickmenIdle = parts.stickmenIdle;
}

engine::ParticleSystem* Ingradient::Particle() const { return _particle.Get(); }

engine::Transform* Ingradient::ItemParent() const {
  return _itemParent ? &_itemParent->GetTransform() : nullptr;
}

engine::Transform* Ingradient::Item() const { return _item ? &_item->GetTransform() : nullptr; }

bool Ingradient::IsOpened() const {
  if (_isLocked || _isBuyItem)
    return SaveManager::GetBool(SaveKeys::INGRADIENT_IS_UNLOCKED.For(_id),
                                SaveKeys::INGRADIENT_IS_UNLOCKED.defaultValue);
  if (_levelForOpen == 0) return true;
  const int level = SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name,
                                        SaveKeys::CURRENT_LEVEL_DEFAULT_FOR_INGRADIENTS);
  if (level > _levelForOpen) return true;
  return _id == STONE_ID && !Tutorial::FirstMixTutorial();
}

bool Ingradient::IsShowedAnim() const {
  return _dontShowOpenAnim || SaveManager::GetBool(SaveKeys::INGRADIENT_SHOWED.For(_id),
                                                   SaveKeys::INGRADIENT_SHOWED.defaultValue);
}

void Ingradient::Unblock() {
  SaveManager::SetBool(SaveKeys::INGRADIENT_IS_UNLOCKED.For(_id), true);
  OnUnlocked.Raise();
}

void Ingradient::SetNewPanelVisible(float value) {
  if (!_newPanel) return;
  _newPanel->GetTransform().SetLocalScale(engine::Vector3(NEW_PANEL_SCALE * value));
}

void Ingradient::Awake() { _isNewIngradientTutorial = Tutorial::NewIngradientMixTutorial(); }

void Ingradient::OnEnable() {
  if (_newPanel && SaveManager::GetBool(SaveKeys::INGRADIENT_IS_USED.For(_id),
                                        SaveKeys::INGRADIENT_IS_USED.defaultValue))
    _newPanel->SetActive(false);
  if (_item) _item->GetTransform().SetLocalScale(engine::Vector3(1.0f));
}

bool Ingradient::TapIsBlocked() const {
  if (_isSelected || Core::Tools::Extention::IsPointerOverUIObject(this)) return true;
  // A visit that began while the upgrade tutorial was waiting sends the player to the
  // collection first.
  return !Tutorial::NewIngradientMixTutorial() && Tutorial::UpgradeTutorial() &&
         !_isNewIngradientTutorial;
}

void Ingradient::OnPointerClick(const engine::PointerEventData&) {
  if (TapIsBlocked()) return;
  _isSelected = true;
  if (_newPanel && _newPanel->ActiveSelf()) {
    engine::Handle<engine::GameObject> badge = _newPanel;
    engine::tween::Scale(badge->GetTransform(), 0.0f, NEW_PANEL_HIDE_TIME).OnComplete([badge] {
      if (badge) badge->SetActive(false);
    });
    SaveManager::SetBool(SaveKeys::INGRADIENT_IS_USED.For(_id), true);
  }
  OnSelected.Raise(*this);
}

}  // namespace Labaratory::MainComputer
