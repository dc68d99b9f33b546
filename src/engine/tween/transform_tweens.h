#pragma once
// Tweens of a transform: position (world or local, whole or one axis), local scale, rotation.
// Each is bound to the transform's game object: it ends silently when the object is destroyed,
// and tween::Kill(transform) stops it.

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine::tween {

ValueTween<Vector3> Move(Transform& transform, const Vector3& to, float duration);
ValueTween<float> MoveX(Transform& transform, float to, float duration);
ValueTween<float> MoveY(Transform& transform, float to, float duration);
ValueTween<float> MoveZ(Transform& transform, float to, float duration);

ValueTween<Vector3> LocalMove(Transform& transform, const Vector3& to, float duration);
ValueTween<float> LocalMoveX(Transform& transform, float to, float duration);
ValueTween<float> LocalMoveY(Transform& transform, float to, float duration);
ValueTween<float> LocalMoveZ(Transform& transform, float to, float duration);

// Local scale.
ValueTween<Vector3> Scale(Transform& transform, const Vector3& to, float duration);
ValueTween<Vector3> Scale(Transform& transform, float uniform, float duration);
ValueTween<float> ScaleX(Transform& transform, float to, float duration);
ValueTween<float> ScaleY(Transform& transform, float to, float duration);
ValueTween<float> ScaleZ(Transform& transform, float to, float duration);

// Turns the shortest way to the rotation (Euler degrees or a quaternion). Relative turns add the
// offset about the object's own axes.
ValueTween<Quaternion> Rotate(Transform& transform, const Vector3& eulerDegrees, float duration);
ValueTween<Quaternion> Rotate(Transform& transform, const Quaternion& to, float duration);
ValueTween<Quaternion> LocalRotate(Transform& transform, const Vector3& eulerDegrees,
                                   float duration);
ValueTween<Quaternion> LocalRotate(Transform& transform, const Quaternion& to, float duration);

// Runs the Euler angles themselves, component by component, from the angles when it starts
// (each in 0..360): may turn the long way or more than once around, e.g. a relative spin by
// (0, 360, 0).
ValueTween<Vector3> RotateEuler(Transform& transform, const Vector3& eulerDegrees, float duration);
ValueTween<Vector3> LocalRotateEuler(Transform& transform, const Vector3& eulerDegrees,
                                     float duration);

// Turns the shortest way to face a world point, as seen from where the object is when the tween
// starts.
ValueTween<Quaternion> LookAt(Transform& transform, const Vector3& worldPoint, float duration,
                              const Vector3& up = math::kUp);

}  // namespace engine::tween
