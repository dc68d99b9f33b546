#pragma once
// One star of the tower-defence star bar. Its show animation (state "Show") plays at the speed
// of the float parameter "TimeScale": 1 plays it, 0 holds the pose it is at.

#include "engine/animation/animator.h"
#include "engine/core/component.h"

class Star : public engine::Component {
 public:
  static constexpr const char* SHOW_STATE = "Show";
  static constexpr const char* TIME_SCALE_PARAMETER = "TimeScale";

  Star() = default;
  explicit Star(engine::Animator& showAnim) : _showAnim(showAnim) {}

  void SetShowAnim(engine::Animator& showAnim) { _showAnim = showAnim; }

  // Plays "Show" from its start.
  void PlayShow();
  // Holds the star at the end of "Show" (active) or at its start (inactive).
  void SetActive(bool active);

 private:
  engine::Animator* ShowAnim() const;

  engine::Handle<engine::Animator> _showAnim;
};
