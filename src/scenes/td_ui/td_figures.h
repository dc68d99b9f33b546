#pragma once
// Flat figures the tower-defence level's interface draws from plain rectangles, each `height` tall
// and centred on its element: a SWAT soldier with his helmet and shield, a tank, a jeep and the
// tower.

#include <string>

#include "engine/ui/rect_transform.h"

namespace Scenes::TdUi {

engine::RectTransform& SwatFigure(const std::string& name, engine::RectTransform& parent,
                                  float height);
engine::RectTransform& TankFigure(const std::string& name, engine::RectTransform& parent,
                                  float height);
engine::RectTransform& CarFigure(const std::string& name, engine::RectTransform& parent,
                                 float height);
engine::RectTransform& TowerFigure(const std::string& name, engine::RectTransform& parent,
                                   float height);

}  // namespace Scenes::TdUi
