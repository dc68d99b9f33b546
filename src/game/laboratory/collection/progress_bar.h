#pragma once
// A stat bar of the collection's info panel made of segments that fill one after another: with n
// segments each covers 1/n of the bar, so 0.6 over four segments shows two full, the third at
// 40 % and the fourth empty. A segment fills by its horizontal scale (its pivot at its left edge).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace Labaratory::Collection {

class ProgressBar : public engine::Component {
 public:
  // Scene-set fields, each under its member's name: the segments, in order from the left.
  static void Fields(engine::FieldList<ProgressBar>& f);

  // Clamped to 0..1.
  void SetProgress(float value);

 private:
  std::vector<engine::Handle<engine::RectTransform>> _segments;
};

}  // namespace Labaratory::Collection
