#pragma once
// The paint of a building's walls or a car's body: the first material of its renderer, so that
// one model serves every colour of a street. A crashed version wears the same paint.

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace Scenes::City {

class Facade final : public engine::Component {
 public:
  static void Fields(engine::FieldList<Facade>& f) { f.Add("_color", &Facade::SetColor); }

  engine::Color Color() const { return _color; }
  void SetColor(const engine::Color& color);

 private:
  engine::Color _color = engine::Color::White();
};

}  // namespace Scenes::City
