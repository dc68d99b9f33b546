/*
 * Builds and drives the ingredient belt. Restart, run by Awake and after a shop purchase, gathers
 * the obtained ingredients into _opened and places their home anchors as a still row or a loop.
 * While _needMoving is set, Update calls Move, which shifts and wraps the homes and has SizeBadges
 * refresh visibility and badge scale. TryShowNewIngradient is a separate chain over the authored
 * list; its end clears the static flag that Awake raised.
 */
#include "game/laboratory/mixer/conveyor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/laboratory/shop/shop_ingradient.h"
#include "game/laboratory/tutorial.h"

namespace Labaratory::MainComputer {

namespace {

engine::GameObject* Home(const engine::Handle<Ingradient>& ingradient) {
  engine::Transform* home = ingradient ? ingradient->ItemParent() : nullptr;
  return home ? &home->GetGameObject() : nullptr;
}

// Unlike Home, this needs a live ingredient, because the handle is dereferenced unchecked; a
// missing home reads as 0.
float HomeX(const engine::Handle<Ingradient>& ingradient) {
  engine::Transform* home = ingradient->ItemParent();
  return home ? home->LocalPosition().x : 0.0f;
}

void SetHomeX(const engine::Handle<Ingradient>& ingradient, float x) {
  engine::Transform* home = ingradient->ItemParent();
  if (!home) return;
  engine::Vector3 p = home->LocalPosition();
  p.x = x;
  home->SetLocalPosition(p);
}

}  // namespace

void Conveyor::Fields(engine::FieldList<Conveyor>& f) {
  f.Add("_conveyorLength", &Conveyor::_conveyorLength);
  f.Add("_conveyorLengthSpeed", &Conveyor::_conveyorLengthSpeed);
  f.Add("_newPanelCurve", &Conveyor::_newPanelCurve);
  f.Add("_shopIngradients", &Conveyor::_shopIngradients);
  f.Add("_ingradients", &Conveyor::_ingradients);
  f.Add("_newIngradientAnimation", &Conveyor::_newIngradientAnimation);
  f.Add("_tutorial", &Conveyor::_tutorial);
  f.Add("_testMode", &Conveyor::_testMode);
}

void Conveyor::Awake() {
  _isShowingNewIngradientAnim = true;
  Restart();
  for (const engine::Handle<Shop::ShopIngradient>& flask : _shopIngradients)
    if (flask) flask->OnBuyed.Subscribe(engine::Bound(*this, &Conveyor::Restart));
}

void Conveyor::Restart() {
  for (const engine::Handle<Ingradient>& ingradient : _ingradients)
    if (engine::GameObject* home = Home(ingradient)) home->SetActive(false);

  std::vector<engine::Handle<Ingradient>> opened;
  for (const engine::Handle<Ingradient>& ingradient : _ingradients)
    if (ingradient && (_testMode || ingradient->IsOpened())) opened.push_back(ingradient);
  const int n = static_cast<int>(opened.size());

  if (n < MIN_MOVING_COUNT) {
    _opened = std::move(opened);
    _needMoving = false;
    _convLength = 0;
    for (int k = 0; k < n; ++k) {
      // Centres the row on 0: with three ingredients the homes stand at -0.003, 0 and 0.003.
      SetHomeX(_opened[static_cast<std::size_t>(k)], k * SPACE - n * SPACE / 2 + SPACE / 2);
      if (engine::GameObject* home = Home(_opened[static_cast<std::size_t>(k)]))
        home->SetActive(true);
    }
    return;
  }

  // A uniformly random order: take a random one of those left, again and again.
  _opened.clear();
  while (!opened.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(opened.size()));
    _opened.push_back(opened[static_cast<std::size_t>(pick)]);
    opened.erase(opened.begin() + pick);
  }
  for (int k = 0; k < n; ++k) {
    // The first home starts at the right end and the others trail to its left: 0.0085, 0.005,
    // 0.0015 and so on.
    SetHomeX(_opened[static_cast<std::size_t>(k)], CONV_MAX_X - k * MOVE_SPACE);
    if (engine::GameObject* home = Home(_opened[static_cast<std::size_t>(k)]))
      home->SetActive(true);
  }
  // With five ingredients the loop is 0.0175 long, just over the visible 0.017, so a home that
  // wraps lands out of sight; four would give 0.014 and land in view.
  _convLength = n * MOVE_SPACE;
  SizeBadges();
  _needMoving = true;
}

void Conveyor::Update() {
  if (!_needMoving) return;
  Move(GetTime().DeltaTime());
}

void Conveyor::Move(float deltaTime) {
  if (_conveyorLength) {
    engine::Vector2 offset = _conveyorLength->MainTextureOffset();
    offset.y += deltaTime * _conveyorLengthSpeed;
    // Keeps the offset from 0 to 1 (1.03 becomes 0.03), so it does not grow for ever and lose
    // float precision.
    offset.y -= std::floor(offset.y);
    _conveyorLength->SetMainTextureOffset(offset);
  }
  for (const engine::Handle<Ingradient>& ingradient : _opened) {
    if (!ingradient) continue;
    // Taking off whole loop lengths keeps the spacing even after a long frame: with five
    // ingredients 0.0086 becomes -0.0089. The length check prevents an endless loop at 0.
    float x = HomeX(ingradient) + deltaTime * SPEED;
    while (x > CONV_MAX_X && _convLength > 0) x -= _convLength;
    SetHomeX(ingradient, x);
  }
  SizeBadges();
}

void Conveyor::SizeBadges() {
  for (const engine::Handle<Ingradient>& ingradient : _opened) {
    if (!ingradient) continue;
    engine::GameObject* home = Home(ingradient);
    const float x = HomeX(ingradient);
    if (x > CONV_MAX_X || x < -CONV_MAX_X) {
      if (home) home->SetActive(false);
      continue;
    }
    if (home) home->SetActive(true);
    // Between -0.005 and 0.005 the badge keeps its full size. Nearer the ends the curve's input
    // falls from 1 towards 0: x = 0.00675 or -0.00675 gives 0.5.
    float factor = 1.0f;
    if (x > -CONV_MAX_X && x < -NEW_MAX_X)
      factor = _newPanelCurve.Evaluate((x + NEW_MAX_X) / (CONV_MAX_X - NEW_MAX_X) + 1);
    else if (x > NEW_MAX_X && x < CONV_MAX_X)
      factor = _newPanelCurve.Evaluate((x - NEW_MAX_X) / -(CONV_MAX_X - NEW_MAX_X) + 1);
    ingradient->SetNewPanelVisible(factor);
  }
}

void Conveyor::TryShowNewIngradient(int i) {
  for (int k = std::max(i, 0); k < static_cast<int>(_ingradients.size()); ++k) {
    Ingradient* ingradient = _ingradients[static_cast<std::size_t>(k)].Get();
    if (!ingradient || !ingradient->IsOpened() || ingradient->IsShowedAnim()) continue;
    NewIngradientAnimation* presentation = _newIngradientAnimation.Get();
    if (!presentation) break;
    // Shows one ingredient and leaves; the callback resumes at k + 1, so the same entry is not
    // offered twice in one walk.
    presentation->Show(ingradient->GetGameObject(), ingradient->ID(),
                       engine::Bound(*this, &Conveyor::TryShowNewIngradient, k + 1));
    return;
  }
  // Reached when nothing is left to present, or when there is no presentation object to show it
  // with.
  _isShowingNewIngradientAnim = false;
  if (Tutorial* tutorial = _tutorial.Get()) tutorial->TryNewMixTutorial();
}

}  // namespace Labaratory::MainComputer
