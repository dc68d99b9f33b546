/*
 * Keeps one table of layer names for the whole program and turns names or numbers into bit masks.
 * An empty string in the table marks a layer without a name.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  // Filled on the first call, so it is ready even for static initialisers elsewhere.
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& names = Names();
  // Unnamed slots are passed over, so an empty name gives -1.
  for (int i = 0; i < kCount; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[layer];
}

int Layers::Define(std::string_view name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = Names();
  // Slots 3, 6 and 7 are not handed out here, only by the overload with a number. The first new
  // name gets 8.
  for (int i = 8; i < kCount; ++i)
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  return -1;
}

void Layers::Define(int layer, std::string_view name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::string(name);
}

void Layers::Reset() {
  auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (i != 0 && i != 1 && i != 2 && i != 4 && i != 5) names[i].clear();
}

LayerMask LayerMask::Of(std::initializer_list<int> layers) {
  LayerMask m{0};
  // Numbers outside the mask are dropped, as shifting by 32 or more is undefined. Layers 0 and 5
  // give 1 | 32 = 33.
  for (int l : layers)
    if (l >= 0 && l < 32) m.bits |= 1u << l;
  return m;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m{0};
  for (auto n : names)
    if (int l = Layers::NameToLayer(n); l >= 0) m.bits |= 1u << l;
  return m;
}

}  // namespace engine
