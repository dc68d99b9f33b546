#include "engine/render/screen.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

Vector2 Screen::Size(const World* world) {
  if (!world) world = World::Current();
  if (world)
    if (const RenderSystem* rs = world->Get<RenderSystem>()) return rs->ScreenSize();
  return kDefaultSize;
}

}  // namespace engine
