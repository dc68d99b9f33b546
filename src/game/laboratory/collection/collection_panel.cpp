/*
 * Builds the grid of cards once in Start, then shows and hides it by tweening a canvas group and
 * the close button. Open and Hide are the two halves of that, with Close and CloseManual as the
 * ways into Hide. The _isOpen flag changes at once while the fade runs on, so it tells what was
 * last asked for, not what is still visible.
 */
#include "game/laboratory/collection/collection_panel.h"

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/laboratory/back_button.h"
#include "game/laboratory/collection/collection_card.h"
#include "game/laboratory/collection/info_panel.h"
#include "game/laboratory/collection/upgrade_card_animation.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"

namespace Labaratory::Collection {

namespace tween = engine::tween;

void CollectionPanel::Fields(engine::FieldList<CollectionPanel>& f) {
  f.Add("_fade", &CollectionPanel::_fade);
  f.Add("_templateCard", &CollectionPanel::_templateCard);
  f.Add("_rewardedButtons", &CollectionPanel::_rewardedButtons);
  f.Add("_closeButton", &CollectionPanel::_closeButton);
  f.Add("_shopButton", &CollectionPanel::_shopButton);
  f.Add("_mixer", &CollectionPanel::_mixer);
  f.Add("_infoPanel", &CollectionPanel::_infoPanel);
  f.Add("_upgradeCardAnimation", &CollectionPanel::_upgradeCardAnimation);
  f.Add("_columns", &CollectionPanel::_columns);
  f.Add("_cellSpacing", &CollectionPanel::_cellSpacing);
}

void CollectionPanel::Start() {
  CollectionCard* templateCard = _templateCard.Get();
  if (!templateCard) return;
  engine::GameObject& original = templateCard->GetGameObject();
  engine::Transform* parent = original.GetTransform().Parent();
  auto* templateRect = original.GetComponent<engine::RectTransform>();
  const engine::Vector2 first = templateRect ? templateRect->AnchoredPosition() : engine::Vector2{};
  // A column count of zero or less falls back to one, as the count divides the index below.
  const int columns = _columns > 0 ? _columns : 1;
  const auto& monsters = MonstersDB::Current().monsters();
  for (std::size_t i = 0; i < monsters.size(); ++i) {
    engine::GameObject& copy = engine::Instantiate(original, parent);
    copy.SetName(original.Name() + "_" + monsters[i].name);
    copy.GetTransform().SetSiblingIndex(i);
    // With 4 columns and the default spacing, index 5 gives column 1 and row 1, placed 250 to the
    // right of the template and 330 below it.
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    if (auto* rect = copy.GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(first + engine::Vector2{static_cast<float>(column) * _cellSpacing.x,
                                                        -static_cast<float>(row) * _cellSpacing.y});
    if (auto* card = copy.GetComponent<CollectionCard>()) card->Init(monsters[i]);
  }
  // The template goes last because every copy is made from it.
  engine::Destroy(original);
}

// Close on the info panel does nothing during the upgrade tutorial, but the press is still used up
// there and does not reach the collection.
void CollectionPanel::Update() {
  if (!_isOpen || !BackButton::IsPressed()) return;
  if (UI::UpgradeCardAnimation* upgrade = _upgradeCardAnimation.Get();
      upgrade && upgrade->IsShowing())
    upgrade->Close();
  else if (InfoPanel* info = _infoPanel.Get(); info && info->IsOpen())
    info->Close();
  else
    Close();
}

void CollectionPanel::Open() {
  _isOpen = true;
  engine::CanvasGroup* fade = _fade.Get();
  // Stops a fade-out still running from a recent Hide; its completion would otherwise switch off
  // the panel that has just been reopened.
  if (fade) tween::Kill(*fade);
  const bool tutorial = ::Tutorial::UpgradeTutorial();
  for (const auto& offer : _rewardedButtons)
    if (offer) offer->SetActive(!tutorial);
  if (engine::RectTransform* close = _closeButton.Get()) {
    tween::Kill(*close);
    tween::AnchorPosX(*close, CLOSE_SHOWN_X, FADE_TIME);
  }
  GetGameObject().SetActive(true);
  if (fade) {
    fade->GetGameObject().SetActive(true);
    fade->SetBlocksRaycasts(true);
    tween::Fade(*fade, 1, FADE_TIME);
  }
  if (_shopButton) _shopButton->SetActive(false);
}

void CollectionPanel::Close() {
  if (::Tutorial::UpgradeTutorial()) return;
  Hide(true);
}

void CollectionPanel::CloseManual() { Hide(false); }

void CollectionPanel::Hide(bool restoreMixer) {
  // A repeated call stops here, so it neither restarts the fade nor shows the mixer's controls
  // again.
  if (!_isOpen) return;
  _isOpen = false;
  engine::CanvasGroup* fade = _fade.Get();
  if (fade) tween::Kill(*fade);
  if (_shopButton) _shopButton->SetActive(true);
  if (engine::RectTransform* close = _closeButton.Get()) {
    tween::Kill(*close);
    tween::AnchorPosX(*close, CLOSE_HIDDEN_X, FADE_TIME);
  }
  if (restoreMixer)
    if (MainComputer::Mixer* mixer = _mixer.Get()) mixer->ShowUI();
  // Without a backdrop there is no tween whose completion could switch the panel off, so it
  // happens at once.
  if (!fade) {
    GetGameObject().SetActive(false);
    return;
  }
  // While it fades the laboratory under it takes the taps again.
  fade->SetBlocksRaycasts(false);
  // The panel stays active until the fade ends, since switching it off now would cut the fade
  // short.
  tween::Fade(*fade, 0, FADE_TIME).OnComplete(engine::Bound(*this, [](CollectionPanel& panel) {
    panel.GetGameObject().SetActive(false);
  }));
}

}  // namespace Labaratory::Collection
