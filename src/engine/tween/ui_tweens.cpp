/*
 * Animates interface components by pairing a getter and a setter for one property with a handle to
 * the component. Bound turns the pair into a value tween scheduled in the component's own world,
 * with the component as its target. The label functions instead hand a text-writing setter to the
 * tweens of text_tweens.h and bind the target afterwards.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_core.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::tween {
namespace {

// Get and set run only while the component is alive: the tween checks its target before every
// update. They capture nothing but the handle, so they fit in std::function without an allocation.
template <TweenValue T, class C, class Get, class Set>
ValueTween<T> Bound(C& component, Get get, Set set, const T& to, float duration) {
  Handle<C> h(component);
  return detail::MakeValue<T>([h, get] { return get(*h); }, [h, set](T v) { set(*h, v); }, to,
                              duration, &component, component.GetWorld());
}

}  // namespace

ValueTween<Vector2> AnchorPos(RectTransform& rect, const Vector2& to, float duration) {
  // Writes both axes on each update, so beside a single-axis tween on the same rectangle the one
  // updated later wins.
  return Bound<Vector2>(
      rect, [](RectTransform& r) { return r.AnchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, to, duration);
}

ValueTween<float> AnchorPosX(RectTransform& rect, float to, float duration) {
  return Bound<float>(
      rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
      [](RectTransform& r, float x) {
        // Reads y afresh at each write: while x runs to 100, another tween can take y from 0 to 50
        // without either undoing the other.
        r.SetAnchoredPosition({x, r.AnchoredPosition().y});
      },
      to, duration);
}

ValueTween<float> AnchorPosY(RectTransform& rect, float to, float duration) {
  return Bound<float>(
      rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
      [](RectTransform& r, float y) {
        r.SetAnchoredPosition({r.AnchoredPosition().x, y});
      },
      to, duration);
}

ValueTween<float> Fade(CanvasGroup& group, float alpha, float duration) {
  return Bound<float>(
      group, [](CanvasGroup& g) { return g.Alpha(); },
      [](CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha, duration);
}

ValueTween<float> Fade(Graphic& graphic, float alpha, float duration) {
  return Bound<float>(
      graphic, [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); },
      alpha, duration);
}

ValueTween<Color> ColorTo(Graphic& graphic, const Color& to, float duration) {
  // The colour written carries its own alpha, so this competes with a Fade running on the same
  // graphic.
  return Bound<Color>(
      graphic, [](Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); },
      to, duration);
}

ValueTween<float> Fill(Image& image, float amount, float duration) {
  return Bound<float>(
      image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float f) { i.SetFillAmount(f); },
      amount, duration);
}

namespace {
// Checks the label at each call because the setter goes into a tween that has no target until
// SetTarget binds one; once the label is gone, a call does nothing.
TextSetter LabelSetter(Text& label) {
  Handle<Text> h(label);
  return [h](const std::string& s) {
    if (Text* text = h.Get()) text->SetText(s);
  };
}
}  // namespace

Tween CountText(Text& label, int from, int to, float duration,
                std::function<std::string(int)> format) {
  // Passing a TextSetter selects the overload from text_tweens.h, so this does not call itself.
  return CountText(LabelSetter(label), from, to, duration, std::move(format)).SetTarget(label);
}

Tween TypeText(Text& label, std::string text, float duration) {
  return TypeText(LabelSetter(label), std::move(text), duration).SetTarget(label);
}

}  // namespace engine::tween
