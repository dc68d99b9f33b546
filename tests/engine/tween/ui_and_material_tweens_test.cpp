/*
 * Checks tweens on interface components and materials, and how they are tied to what they change.
 * Each shortcut is bound to the component or material it is given, which decides what Kill and
 * IsTweening find and when the tween ends by itself. Several tweens may run side by side on one
 * object as long as they change different values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tween_fixture.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

TEST_F(TweenTest, InterfaceShortcutsReachTheirValues) {
  GameObject& panel = w_.Create("panel");
  auto& rect = panel.AddComponent<RectTransform>();
  auto& group = panel.AddComponent<CanvasGroup>();
  auto& image = w_.Create("fade").AddComponent<Image>();
  auto& label = w_.Create("label").AddComponent<Text>();

  tween::AnchorPosX(rect, 0.0f, 0.5f).From(2000.0f);
  EXPECT_EQ(rect.AnchoredPosition().x, 2000.0f);
  tween::AnchorPosY(rect, 40.0f, 0.5f);
  tween::Fade(group, 0.0f, 0.5f);
  tween::Fade(image, 0.9f, 0.5f).From(0.0f);
  tween::Fill(image, 0.25f, 0.5f);
  tween::TypeText(label, "<b>Go</b>!", 0.5f).SetEase(Ease::Linear);
  // A quarter second is half the time, so 1.5 of the three visible characters are due and one is
  // shown. The closing tag waits until "o" has come.
  Step(5);
  EXPECT_EQ(label.GetText(), "<b>G");
  Step(5);
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 40));
  EXPECT_EQ(group.Alpha(), 0.0f);
  EXPECT_EQ(image.Alpha(), 0.9f);
  EXPECT_EQ(image.FillAmount(), 0.25f);
  EXPECT_EQ(label.GetText(), "<b>Go</b>!");

  tween::ColorTo(image, Color(0.25f, 0.79f, 0.95f, 1), 0.2f);
  tween::CountText(label, 0, 30, 0.2f);
  Step(4);
  EXPECT_EQ(image.GetColor(), Color(0.25f, 0.79f, 0.95f, 1));
  EXPECT_EQ(label.GetText(), "30");
}

TEST_F(TweenTest, KillingAComponentsTweensLeavesItsNeighboursAlone) {
  GameObject& panel = w_.Create("panel");
  auto& rect = panel.AddComponent<RectTransform>();
  auto& group = panel.AddComponent<CanvasGroup>();
  tween::AnchorPosX(rect, 100.0f, 1.0f);
  tween::Fade(group, 0.0f, 1.0f);
  tween::Scale(panel.GetTransform(), 2.0f, 1.0f);
  Step(2);
  // Only the rect's own tween ends here. Killing by the object afterwards takes in its components
  // too, which leaves the fade and the scale to count.
  EXPECT_EQ(tween::Kill(rect), 1);
  EXPECT_TRUE(tween::IsTweening(group));
  EXPECT_EQ(tween::Kill(panel), 2);  // the object's own and its components' tweens
  EXPECT_EQ(tweens_->ActiveCount(), 0u);

  // A component destroyed on its own ends its tweens without a write.
  auto& fading = w_.Create("fading").AddComponent<CanvasGroup>();
  Tween fade = tween::Fade(fading, 0.0f, 1.0f);
  Step(2);
  // This removes the component but not its object, and the fade has to end with the component.
  Destroy(fading);
  Step(1);
  EXPECT_FALSE(fade.IsActive());
  Step(30);
  EXPECT_EQ(tweens_->ActiveCount(), 0u);
}

TEST_F(TweenTest, MaterialTweensEndWithTheMaterial) {
  auto glass = Material::Create(Color(1, 1, 1, 1));
  glass->SetFloat("_DepthFactor", 1.0f);
  tween::FloatTo(glass, "_DepthFactor", 0.0f, 0.65f).SetEase(Ease::OutSine);
  tween::Fade(glass, 0.0f, 0.65f).SetEase(Ease::OutSine);
  // 13 frames of 0.05 s are exactly the 0.65 s of both tweens.
  Step(13);
  EXPECT_EQ(glass->GetFloat("_DepthFactor"), 0.0f);
  EXPECT_EQ(glass->Alpha(), 0.0f);

  auto debris = Material::Create(Color::Red());
  bool completed = false;
  Tween recolour =
      tween::ColorTo(debris, Color::Blue(), 1.0f).OnComplete([&] { completed = true; });
  Step(2);
  EXPECT_TRUE(tween::IsTweening(*debris));
  // This was the only owner, so the material goes here and the tween reads inactive without
  // another step. OnComplete is not run.
  debris.reset();  // the tween does not keep it alive
  EXPECT_FALSE(recolour.IsActive());
  Step(30);
  EXPECT_FALSE(completed);

  auto kept = Material::Create(Color::White());
  tween::Fade(kept, 0.0f, 1.0f);
  // Kill with completion writes the final alpha at once, though no frame has passed.
  EXPECT_EQ(tween::Kill(*kept, true), 1);
  EXPECT_EQ(kept->Alpha(), 0.0f);
}

}  // namespace
