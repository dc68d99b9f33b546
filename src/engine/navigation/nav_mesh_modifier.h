#pragma once
// Changes how the navigation bake reads the colliders of its object and of the objects below it
// (the nearest modifier above a collider decides): leave them out, or give them another area.

#include "engine/core/component.h"

namespace engine {

class NavMeshModifier final : public Component {
 public:
  bool IgnoreFromBuild() const { return ignore_; }
  void SetIgnoreFromBuild(bool ignore) { ignore_ = ignore; }
  bool OverrideArea() const { return override_; }
  void SetOverrideArea(bool overrideArea) { override_ = overrideArea; }
  int Area() const { return area_; }
  // Also turns the override on.
  void SetArea(int area) {
    area_ = area;
    override_ = true;
  }

 private:
  bool ignore_ = false;
  bool override_ = false;
  int area_ = 0;
};

}  // namespace engine
