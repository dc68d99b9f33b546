/*
 * Builds the laboratory's animator state machines in code. Each function returns a shared,
 * read-only controller that Art::Once makes on the first request and keeps in the world's cache
 * under a tag type. Game code steers a controller only through its named triggers and bools, so
 * those strings, like the child names given to At, must match their users. A track without At
 * drives the animator's own object. Keys are pairs of time and value.
 */
#include "scenes/laboratory/lab_animations.h"

#include "engine/core/game_object.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"

namespace Scenes::Lab {

using Art::ScaleThrough;
using Art::Through;
using engine::AnimationCurve;
using engine::AnimationTrack;
using engine::AnimatorController;

namespace {

// The world's cache keeps one of each state machine (one finger per amplitude).
struct SlotLightControllers {};
// Empty types that serve only as cache keys. Each function needs its own: two sharing a tag would
// be handed the same controller.
struct ControlControllers {};
struct MarkerControllers {};
struct BlankControllers {};
struct BannerControllers {};
struct FingerControllers {};
struct PulseControllers {};
struct SpinControllers {};
struct PresentationControllers {};

}  // namespace

// No transition leads into Show, so it plays just once, as the entry state. Hide can interrupt any
// state and has no way out, which leaves the light at scale 0.
std::shared_ptr<const AnimatorController> SlotLightController() {
  return Art::Once<SlotLightControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Hide");
    c->AddState("Show", 0.35f).AddTrack(ScaleThrough({{0, 0}, {0.25f, 1.1f}, {0.35f, 1}}));
    // Starts and ends at 1, where Show also ends, so neither the change of state nor the loop
    // jumps.
    c->AddState("Idle", 1.6f, true).AddTrack(ScaleThrough({{0, 1}, {0.8f, 0.9f}, {1.6f, 1}}));
    c->AddState("Hide", 0.3f).AddTrack(ScaleThrough({{0, 1}, {0.3f, 0}}));
    c->AddTransition("Show", "Idle").AtExitTime(1);
    c->AddAnyStateTransition("Hide").IfTrigger("Hide");
    return c;
  });
}

// Follows a bool, so it can be switched on and off repeatedly: Hidden, Appear, Shown, then
// Disappear and back to Hidden. Setting IsActive again during Disappear goes straight to Appear.
std::shared_ptr<const AnimatorController> ControlController() {
  return Art::Once<ControlControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("IsActive");
    // The flat curve does real work: it holds the scale at 0 while the control waits.
    c->AddState("Hidden", 0.1f, true).AddTrack(ScaleThrough({{0, 0}, {0.1f, 0}}));
    c->AddState("Appear", 0.3f).AddTrack(ScaleThrough({{0, 0}, {0.2f, 1.12f}, {0.3f, 1}}));
    c->AddState("Shown", 1.2f, true).AddTrack(ScaleThrough({{0, 1}, {0.6f, 1.05f}, {1.2f, 1}}));
    c->AddState("Disappear", 0.2f).AddTrack(ScaleThrough({{0, 1}, {0.2f, 0}}));
    c->AddTransition("Hidden", "Appear").IfTrue("IsActive");
    c->AddTransition("Appear", "Shown").AtExitTime(1);
    // Lets a control switched off early leave at once instead of finishing its 0.3 of Appear.
    c->AddTransition("Appear", "Disappear").IfFalse("IsActive");
    c->AddTransition("Shown", "Disappear").IfFalse("IsActive");
    c->AddTransition("Disappear", "Appear").IfTrue("IsActive");
    c->AddTransition("Disappear", "Hidden").AtExitTime(1);
    return c;
  });
}

// The same graph as ControlController, driven by IsAvailable, with a livelier motion: it pops to
// 1.25 instead of 1.12 and pulses to 1.15 every 0.9 instead of 1.05 every 1.2.
std::shared_ptr<const AnimatorController> MarkerController() {
  return Art::Once<MarkerControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("IsAvailable");
    c->AddState("Hidden", 0.1f, true).AddTrack(ScaleThrough({{0, 0}, {0.1f, 0}}));
    c->AddState("Appear", 0.3f).AddTrack(ScaleThrough({{0, 0}, {0.2f, 1.25f}, {0.3f, 1}}));
    c->AddState("Shown", 0.9f, true).AddTrack(ScaleThrough({{0, 1}, {0.45f, 1.15f}, {0.9f, 1}}));
    c->AddState("Disappear", 0.2f).AddTrack(ScaleThrough({{0, 1}, {0.2f, 0}}));
    c->AddTransition("Hidden", "Appear").IfTrue("IsAvailable");
    c->AddTransition("Appear", "Shown").AtExitTime(1);
    c->AddTransition("Appear", "Disappear").IfFalse("IsAvailable");
    c->AddTransition("Shown", "Disappear").IfFalse("IsAvailable");
    c->AddTransition("Disappear", "Appear").IfTrue("IsAvailable");
    c->AddTransition("Disappear", "Hidden").AtExitTime(1);
    return c;
  });
}

// The tracks move the child "Body", leaving the animator's own object free to be placed by others.
std::shared_ptr<const AnimatorController> BlankController() {
  return Art::Once<BlankControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Shot");
    c->AddState("Idle", 2.0f, true)
        .AddTrack(
            AnimationTrack::Position({}, Through({{0, 0}, {1, 0.03f}, {2, 0}}), {}).At("Body"));
    // Squash and stretch: x and z share their keys while y goes the opposite way, for example 1.15
    // against 0.85 at 0.1. Idle has no keys for scale or rotation, so these curves must bring both
    // back to 1 and 0 themselves.
    c->AddState("Shot", 0.8f)
        .AddTrack(AnimationTrack::Scale(
                      Through({{0, 1}, {0.1f, 1.15f}, {0.25f, 0.9f}, {0.4f, 1.08f}, {0.8f, 1}}),
                      Through({{0, 1}, {0.1f, 0.85f}, {0.25f, 1.1f}, {0.4f, 0.95f}, {0.8f, 1}}),
                      Through({{0, 1}, {0.1f, 1.15f}, {0.25f, 0.9f}, {0.4f, 1.08f}, {0.8f, 1}}))
                      .At("Body"))
        .AddTrack(AnimationTrack::EulerAngles(
                      {}, {},
                      Through({{0, 0}, {0.15f, 8}, {0.3f, -8}, {0.45f, 5}, {0.6f, -3}, {0.8f, 0}}))
                      .At("Body"));
    c->AddTransition("Shot", "Idle").AtExitTime(1);
    c->AddAnyStateTransition("Shot").IfTrigger("Shot");
    return c;
  });
}

// Needs no parameters: it pops in once, then sways for good. The sway keeps an even pace, 2
// degrees in 0.6 and 4 degrees in 1.2.
std::shared_ptr<const AnimatorController> BannerController() {
  return Art::Once<BannerControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", 0.45f).AddTrack(ScaleThrough({{0, 0}, {0.3f, 1.15f}, {0.45f, 1}}));
    c->AddState("Idle", 2.4f, true)
        .AddTrack(AnimationTrack::EulerAngles({}, {},
                                              Through({{0, 0}, {0.6f, 2}, {1.8f, -2}, {2.4f, 0}})));
    c->AddTransition("Show", "Idle").AtExitTime(1);
    return c;
  });
}

// One endless loop up to 1.08 and back; it runs as long as its object is active.
std::shared_ptr<const AnimatorController> PulseController() {
  return Art::Once<PulseControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Pulse", 1.0f, true).AddTrack(ScaleThrough({{0, 1}, {0.5f, 1.08f}, {1, 1}}));
    return c;
  });
}

// The amplitude is part of the cache key, since it is baked into the curve; without it, the first
// caller's value would serve everyone. The child "Tip" moves along y from 0 to the amplitude and
// back.
std::shared_ptr<const AnimatorController> FingerController(float amplitude) {
  return Art::Once<FingerControllers>(amplitude, [amplitude] {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Point", 0.8f, true)
        .AddTrack(AnimationTrack::Position({}, Through({{0, 0}, {0.4f, amplitude}, {0.8f, 0}}), {})
                      .At("Tip"));
    return c;
  });
}

std::shared_ptr<const AnimatorController> SpinController() {
  return Art::Once<SpinControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    // A linear curve turns at a steady 360 / 8 = 45 degrees per second, and 360 looks the same as
    // 0, so the loop has no seam.
    c->AddState("Spin", 8.0f, true)
        .AddTrack(
            AnimationTrack::EulerAngles({}, AnimationCurve::Linear(0, 0, 8, 360), {}).At("Figure"));
    return c;
  });
}

// The cues receive the animator's object, so NewIngradientAnimation must sit there, while the
// scaling affects only the child "Window". If the component is absent, the animation plays without
// the calls.
std::shared_ptr<const AnimatorController> PresentationController() {
  return Art::Once<PresentationControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("OnHide");
    c->AddState("Show", 0.5f)
        .AddTrack(ScaleThrough({{0, 0}, {0.35f, 1.08f}, {0.5f, 1}}).At("Window"))
        .AddCue(0.2f, "PlaySound", [](engine::GameObject& panel, const engine::AnimationCue&) {
          if (auto* p = panel.GetComponent<Labaratory::NewIngradientAnimation>()) p->PlaySound();
        });
    // Has no tracks; it only waits for OnHide.
    c->AddState("Idle", 1.0f, true);
    // The cue stands at the very end, 0.3, so OnClosed runs when the window has shrunk to 0. Keep
    // the two times equal when changing the length.
    c->AddState("Hide", 0.3f)
        .AddTrack(ScaleThrough({{0, 1}, {0.3f, 0}}).At("Window"))
        .AddCue(0.3f, "OnClosed", [](engine::GameObject& panel, const engine::AnimationCue&) {
          if (auto* p = panel.GetComponent<Labaratory::NewIngradientAnimation>()) p->OnClosed();
        });
    c->AddTransition("Show", "Idle").AtExitTime(1);
    c->AddTransition("Idle", "Hide").IfTrigger("OnHide");
    // Allows closing before the window has fully appeared. Hide has no outgoing transition, so a
    // repeated OnHide cannot restart it.
    c->AddTransition("Show", "Hide").IfTrigger("OnHide");
    return c;
  });
}

}  // namespace Scenes::Lab
