/*
 * Spreads one value over a row of segments by scaling each horizontally, passing over empty
 * handles.
 */
#include "game/laboratory/collection/progress_bar.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace Labaratory::Collection {

void ProgressBar::Fields(engine::FieldList<ProgressBar>& f) {
  f.Add("_segments", &ProgressBar::_segments);
}

void ProgressBar::SetProgress(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  const float n = static_cast<float>(_segments.size());
  for (std::size_t i = 0; i < _segments.size(); ++i) {
    engine::RectTransform* segment = _segments[i].Get();
    if (!segment) continue;
    // With three segments and a value of 0.5, the second gets (0.5 - 0.333) * 3 = 0.5. An empty
    // list never reaches this division.
    const float fill = std::clamp(value - static_cast<float>(i) / n, 0.0f, 1.0f / n) * n;
    segment->GetTransform().SetLocalScale({fill, 1, 1});
  }
}

}  // namespace Labaratory::Collection
