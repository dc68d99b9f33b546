#pragma once
// An anchor that flying drops head for: the holder of a kind that came alive last in the scene is
// the current one; Position is the world position of its _point, Parent its own object, to which
// the drops are re-parented. Without a current holder Position is the origin and Parent null.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"

namespace Game::Player {

template <class Kind>
class PointHolder : public engine::Component {
 public:
  static void Fields(engine::FieldList<Kind>& f) { f.Add("_point", &PointHolder::_point); }

  static engine::Vector3 Position() {
    const PointHolder* current = _current.Get();
    const engine::GameObject* point = current ? current->_point.Get() : nullptr;
    return point ? point->GetTransform().Position() : engine::Vector3(0);
  }
  static engine::GameObject* Parent() {
    PointHolder* current = _current.Get();
    return current ? &current->GetGameObject() : nullptr;
  }
  static void Reset() { _current = nullptr; }

  void Awake() override { _current = static_cast<Kind*>(this); }

 private:
  engine::Handle<engine::GameObject> _point;
  static inline engine::Handle<Kind> _current;
  static inline const engine::StaticReset _staticReset{&Reset};
};

// Where collected chests fly.
class ChestHolder final : public PointHolder<ChestHolder> {};
// Where collected coins fly.
class MoneyHolder final : public PointHolder<MoneyHolder> {};

}  // namespace Game::Player
