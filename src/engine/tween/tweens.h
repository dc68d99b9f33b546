#pragma once
// Making tweens: any value through a getter and a setter, plain values, delayed calls, sequences,
// the global time scale, and killing by target. Shortcuts for transforms, texts, interface
// elements and materials live beside this file and build on these.
//
// Tweens without a target run in World::Current(); bind one with SetTarget when the setter
// touches an object, so that the tween ends with it.

#include <functional>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_subsystem.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace engine::tween {

// From the getter's value when the tween starts to `to`.
ValueTween<float> To(std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration);
ValueTween<Vector2> To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       const Vector2& to, float duration);
ValueTween<Vector3> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& to, float duration);
ValueTween<Vector4> To(std::function<Vector4()> getter, std::function<void(Vector4)> setter,
                       const Vector4& to, float duration);
ValueTween<Color> To(std::function<Color()> getter, std::function<void(Color)> setter,
                     const Color& to, float duration);
ValueTween<Quaternion> To(std::function<Quaternion()> getter,
                          std::function<void(Quaternion)> setter, const Quaternion& to,
                          float duration);

// A value that lives only in the setter: from `from` to `to`.
ValueTween<float> Value(std::function<void(float)> setter, float from, float to, float duration);
ValueTween<Vector2> Value(std::function<void(Vector2)> setter, const Vector2& from,
                          const Vector2& to, float duration);
ValueTween<Vector3> Value(std::function<void(Vector3)> setter, const Vector3& from,
                          const Vector3& to, float duration);
ValueTween<Vector4> Value(std::function<void(Vector4)> setter, const Vector4& from,
                          const Vector4& to, float duration);
ValueTween<Color> Value(std::function<void(Color)> setter, const Color& from, const Color& to,
                        float duration);
ValueTween<Quaternion> Value(std::function<void(Quaternion)> setter, const Quaternion& from,
                             const Quaternion& to, float duration);

// Runs call after `seconds` of real time, whatever the time scale. Kill the handle to cancel it.
Tween DelayedCall(float seconds, std::function<void()> call);
// The same on scaled time (slowed by slow motion, stopped at time scale 0).
Tween DelayedCallScaled(float seconds, std::function<void()> call);

// An empty sequence to fill with Append, Join, Insert and the rest.
Sequence NewSequence();

// The world's global time scale, from its value when the tween starts.
ValueTween<float> TimeScale(World& world, float to, float duration);

// Kills (with complete: completes) every tween bound to the object; returns how many. A game
// object (or its transform) counts the tweens of its components too; a component only its own.
int Kill(const Object& target, bool complete = false);
int Kill(const Transform& target, bool complete = false);
bool IsTweening(const Object& target);
bool IsTweening(const Transform& target);

}  // namespace engine::tween
