#pragma once
// Tweens of a material's properties: its colour ("_Color"), its opacity (the colour's alpha) and
// any named float (such as "_DepthFactor"). The tween holds the material weakly and ends silently
// once nobody else holds it; bind it to the object that shows the material with SetTarget so that
// it also ends with that object. tween::Kill(material) stops a material's tweens.

#include <string>

#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace engine::tween {

ValueTween<Color> ColorTo(const MaterialPtr& material, const Color& to, float duration);
ValueTween<float> Fade(const MaterialPtr& material, float alpha, float duration);
ValueTween<float> FloatTo(const MaterialPtr& material, std::string property, float to,
                          float duration);

int Kill(const Material& material, bool complete = false);
bool IsTweening(const Material& material);

}  // namespace engine::tween
