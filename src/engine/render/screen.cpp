/*
 * Answers from the RenderSystem of the given world, or of the current one, and falls back to the
 * default size and no insets without it.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

Vector2 Screen::Size(const World* world) {
  if (!world) world = World::Current();
  if (world)
    if (const RenderSystem* rs = world->Get<RenderSystem>()) return rs->ScreenSize();
  return kDefaultSize;
}

Rect Screen::SafeArea(const World* world) {
  if (!world) world = World::Current();
  const Vector2 size = Size(world);
  SafeAreaInsets in;
  if (world)
    if (const RenderSystem* rs = world->Get<RenderSystem>()) in = rs->GetSafeAreaInsets();
  // On a screen 540 wide an inset of 300 is cut to 216; with both sides at that limit 108 pixels
  // remain. Negative insets become 0.
  auto edge = [](float inset, float side) { return std::clamp(inset, 0.0f, side * 0.4f); };
  const float left = edge(in.left, size.x), right = edge(in.right, size.x);
  const float top = edge(in.top, size.y), bottom = edge(in.bottom, size.y);
  return {left, bottom, size.x - left - right, size.y - top - bottom};
}

}  // namespace engine
