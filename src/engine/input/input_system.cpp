/*
 * Turns the backend's events into held state, flags that last one frame, and pointer callbacks on
 * game objects. OnInput clears the flags, polls, and passes the events in order to HandleEvent.
 * Press picks the object under the pointer and keeps it in pressTarget_; Move and Release then
 * send drags, the up and the click to that object, wherever the pointer has gone. data_ carries
 * the gesture's details through all three. Picking asks the interface first and the world's
 * cameras after it.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/raycast.h"
#include "engine/input/pointer_raycaster.h"
#include "engine/input/pointer_receiver.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// The components of an object, held by handle so that handlers may add, remove or destroy.
std::vector<engine::Handle<Component>> ComponentsOf(GameObject* object) {
  std::vector<engine::Handle<Component>> out;
  if (!object) return out;
  for (const auto& c : object->Components()) out.emplace_back(c.get());
  return out;
}

// Each component is tested just before its turn, so one that an earlier handler disabled or
// destroyed is left out. Components added by a handler are not in the list and miss this event. A
// null object is allowed and does nothing.
template <class Fn>
void Deliver(GameObject* object, Fn&& fn) {
  for (auto& handle : ComponentsOf(object)) {
    Component* c = handle.Get();
    if (c && !c->IsDestroyPending() && c->IsActiveAndEnabled()) fn(*c);
  }
}

// Drag callbacks go only to components that implement PointerEventReceiver, while Deliver sends
// down, up and click to every active component.
template <class Fn>
void DeliverToReceivers(GameObject* object, Fn&& fn) {
  for (auto& handle : ComponentsOf(object)) {
    Component* c = handle.Get();
    if (!c || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
    if (auto* r = dynamic_cast<PointerEventReceiver*>(c)) fn(*r);
  }
}

bool HasReceiver(const GameObject& object) {
  for (const auto& c : object.Components())
    if (!c->IsDestroyPending() && c->IsActiveAndEnabled() &&
        dynamic_cast<PointerEventReceiver*>(c.get()))
      return true;
  return false;
}

// The nearest object from the element up that takes the pointer, or the element itself.
GameObject* ReceiverFor(GameObject* element) {
  // A press on a label and a release on the background of the same button both resolve to the
  // button, so they still make a click.
  for (Transform* t = &element->GetTransform(); t; t = t->Parent())
    if (HasReceiver(t->GetGameObject())) return &t->GetGameObject();
  return element;
}

}  // namespace

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {}

InputSystem::~InputSystem() = default;

Vector2 InputSystem::MoveVector() const {
  Vector2 keys{0, 0};
  // Opposite directions cancel out: Left and Right together give 0.
  if (KeyHeld(KeyCode::Right) || KeyHeld(KeyCode::D)) keys.x += 1;
  if (KeyHeld(KeyCode::Left) || KeyHeld(KeyCode::A)) keys.x -= 1;
  if (KeyHeld(KeyCode::Up) || KeyHeld(KeyCode::W)) keys.y += 1;
  if (KeyHeld(KeyCode::Down) || KeyHeld(KeyCode::S)) keys.y -= 1;
  Vector2 stick{GamepadAxisValue(GamepadAxis::LeftX), GamepadAxisValue(GamepadAxis::LeftY)};
  // Measured on the whole vector, so the dead zone is round. If it were 0.2, a length of 0.6 would
  // become (0.6 - 0.2) / (1 - 0.2) = 0.5 in the same direction. The cap at 1 is for corners, where
  // two full axes reach 1.41.
  const float len = glm::length(stick);
  if (len < kStickDeadZone) {
    stick = {0, 0};
  } else {
    // Rescaled so that the stick starts from zero at the edge of the dead zone.
    stick *= std::min(1.0f, (len - kStickDeadZone) / (1 - kStickDeadZone)) / len;
  }
  Vector2 v = keys + stick + steer_;
  const float l = glm::length(v);
  // Only shortens: two keys held diagonally, (1, 1), become about (0.71, 0.71), while a
  // half-pushed stick keeps its half speed.
  if (l > 1) v /= l;
  return v;
}

void InputSystem::OnInput(World& world) {
  // Only the flags and the delta start afresh; held keys, buttons, axes and steering last until an
  // event changes them. A press and release within one poll leave both pointer flags set, so a
  // quick tap is not lost.
  pointerDown_ = pointerUp_ = false;
  pointerDelta_ = {0, 0};
  keysDown_.fill(false);
  keysUp_.fill(false);
  buttonsDown_.fill(false);
  anyKeyDown_ = false;
  events_.clear();
  backend_->Poll(events_);
  for (const InputEvent& e : events_) HandleEvent(world, e);
}

void InputSystem::HandleEvent(World& world, const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerDown:
      // A second press without an up between them ends the first gesture as cancelled: its target
      // gets the up but no click.
      if (pointerHeld_) Release(world, pointerPosition_, true);
      Press(world, e.position);
      break;
    case T::PointerMove:
      Move(e.position);
      break;
    case T::PointerUp:
      // An up can arrive after FocusLost has already released the pointer; it is then ignored.
      if (pointerHeld_) {
        // Takes in the last stretch of movement, so the target gets its final OnDrag before
        // OnEndDrag.
        Move(e.position);
        Release(world, e.position, false);
      }
      break;
    case T::KeyDown:
      if (e.key == KeyCode::None || e.key == KeyCode::Count) break;
      // Repeated down events for a key that is already held do not count as new presses.
      if (!keys_[Index(e.key)]) {
        keys_[Index(e.key)] = true;
        keysDown_[Index(e.key)] = true;
        anyKeyDown_ = true;
      }
      break;
    case T::KeyUp:
      if (e.key == KeyCode::None || e.key == KeyCode::Count) break;
      if (keys_[Index(e.key)]) {
        keys_[Index(e.key)] = false;
        keysUp_[Index(e.key)] = true;
      }
      break;
    case T::GamepadAxisMoved:
      axes_[static_cast<int>(e.axis)] = math::Clamp(e.value, -1, 1);
      break;
    case T::GamepadButtonDown:
      if (!buttons_[static_cast<int>(e.button)]) buttonsDown_[static_cast<int>(e.button)] = true;
      buttons_[static_cast<int>(e.button)] = true;
      break;
    case T::GamepadButtonUp:
      buttons_[static_cast<int>(e.button)] = false;
      break;
    case T::GamepadConnected:
      gamepadConnected_ = true;
      break;
    case T::GamepadDisconnected:
      gamepadConnected_ = false;
      // Cleared here because a pad that is gone sends no more events, and a pushed stick would
      // otherwise keep steering.
      axes_.fill(0);
      buttons_.fill(false);
      break;
    case T::Steer:
      // Stays in force over the following frames until another Steer or a loss of focus.
      steer_ = e.position;
      break;
    case T::FocusLost:
      if (pointerHeld_) Release(world, pointerPosition_, true);
      // Held keys also get their up flag, so code waiting for a key's release sees it.
      for (std::size_t i = 0; i < kKeys; ++i)
        if (keys_[i]) {
          keys_[i] = false;
          keysUp_[i] = true;
        }
      axes_.fill(0);
      buttons_.fill(false);
      steer_ = {0, 0};
      break;
  }
}

GameObject* InputSystem::PickWorld(World& world, const Vector2& p) {
  std::vector<Camera*> cameras = Camera::AllCameras();
  const WorldRaycaster* physics = world.Get<WorldRaycaster>();
  // Goes from the last camera to the first; one that finds nothing under the point leaves it to
  // the next.
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Camera* camera = *it;
    if (!camera->PixelRect().Contains(p)) continue;
    const LayerMask mask =
        camera->CullingMask().Without(Layers::kIgnoreRaycast).Without(Layers::kUI);
    if (mask.bits == 0) continue;
    const Ray ray = camera->ScreenPointToRay(p);
    const float reach = camera->FarClipPlane();
    data_.camera = camera;
    if (physics) {
      RaycastHit hit;
      if (physics->Raycast(ray, reach, mask, hit, TriggerHits::Collide) && hit.object) {
        data_.worldPosition = hit.point;
        data_.worldNormal = hit.normal;
        return hit.object;
      }
      // With physics installed a miss is final for this camera; renderer bounds are not tried.
      continue;
    }
    // No physics: the nearest renderer whose world bounds the ray enters.
    std::vector<Renderer*> renderers;
    if (RenderSystem* rs = world.Get<RenderSystem>())
      renderers = rs->Renderers();
    else
      renderers = world.FindObjectsOfType<Renderer>();
    GameObject* best = nullptr;
    // Starting from the far plane leaves out anything beyond it. Of two renderers at equal
    // distance the first one stays.
    float bestDistance = reach;
    for (Renderer* r : renderers) {
      if (!r->IsActiveAndEnabled() || !mask.Contains(r->GetGameObject().Layer())) continue;
      const float d = r->WorldBounds().IntersectRay(ray);
      if (d >= 0 && d < bestDistance) {
        bestDistance = d;
        best = &r->GetGameObject();
      }
    }
    if (best) {
      data_.worldPosition = ray.GetPoint(bestDistance);
      // Bounds give no surface normal, so the one reported points straight back along the ray.
      data_.worldNormal = -ray.direction;
      return best;
    }
  }
  return nullptr;
}

// The interface wins over the world whenever its first hit has an object; later hits are not
// looked at. Besides returning the object, this writes the hit's details into data_.
GameObject* InputSystem::PickTarget(World& world, const Vector2& p, bool& overInterface) {
  overInterface = false;
  if (PointerRaycaster* ui = world.Get<PointerRaycaster>()) {
    std::vector<PointerHit> hits;
    ui->RaycastPointer(p, hits);
    if (!hits.empty() && hits.front().object) {
      overInterface = true;
      data_.worldPosition = hits.front().worldPosition;
      data_.camera = nullptr;
      return ReceiverFor(hits.front().object);
    }
  }
  return PickWorld(world, p);
}

void InputSystem::Press(World& world, const Vector2& p) {
  pointerHeld_ = true;
  pointerDown_ = true;
  pointerPosition_ = p;
  // Must be cleared before PickTarget, which writes the hit point and camera into it.
  data_ = {};
  data_.position = data_.pressPosition = p;
  data_.pressTime = world.GetTime().UnscaledTime();
  bool over = false;
  GameObject* target = PickTarget(world, p, over);
  data_.overInterface = over;
  data_.pressTarget = data_.currentTarget = target;
  pressTarget_ = target;
  Deliver(target, [&](Component& c) { c.OnPointerDown(data_); });
}

void InputSystem::Move(const Vector2& p) {
  const Vector2 delta = p - pointerPosition_;
  // Adds up over the frame, also with no button held: moves of 3 and 4 pixels to the right give 7,
  // while data_.delta holds one step at a time.
  pointerDelta_ += delta;
  pointerPosition_ = p;
  if (!pointerHeld_ || (delta.x == 0 && delta.y == 0)) return;
  data_.delta = delta;
  data_.position = p;
  GameObject* target = pressTarget_.Get();
  data_.pressTarget = target;
  if (!target) return;
  // There is no minimum distance: the first movement that is not zero starts the drag, and OnDrag
  // follows for that same step.
  if (!data_.dragging) {
    data_.dragging = true;
    DeliverToReceivers(target, [&](PointerEventReceiver& r) { r.OnBeginDrag(data_); });
  }
  DeliverToReceivers(target, [&](PointerEventReceiver& r) { r.OnDrag(data_); });
}

void InputSystem::Release(World& world, const Vector2& p, bool cancelled) {
  pointerHeld_ = false;
  pointerUp_ = true;
  pointerPosition_ = p;
  data_.position = p;
  data_.delta = {0, 0};
  GameObject* target = pressTarget_.Get();
  data_.pressTarget = target;
  bool over = false;
  // PickTarget overwrites the point and camera, so they are saved and put back: the up and click
  // handlers see where the press landed.
  const Vector3 pressPoint = data_.worldPosition;
  Camera* pressCamera = data_.camera;
  GameObject* under = cancelled ? nullptr : PickTarget(world, p, over);
  data_.currentTarget = under;
  data_.worldPosition = pressPoint;
  data_.camera = pressCamera;
  pressTarget_.Reset();
  if (!target) return;
  Deliver(target, [&](Component& c) { c.OnPointerUp(data_); });
  if (data_.dragging) {
    DeliverToReceivers(target, [&](PointerEventReceiver& r) { r.OnEndDrag(data_); });
    data_.dragging = false;
  }
  // A press on one object released over another gives the first its up but no click. A drag that
  // ends over its own target does click, after OnEndDrag.
  if (!cancelled && under == target)
    Deliver(target, [&](Component& c) { c.OnPointerClick(data_); });
}

InputSystem& InstallInput(World& world, std::unique_ptr<InputBackend> backend) {
  return world.AddSubsystem<InputSystem>(std::move(backend));
}

}  // namespace engine
