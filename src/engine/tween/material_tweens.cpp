/*
 * Builds value tweens that read and write a material through a weak pointer, and finds them again
 * by the material's address. The public makers differ just in the getter and setter they hand to
 * OfMaterial, which ties the tween to the material. Kill and IsTweening go through the current
 * world's tween subsystem.
 */
#include "engine/tween/material_tweens.h"

#include "engine/core/world.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_subsystem.h"

namespace engine::tween {
namespace {

// The getter and setter run only while the material lives: the tween checks it before every
// update.
template <TweenValue T, class Get, class Set>
ValueTween<T> OfMaterial(const MaterialPtr& material, Get get, Set set, const T& to,
                         float duration) {
  // Both lambdas capture this weak pointer, so the tween's own closures do not keep the material
  // alive.
  std::weak_ptr<Material> weak = material;
  auto tween = detail::MakeValue<T>([weak, get] { return get(*weak.lock()); },
                                    [weak, set](T v) { set(*weak.lock(), v); }, to, duration,
                                    nullptr, nullptr);
  auto& core = *detail::HandleAccess::Core(tween);
  core.resource = material;
  // The same address that Kill and IsTweening pass to the subsystem.
  core.resourceKey = material.get();
  // A null material yields a tween that is dead from the start, since the getter and setter
  // dereference the locked pointer without a check.
  if (!material) core.dead = true;
  return tween;
}

}  // namespace

ValueTween<Color> ColorTo(const MaterialPtr& material, const Color& to, float duration) {
  return OfMaterial<Color>(
      material, [](Material& m) { return m.GetColor(); },
      [](Material& m, Color c) { m.SetColor(c); }, to, duration);
}

ValueTween<float> Fade(const MaterialPtr& material, float alpha, float duration) {
  return OfMaterial<float>(
      material, [](Material& m) { return m.Alpha(); }, [](Material& m, float a) { m.SetAlpha(a); },
      alpha, duration);
}

ValueTween<float> FloatTo(const MaterialPtr& material, std::string property, float to,
                          float duration) {
  // One shared string serves both lambdas, so copying them does not copy the name.
  auto name = std::make_shared<const std::string>(std::move(property));
  return OfMaterial<float>(
      material, [name](Material& m) { return m.GetFloat(*name); },
      [name](Material& m, float v) { m.SetFloat(*name, v); }, to, duration);
}

int Kill(const Material& material, bool complete) {
  World* world = World::Current();
  TweenSubsystem* tweens = world ? world->Get<TweenSubsystem>() : nullptr;
  // With no current world or no tween subsystem there is nothing to stop, and the count is 0.
  return tweens ? tweens->KillTweensOf(static_cast<const void*>(&material), complete) : 0;
}

bool IsTweening(const Material& material) {
  World* world = World::Current();
  TweenSubsystem* tweens = world ? world->Get<TweenSubsystem>() : nullptr;
  return tweens && tweens->IsTweening(static_cast<const void*>(&material));
}

}  // namespace engine::tween
