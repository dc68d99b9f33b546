/*
 * Each shortcut pairs a transform getter with its setter and hands them to a value tween bound to
 * the game object and its world. Whole-value tweens write the complete vector or quaternion, while
 * single-axis ones read the vector back at every update and replace one component. The member
 * functions are template arguments, so the stored functions need only a handle to the object.
 * Looking at a point is the exception: its end rotation is worked out when the tween starts,
 * through a hook on the core.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_core.h"

namespace engine::tween {
namespace {

// The getters and setters run only while the object is alive: the tween checks its target before
// every update. They capture nothing but the handle, so they fit in std::function without an
// allocation.
template <TweenValue T, class Get, class Set>
ValueTween<T> Bound(Transform& transform, Get get, Set set, const T& to, float duration) {
  // The object is passed as the target, which ties the tween's life to it, and its own world is
  // passed so that the tween need not fall back on the current one.
  GameObject& object = transform.GetGameObject();
  return detail::MakeValue<T>(std::move(get), std::move(set), to, duration, &object,
                              &object.GetWorld());
}

template <TweenValue T, T (Transform::*Get)() const, void (Transform::*Set)(const T&)>
ValueTween<T> Whole(Transform& transform, const T& to, float duration) {
  // The lambdas go through the handle to the transform at each call instead of keeping the
  // reference passed in.
  Handle<GameObject> h(transform.GetGameObject());
  return Bound<T>(
      transform, [h] { return (h->GetTransform().*Get)(); },
      [h](T v) { (h->GetTransform().*Set)(v); }, to, duration);
}

template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(const Vector3&), int Index>
ValueTween<float> Axis(Transform& transform, float to, float duration) {
  Handle<GameObject> h(transform.GetGameObject());
  return Bound<float>(
      transform, [h] { return (h->GetTransform().*Get)()[Index]; },
      [h](float v) {
        Transform& t = h->GetTransform();
        // The vector is read afresh on every update, so the other two components keep whatever was
        // written since. A MoveX and a MoveY can therefore run on one transform at the same time,
        // where two whole-vector moves would overwrite each other.
        Vector3 value = (t.*Get)();
        value[Index] = v;
        (t.*Set)(value);
      },
      to, duration);
}

// Rotations: the quaternion (shortest way) or the Euler angles one by one, world or local.
template <bool Local>
ValueTween<Quaternion> Turn(Transform& t, const Quaternion& to, float duration) {
  // The flag picks the getter and setter together, so a local start value is never mixed with a
  // world write.
  if constexpr (Local)
    return Whole<Quaternion, &Transform::LocalRotation, &Transform::SetLocalRotation>(t, to,
                                                                                      duration);
  else
    return Whole<Quaternion, &Transform::Rotation, &Transform::SetRotation>(t, to, duration);
}

// The angles are read once, when the tween starts, and run from there as plain numbers. How the
// transform reports them later does not disturb the tween.
template <bool Local>
ValueTween<Vector3> TurnEuler(Transform& t, const Vector3& to, float duration) {
  if constexpr (Local)
    return Whole<Vector3, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>(t, to,
                                                                                         duration);
  else
    return Whole<Vector3, &Transform::EulerAngles, &Transform::SetEulerAngles>(t, to, duration);
}

// Compile-time constants, because Whole and Axis take the member functions as template arguments.
// A getter must be paired with the setter of the same space, or the tween would start from one
// space and write in the other.
constexpr auto kPosition = &Transform::Position;
constexpr auto kSetPosition = &Transform::SetPosition;
constexpr auto kLocalPosition = &Transform::LocalPosition;
constexpr auto kSetLocalPosition = &Transform::SetLocalPosition;
constexpr auto kLocalScale = &Transform::LocalScale;
constexpr auto kSetLocalScale = &Transform::SetLocalScale;

}  // namespace

ValueTween<Vector3> Move(Transform& t, const Vector3& to, float d) {
  return Whole<Vector3, kPosition, kSetPosition>(t, to, d);
}
ValueTween<float> MoveX(Transform& t, float to, float d) {
  return Axis<kPosition, kSetPosition, 0>(t, to, d);
}
ValueTween<float> MoveY(Transform& t, float to, float d) {
  return Axis<kPosition, kSetPosition, 1>(t, to, d);
}
ValueTween<float> MoveZ(Transform& t, float to, float d) {
  return Axis<kPosition, kSetPosition, 2>(t, to, d);
}

ValueTween<Vector3> LocalMove(Transform& t, const Vector3& to, float d) {
  return Whole<Vector3, kLocalPosition, kSetLocalPosition>(t, to, d);
}
ValueTween<float> LocalMoveX(Transform& t, float to, float d) {
  return Axis<kLocalPosition, kSetLocalPosition, 0>(t, to, d);
}
ValueTween<float> LocalMoveY(Transform& t, float to, float d) {
  return Axis<kLocalPosition, kSetLocalPosition, 1>(t, to, d);
}
ValueTween<float> LocalMoveZ(Transform& t, float to, float d) {
  return Axis<kLocalPosition, kSetLocalPosition, 2>(t, to, d);
}

ValueTween<Vector3> Scale(Transform& t, const Vector3& to, float d) {
  return Whole<Vector3, kLocalScale, kSetLocalScale>(t, to, d);
}
ValueTween<Vector3> Scale(Transform& t, float uniform, float d) {
  // One number fills all three axes: 2 gives an end scale of (2, 2, 2).
  return Scale(t, Vector3(uniform), d);
}
ValueTween<float> ScaleX(Transform& t, float to, float d) {
  return Axis<kLocalScale, kSetLocalScale, 0>(t, to, d);
}
ValueTween<float> ScaleY(Transform& t, float to, float d) {
  return Axis<kLocalScale, kSetLocalScale, 1>(t, to, d);
}
ValueTween<float> ScaleZ(Transform& t, float to, float d) {
  return Axis<kLocalScale, kSetLocalScale, 2>(t, to, d);
}

ValueTween<Quaternion> Rotate(Transform& t, const Vector3& euler, float d) {
  // The angles become a quaternion first, so only the final orientation counts: from 0 to 270
  // degrees about one axis, the object turns 90 degrees the other way.
  return Turn<false>(t, math::Euler(euler), d);
}
ValueTween<Quaternion> Rotate(Transform& t, const Quaternion& to, float d) {
  return Turn<false>(t, to, d);
}
ValueTween<Quaternion> LocalRotate(Transform& t, const Vector3& euler, float d) {
  return Turn<true>(t, math::Euler(euler), d);
}
ValueTween<Quaternion> LocalRotate(Transform& t, const Quaternion& to, float d) {
  return Turn<true>(t, to, d);
}

// Here a run from 0 to 270 degrees passes through 90 and 180, and 720 makes two full turns.
ValueTween<Vector3> RotateEuler(Transform& t, const Vector3& euler, float d) {
  return TurnEuler<false>(t, euler, d);
}
ValueTween<Vector3> LocalRotateEuler(Transform& t, const Vector3& euler, float d) {
  return TurnEuler<true>(t, euler, d);
}

ValueTween<Quaternion> LookAt(Transform& t, const Vector3& worldPoint, float d, const Vector3& up) {
  // The current rotation is only a placeholder end value; endAtStart replaces it when the tween
  // begins.
  auto tween = Turn<false>(t, t.Rotation(), d);
  Handle<GameObject> handle(t.GetGameObject());
  // The cast is unchecked and relies on Turn building a quaternion core. The pointer is borrowed;
  // the tween handle owns the core.
  auto* core = static_cast<detail::ValueCore<Quaternion>*>(detail::HandleAccess::Core(tween).get());
  // Runs once at the start, after any delay, so movement during the delay is taken into account
  // but later movement is not.
  core->endAtStart = [handle, worldPoint, up] {
    Transform& self = handle->GetTransform();
    const Vector3 direction = worldPoint - self.Position();
    // A point at the object's own position gives no direction to face, so the end is the present
    // rotation.
    if (glm::length(direction) <= 1e-5f) return self.Rotation();
    return math::LookRotation(direction, up);
  };
  return tween;
}

}  // namespace engine::tween
