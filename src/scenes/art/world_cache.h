#pragma once
// What the scene builders make once and share between the objects they build (unit meshes,
// flat-colour materials, drawn sprites, animation state machines), kept by the world they were
// made in. A new world starts with none, and nothing that one world's renderer has drawn outlives
// that world. Nothing here is meant for a steady frame: a lookup goes through the world's services
// and a map.
//
// A world's services cannot grow while it runs them, and scenes are built inside the frame (a
// background load, a prefab dropped from a contact callback), so the cache is installed before the
// first frame: Scenes::RegisterContent does it. Outside a frame it is also installed on first use.

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/core/world.h"

namespace Scenes::Art {

class WorldCache final : public engine::Subsystem {
 public:
  // The world's cache, added first if it has none. Not during a frame.
  static WorldCache& Install(engine::World& world);
  // The world's cache; outside a frame it is installed on first use. Null during a frame in a
  // world that has none.
  static WorldCache* Of(engine::World& world);

  // What `Table` keeps under `key`, made by `make()` the first time it is asked for. `Table` is a
  // tag type of the caller's: each tag (with its key and value types) is a map of its own.
  template <class Table, class Key, class Make>
  std::decay_t<std::invoke_result_t<Make&>> Get(const Key& key, Make&& make);

 private:
  template <class Table, class Key, class Value>
  struct Entries {
    std::map<Key, Value, std::less<>> values;
  };

  std::unordered_map<std::type_index, std::shared_ptr<void>> tables_;
};

namespace detail {
// The cache of the world scenes are being built in (World::Current()). Null without a world, where
// there is nothing to keep things in; null with a logged error in a frame of a world whose cache
// was not installed.
WorldCache* CurrentCache();
}  // namespace detail

// WorldCache::Get in the world scenes are being built in; made anew on each call where there is no
// cache to keep it in.
template <class Table, class Key, class Make>
std::decay_t<std::invoke_result_t<Make&>> Once(const Key& key, Make&& make) {
  WorldCache* cache = detail::CurrentCache();
  if (!cache) return make();
  return cache->Get<Table>(key, std::forward<Make>(make));
}

// One thing of its kind per world.
template <class Table, class Make>
std::decay_t<std::invoke_result_t<Make&>> Once(Make&& make) {
  return Once<Table>(0, std::forward<Make>(make));
}

template <class Table, class Key, class Make>
std::decay_t<std::invoke_result_t<Make&>> WorldCache::Get(const Key& key, Make&& make) {
  using Value = std::decay_t<std::invoke_result_t<Make&>>;
  using Kept = Entries<Table, Key, Value>;
  std::shared_ptr<void>& slot = tables_[std::type_index(typeid(Kept))];
  if (!slot) slot = std::make_shared<Kept>();
  // The map stays where it is while `make` runs, even if that fills other tables of this cache.
  auto& values = static_cast<Kept*>(slot.get())->values;
  if (auto it = values.find(key); it != values.end()) return it->second;
  Value made = make();
  return values.emplace(key, std::move(made)).first->second;
}

}  // namespace Scenes::Art
