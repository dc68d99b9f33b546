#pragma once
// Named layers (0..31) and layer masks. "Default", "TransparentFX", "Ignore Raycast", "Water" and
// "UI" are always there; the game names the rest ("destroyed_object", ...).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;

  // The layer's number, or -1 for a name nobody defined.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Gives a free layer the name (or returns the layer that already has it); -1 when all are taken.
  static int Define(std::string_view name);
  static void Define(int layer, std::string_view name);
  static void Reset();
};

struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;
  static LayerMask Everything() { return {0xFFFFFFFFu}; }
  static LayerMask Nothing() { return {0}; }
  static LayerMask Of(std::initializer_list<int> layers);
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  LayerMask Without(int layer) const { return {bits & ~(1u << layer)}; }
};

}  // namespace engine
