#pragma once
// Pointers at the edge of the screen to the crowds of a city level. Every crowd registers once it
// has spawned (AddGroupToNavigator) and gets a pointer copied from _navigatorElement; each frame
// the crowds are ordered by their distance to the player's monster, and the pointers of the
// MAX_POINTERS nearest crowds that are out of view are shown, every other pointer hidden. A
// pointer sits on the ellipse inscribed in _parent in its crowd's direction (the world's x to the
// right, z up the screen), turns its arrow towards it and shows the stickmen left; it fades out
// and goes with the crowd's last stickman, and a crowd that has gone is dropped the next frame.
//
// A steady frame allocates nothing: the lists only change when a crowd comes or goes, and the
// pointers ease towards their places and fade in and out by themselves rather than through new
// tweens.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Game::Stickmens {
class Group;
}

namespace UI::Navigator {

class GroupNavigator : public engine::Component {
 public:
  static constexpr float FADE_TIME = 0.2f;
  // How long a pointer takes to settle on a new place, about.
  static constexpr float MOVE_TIME = 0.1f;

  static void Fields(engine::FieldList<GroupNavigator>& f) {
    f.Add("_rect", &GroupNavigator::_rect);
    f.Add("_arrow", &GroupNavigator::_arrow);
    f.Add("_textCount", &GroupNavigator::_textCount);
    f.Add("_alpha", &GroupNavigator::_alpha);
  }

  void Init(engine::GameObject& player, Game::Stickmens::Group& group,
            engine::RectTransform& parentRect);
  void Show();
  void Hide();
  bool IsShowed() const { return _isShowed; }
  // Its crowd's last stickman has gone: it fades out and then goes by itself.
  bool IsLeaving() const { return _leaving; }

  // Where on the frame the pointer goes for a crowd in `direction` (x and z of the world), and
  // the arrow's turn about the screen axis in degrees.
  static engine::Vector2 EdgePosition(const engine::Vector3& direction,
                                      const engine::Vector2& frame, float* arrowDegrees);

  void Update() override;
  void OnDestroy() override;

 private:
  void OnChangedCount();
  void Unsubscribe();

  engine::Handle<engine::RectTransform> _rect;
  engine::Handle<engine::GameObject> _arrow;
  engine::Handle<engine::Text> _textCount;
  engine::Handle<engine::CanvasGroup> _alpha;
  engine::Handle<engine::GameObject> _player;
  engine::Handle<Game::Stickmens::Group> _group;
  engine::Handle<engine::RectTransform> _parentRect;
  engine::EventToken _countToken;
  bool _isShowed = false;
  bool _placed = false;
  bool _leaving = false;
};

class Navigator : public engine::Component {
 public:
  static constexpr int MAX_POINTERS = 5;
  // A crowd this far inside the edge of the view (a share of the view) still counts as out of it,
  // so that a pointer does not sit over its own crowd.
  static constexpr float VIEW_MARGIN = 0.02f;

  static void Fields(engine::FieldList<Navigator>& f) {
    f.Add("_parent", &Navigator::_parent);
    f.Add("_navigatorElement", &Navigator::_navigatorElement);
    f.Add("_camera", &Navigator::_camera);
  }

  // Called by every crowd once it has spawned; without a live navigator nothing happens.
  static void AddGroupToNavigator(Game::Stickmens::Group& group);
  static Navigator* Current() { return _current.Get(); }

  void SummonNewElement(Game::Stickmens::Group& group);

  // A crowd with its pointer and its distance to the monster at the last frame.
  struct Entry {
    engine::Handle<Game::Stickmens::Group> group;
    engine::Handle<GroupNavigator> element;
    float distance = 0;
  };
  // Nearest first after the last frame.
  const std::vector<Entry>& Entries() const { return _entries; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reset() { _current = nullptr; }

 private:
  bool InView(const engine::Vector3& point) const;

  static inline engine::Handle<Navigator> _current;
  static inline const engine::StaticReset _staticReset{&Reset};

  engine::Handle<engine::RectTransform> _parent;
  engine::Handle<GroupNavigator> _navigatorElement;
  // The view the crowds are tested against; the main camera when the scene gives none.
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::GameObject> _player;
  // Every registered crowd with its pointer.
  std::vector<Entry> _entries;
  std::array<engine::Handle<GroupNavigator>, MAX_POINTERS> _activeNavigationElements;
  int _made = 0;
};

}  // namespace UI::Navigator
