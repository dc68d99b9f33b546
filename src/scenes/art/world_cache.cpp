/*
 * Finds or installs the one cache a world holds, which Once reaches through CurrentCache.
 */
#include "scenes/art/world_cache.h"

#include "engine/core/log.h"

namespace Scenes::Art {

WorldCache& WorldCache::Install(engine::World& world) {
  // Looking first makes repeated installs harmless: tables already filled are kept.
  if (auto* cache = world.Get<WorldCache>()) return *cache;
  return world.AddSubsystem<WorldCache>();
}

WorldCache* WorldCache::Of(engine::World& world) {
  if (auto* cache = world.Get<WorldCache>()) return cache;
  // Services cannot be added mid-frame, so the caller gets null and Once builds an unshared copy.
  return world.InFrame() ? nullptr : &Install(world);
}

namespace detail {

WorldCache* CurrentCache() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  WorldCache* cache = WorldCache::Of(*world);
  if (!cache)
    engine::Log::Error(
        "Art: the world has no art cache (install it before the first frame, as RegisterContent "
        "does); what is built now is not shared");
  return cache;
}

}  // namespace detail

}  // namespace Scenes::Art
