/*
 * Gives each registered crowd a pointer and decides every frame which pointers show.
 * SummonNewElement copies the pointer and Init ties it to its crowd; Navigator::Update then drops
 * the crowds that have gone, sorts the rest by distance and only flips Show or Hide. The pointer's
 * own Update turns that flag into fading and moves it along the edge. A pointer whose crowd
 * reaches zero destroys itself, while its entry stays until the crowd's handle is empty.
 */
#include "game/ui/navigator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/bound.h"
#include "engine/core/insertion_sort.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/city/crowds/group.h"
#include "game/city/player/base_character.h"

namespace UI::Navigator {

using Game::Stickmens::Group;

namespace {

constexpr float RADIANS_TO_DEGREES = 57.29578f;
// Horizontal lengths up to this count as no direction, which avoids dividing by zero.
constexpr float MIN_DIRECTION = 1e-5f;

}  // namespace

// ---- GroupNavigator ----

engine::Vector2 GroupNavigator::EdgePosition(const engine::Vector3& direction,
                                             const engine::Vector2& frame, float* arrowDegrees) {
  engine::Vector3 d{direction.x, 0, direction.z};
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  // The zero vector gives an angle of zero below, so a crowd right at the monster has its pointer
  // at the top middle.
  d = length <= MIN_DIRECTION ? engine::Vector3(0) : d / length;
  // The angle runs anticlockwise from up. On a frame of 800 by 400, direction (1, 0, 0) gives -90
  // degrees and the place (400, 0), while (0, 0, 1) gives 0 degrees and (0, 200).
  const float angle = std::atan2(-d.x, d.z);
  if (arrowDegrees) *arrowDegrees = angle * RADIANS_TO_DEGREES;
  return {-std::sin(angle) * frame.x / 2, std::cos(angle) * frame.y / 2};
}

void GroupNavigator::Init(engine::GameObject& player, Group& group,
                          engine::RectTransform& parentRect) {
  // Has to come before _group changes: the token belongs to the event of the crowd held until now.
  Unsubscribe();
  _player = player;
  _group = group;
  _parentRect = parentRect;
  _countToken =
      group.OnChangedCount.Subscribe(engine::Bound(*this, &GroupNavigator::OnChangedCount));
  // Writes the first count without waiting for a change; a crowd already at zero starts leaving at
  // once.
  OnChangedCount();
}

void GroupNavigator::OnChangedCount() {
  Group* group = _group.Get();
  const int count = group ? group->CountOfStickmens() : 0;
  if (engine::Text* text = _textCount.Get()) text->SetText(std::to_string(count));
  if (count > 0) return;
  // From here on no change of the count can start the fade a second time.
  Unsubscribe();
  _isShowed = false;
  _leaving = true;
  engine::CanvasGroup* alpha = _alpha.Get();
  if (!alpha) {
    engine::Destroy(GetGameObject());
    return;
  }
  engine::tween::Kill(*alpha);
  engine::tween::Fade(*alpha, 0, FADE_TIME)
      .OnComplete(engine::Bound(
          *this, [](GroupNavigator& pointer) { engine::Destroy(pointer.GetGameObject()); }));
}

void GroupNavigator::Show() { _isShowed = true; }

void GroupNavigator::Hide() { _isShowed = false; }

void GroupNavigator::Update() {
  Group* group = _group.Get();
  engine::GameObject* player = _player.Get();
  engine::RectTransform* rect = _rect.Get();
  engine::RectTransform* frame = _parentRect.Get();
  // At zero stickmen this also leaves the alpha to the tween started in OnChangedCount, which the
  // fade below would otherwise write against.
  if (!group || group->CountOfStickmens() == 0 || !player || !rect || !frame) return;
  const float dt = GetTime().DeltaTime();
  // Fades in or out over FADE_TIME, from wherever it is.
  if (engine::CanvasGroup* alpha = _alpha.Get()) {
    const float target = _isShowed ? 1.0f : 0.0f;
    // A frame of 0.05 s moves the alpha by 0.25, so a whole fade takes four such frames; min and
    // max stop it exactly on the target.
    const float step = dt / FADE_TIME;
    const float now = alpha->Alpha();
    if (now != target)
      alpha->SetAlpha(now < target ? std::min(target, now + step) : std::max(target, now - step));
  }
  float degrees = 0;
  const engine::Vector2 target =
      EdgePosition(group->Center() - player->GetTransform().Position(), frame->Size(), &degrees);
  if (engine::GameObject* arrow = _arrow.Get())
    arrow->GetTransform().SetLocalEulerAngles({0, 0, degrees});
  // Eases on to its place, settling within about MOVE_TIME; the first frame puts it there.
  const float step = _placed ? std::min(1.0f, dt / MOVE_TIME) : 1.0f;
  _placed = true;
  const engine::Vector2 at = rect->AnchoredPosition();
  // A frame of 0.02 s covers a fifth of the distance left; one of MOVE_TIME or longer lands on the
  // target, since the step is capped at 1.
  rect->SetAnchoredPosition(at + (target - at) * step);
}

void GroupNavigator::Unsubscribe() {
  if (Group* group = _group.Get()) group->OnChangedCount.Unsubscribe(_countToken);
}

void GroupNavigator::OnDestroy() { Unsubscribe(); }

// ---- Navigator ----

void Navigator::AddGroupToNavigator(Group& group) {
  if (Navigator* navigator = _current.Get()) navigator->SummonNewElement(group);
}

void Navigator::Awake() { _current = *this; }

void Navigator::Start() {
  // An interface without a monster (its own tests, a screen of it) points at nothing; a crowd
  // that registers without one is the error.
  if (auto* monster = GetGameObject().GetScene().FindObjectOfType<Game::Player::BaseCharacter>())
    _player = monster->GetGameObject();
  if (!_camera.Get()) _camera = engine::Camera::Main();
}

void Navigator::OnDestroy() {
  // Only the current navigator clears the handle, so one that took over in its Awake stays current
  // when an older one goes.
  if (_current.Get() == this) _current = nullptr;
}

void Navigator::SummonNewElement(Group& group) {
  GroupNavigator* original = _navigatorElement.Get();
  engine::GameObject* player = _player.Get();
  if (!player) {
    // The monster may have come into the scene after Start, so it is looked for once more before
    // giving up.
    if (auto* monster = GetGameObject().GetScene().FindObjectOfType<Game::Player::BaseCharacter>())
      player = &monster->GetGameObject();
  }
  engine::RectTransform* parent = _parent.Get();
  if (!original || !player || !parent) {
    engine::Log::Error(
        "The navigator cannot point at a crowd: it lacks its pointer, its frame or "
        "the monster");
    return;
  }
  _player = *player;
  engine::GameObject& copy =
      engine::Instantiate(original->GetGameObject(), &GetGameObject().GetTransform());
  // _made only grows, so a new copy does not reuse a number when entries have been erased.
  copy.SetName(original->GetGameObject().Name() + std::to_string(_made++));
  auto* element = copy.GetComponent<GroupNavigator>();
  copy.SetActive(true);
  element->Init(*player, group, *parent);
  _entries.push_back({group, *element, 0});
}

bool Navigator::InView(const engine::Vector3& point) const {
  const engine::Camera* camera = _camera.Get();
  // Without a camera every crowd counts as out of view, so the nearest ones still get their
  // pointers.
  if (!camera) return false;
  const engine::Vector3 v = camera->WorldToViewportPoint(point);
  // The z test rejects points behind the camera, whose x and y could still fall inside the view.
  // The margin of 0.02 leaves 0.02 to 0.98 on both axes.
  return v.z > 0 && v.x >= VIEW_MARGIN && v.x <= 1 - VIEW_MARGIN && v.y >= VIEW_MARGIN &&
         v.y <= 1 - VIEW_MARGIN;
}

void Navigator::Update() {
  // Crowds that have gone, with their pointers; one fading out with its crowd's last stickman
  // finishes its fade first.
  for (std::size_t i = _entries.size(); i-- > 0;)
    if (!_entries[i].group.Get()) {
      if (GroupNavigator* element = _entries[i].element.Get(); element && !element->IsLeaving())
        engine::Destroy(element->GetGameObject());
      // Walking from the back keeps the indices still to be visited valid after an erase.
      _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
  engine::GameObject* player = _player.Get();
  if (!player) return;
  const engine::Vector3 from = player->GetTransform().Position();
  for (Entry& entry : _entries) {
    // The loop above has erased the entries with an empty group handle, so the group is used
    // without a test here and below.
    const engine::Vector3 d = entry.group->GetTransform().Position() - from;
    // The squared distance sorts the same as the distance and needs no root.
    entry.distance = d.x * d.x + d.y * d.y + d.z * d.z;
  }
  // Stable: crowds at equal distance keep their order.
  engine::InsertionSort(_entries.begin(), _entries.end(),
                        [](const Entry& a, const Entry& b) { return a.distance < b.distance; });

  // The nearest crowds out of view take the slots in order; every other pointer hides.
  std::size_t slot = 0;
  for (Entry& entry : _entries) {
    GroupNavigator* element = entry.element.Get();
    if (!element) continue;
    Group& group = *entry.group;
    // A crowd in view or without stickmen takes no slot, so a farther one can have it.
    const bool wanted = slot < _activeNavigationElements.size() && group.CountOfStickmens() > 0 &&
                        !InView(group.Center());
    if (wanted) {
      _activeNavigationElements[slot++] = entry.element;
      element->Show();
    } else {
      element->Hide();
    }
  }
  for (; slot < _activeNavigationElements.size(); ++slot) _activeNavigationElements[slot] = nullptr;
}

}  // namespace UI::Navigator
