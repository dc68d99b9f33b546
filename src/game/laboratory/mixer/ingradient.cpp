/*
 * Decides whether an ingredient is obtained, already presented and tappable, and turns a tap into
 * a selection. The authored record says which rule applies, while unlocked, presented and used
 * states are read from SaveManager under keys built from the record's id, so SetRecord must come
 * first. A tap that passes TapIsBlocked sets _isSelected and raises OnSelected; further taps are
 * refused until Unselect.
 */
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

void Ingradient::Fields(engine::FieldList<Ingradient>& f) {
  f.Add("_newPanel", &Ingradient::_newPanel);
  f.Add("_particle", &Ingradient::_particle);
  f.Add("_itemParent", &Ingradient::_itemParent);
  f.Add("_item", &Ingradient::_item);
  f.Add("_leftIdle", &Ingradient::_leftIdle);
  f.Add("_rightIdle", &Ingradient::_rightIdle);
  f.Add("_leftShot", &Ingradient::_leftShot);
  f.Add("_rightShot", &Ingradient::_rightShot);
  f.Add("_platformShot", &Ingradient::_platformShot);
  f.Add("_stickmenIdle", &Ingradient::_stickmenIdle);
}

engine::ParticleSystem* Ingradient::Particle() const { return _particle.Get(); }

engine::Transform* Ingradient::ItemParent() const {
  return _itemParent ? &_itemParent->GetTransform() : nullptr;
}

engine::Transform* Ingradient::Item() const { return _item ? &_item->GetTransform() : nullptr; }

bool Ingradient::IsOpened() const {
  // The level plays no part for these: the saved flag that Unblock sets decides alone.
  if (_record.isLocked || _record.isBuyItem)
    return SaveManager::GetBool(SaveKeys::INGRADIENT_IS_UNLOCKED.For(_record.id),
                                SaveKeys::INGRADIENT_IS_UNLOCKED.defaultValue);
  if (_record.levelForOpen == 0) return true;
  const int level = SaveManager::GetInt(SaveKeys::CURRENT_LEVEL.name,
                                        SaveKeys::CURRENT_LEVEL_DEFAULT_FOR_INGRADIENTS);
  // Strictly greater: an ingredient with level 3 is still closed at level 3 and opens at level 4.
  if (level > _record.levelForOpen) return true;
  return _record.id == STONE_ID && !Tutorial::FirstMixTutorial();
}

bool Ingradient::IsShowedAnim() const {
  return _record.dontShowOpenAnim ||
         SaveManager::GetBool(SaveKeys::INGRADIENT_SHOWED.For(_record.id),
                              SaveKeys::INGRADIENT_SHOWED.defaultValue);
}

void Ingradient::Unblock() {
  // Saved before the event, so that a listener asking IsOpened of a locked or shop item sees the
  // new state.
  SaveManager::SetBool(SaveKeys::INGRADIENT_IS_UNLOCKED.For(_record.id), true);
  OnUnlocked.Raise();
}

void Ingradient::SetNewPanelVisible(float value) {
  if (!_newPanel) return;
  _newPanel->GetTransform().SetLocalScale(engine::Vector3(NEW_PANEL_SCALE * value));
}

// Remembers whether the new-ingredient tutorial was pending when the visit began; if so,
// TapIsBlocked still lets taps through after that tutorial has ended.
void Ingradient::Awake() { _isNewIngradientTutorial = Tutorial::NewIngradientMixTutorial(); }

void Ingradient::OnEnable() {
  // The badge follows the saved flag, so an ingredient tapped in an earlier visit does not show it
  // again.
  if (_newPanel && SaveManager::GetBool(SaveKeys::INGRADIENT_IS_USED.For(_record.id),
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
  // Set before anything else, so a second tap while the badge shrinks is refused.
  _isSelected = true;
  if (_newPanel && _newPanel->ActiveSelf()) {
    // The callback holds a handle to the badge and checks it, since the badge may be destroyed
    // before the 0.25 s are over.
    engine::Handle<engine::GameObject> badge = _newPanel;
    engine::tween::Scale(badge->GetTransform(), 0.0f, NEW_PANEL_HIDE_TIME).OnComplete([badge] {
      if (badge) badge->SetActive(false);
    });
    SaveManager::SetBool(SaveKeys::INGRADIENT_IS_USED.For(_record.id), true);
  }
  OnSelected.Raise(*this);
}

}  // namespace Labaratory::MainComputer
