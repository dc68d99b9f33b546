#pragma once
// Tweens of interface elements: a rectangle's anchored position, an opacity group's alpha, a
// drawn element's colour and alpha, an image's fill, and texts counted or typed into a label.
// Each is bound to the component it animates: it ends silently when that component goes, and
// tween::Kill(component) (or Kill of its game object) stops it.

#include <functional>
#include <string>

#include "engine/tween/text_tweens.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace engine::tween {

ValueTween<Vector2> AnchorPos(RectTransform& rect, const Vector2& to, float duration);
ValueTween<float> AnchorPosX(RectTransform& rect, float to, float duration);
ValueTween<float> AnchorPosY(RectTransform& rect, float to, float duration);

ValueTween<float> Fade(CanvasGroup& group, float alpha, float duration);
// The colour's alpha of an image or a text.
ValueTween<float> Fade(Graphic& graphic, float alpha, float duration);
ValueTween<Color> ColorTo(Graphic& graphic, const Color& to, float duration);
ValueTween<float> Fill(Image& image, float amount, float duration);

// CountText and TypeText of text_tweens.h, written into a label.
Tween CountText(Text& label, int from, int to, float duration,
                std::function<std::string(int)> format = {});
Tween TypeText(Text& label, std::string text, float duration);

}  // namespace engine::tween
