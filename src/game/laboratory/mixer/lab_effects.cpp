/*
 * Runs two animations that shrink an object to 0 and then change it, each first killing earlier
 * tweens on the transform so that two runs do not fight over its scale.
 */
#include "game/laboratory/mixer/lab_effects.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace Labaratory::MainComputer {

namespace {
const engine::Vector3 MONITOR_SCALE{1.0f, 1.3f, 1.0f};
}

void HideEffect(engine::GameObject* effect) {
  if (!effect) return;
  for (engine::ParticleSystem* system :
       effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    system->Stop(false);
  engine::Handle<engine::GameObject> handle(effect);
  engine::tween::Kill(effect->GetTransform());
  engine::tween::Scale(effect->GetTransform(), 0.0f, EFFECT_HIDE_TIME).OnComplete([handle] {
    // The object may be destroyed during the 0.5 s. It is switched off before its scale returns to
    // 1, so it does not flash up at full size.
    if (!handle) return;
    handle->SetActive(false);
    handle->GetTransform().SetLocalScale(engine::Vector3(1.0f));
  });
}

void SwapMonitorText(engine::Text& monitor, std::string text, std::optional<engine::Color> color) {
  engine::Transform& transform = monitor.GetTransform();
  engine::tween::Kill(transform);
  engine::Handle<engine::Text> label(monitor);
  engine::tween::Scale(transform, 0.0f, MONITOR_SWAP_TIME)
      .OnComplete([label, text = std::move(text), color]() mutable {
        if (!label) return;
        label->SetText(std::move(text));
        if (color) label->SetColor(*color);
        // Grows to a fixed scale, not one read beforehand, because an interrupted swap leaves the
        // transform somewhere in between.
        engine::tween::Scale(label->GetTransform(), MONITOR_SCALE, MONITOR_SWAP_TIME);
      });
}

}  // namespace Labaratory::MainComputer
