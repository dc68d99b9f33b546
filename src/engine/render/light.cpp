/*
 * Ties a light to its world's render system, if there is one: registered on enable, taken out on
 * disable or destruction.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

// registeredWith_ is not copied and stays null, as the copy itself has not been registered.
Light::Light(const Light& other)
    : Component(other), color_(other.color_), intensity_(other.intensity_) {}

Light::~Light() {
  if (registeredWith_) registeredWith_->Unregister(*this);
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() {
  if (World* w = GetWorld())
    if (RenderSystem* rs = w->Get<RenderSystem>()) rs->Register(*this);
}

void Light::OnDisable() {
  if (registeredWith_) registeredWith_->Unregister(*this);
}

}  // namespace engine
