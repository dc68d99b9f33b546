#pragma once
// The street grid of a city level: `columns` x `rows` blocks with a street between neighbours and
// a street round the outside, the whole city centred on the world origin (the crowds' and the SWAT
// units' allowed areas are centred there). Blocks are numbered from the south-west corner, x
// (columns) east and z (rows) north. A block's edge is pavement; the lot inside it holds the
// block's buildings, park or square. Shared by the city kit, the level generator and the
// validator, so that every one of them reads one layout.

#include "engine/core/math.h"

namespace Scenes::City {

// An axis-aligned rectangle of the ground plane (x, z).
struct GroundRect {
  engine::Vector2 min{0};
  engine::Vector2 max{0};

  static GroundRect Around(const engine::Vector2& centre, const engine::Vector2& size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
  }
  engine::Vector2 Centre() const { return (min + max) * 0.5f; }
  engine::Vector2 Size() const { return max - min; }
  GroundRect Grown(float by) const {
    return {min - engine::Vector2(by), max + engine::Vector2(by)};
  }
  bool Contains(const engine::Vector2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
  bool Contains(const GroundRect& r) const { return Contains(r.min) && Contains(r.max); }
  bool Overlaps(const GroundRect& r) const {
    return min.x < r.max.x && r.min.x < max.x && min.y < r.max.y && r.min.y < max.y;
  }
};

struct StreetGrid {
  static constexpr float PAVEMENT_WIDTH = 0.6f;

  int columns = 1;
  int rows = 1;
  engine::Vector2 blockSize{7, 7};  // pavement included
  float streetWidth = 2.4f;         // kerb to kerb

  // The whole city, outer streets included: the walkable city.
  engine::Vector2 Size() const {
    return {columns * blockSize.x + (columns + 1) * streetWidth,
            rows * blockSize.y + (rows + 1) * streetWidth};
  }
  GroundRect Bounds() const { return GroundRect::Around({0, 0}, Size()); }

  GroundRect Block(int column, int row) const {
    const engine::Vector2 origin = Bounds().min + engine::Vector2(streetWidth);
    const engine::Vector2 min = origin + engine::Vector2(column * (blockSize.x + streetWidth),
                                                         row * (blockSize.y + streetWidth));
    return {min, min + blockSize};
  }
  // The block inside its pavement.
  GroundRect Lot(int column, int row) const { return Block(column, row).Grown(-PAVEMENT_WIDTH); }

  // The crossing of the street west of `column` with the street south of `row`
  // (0 .. columns, 0 .. rows).
  GroundRect Crossing(int column, int row) const {
    const engine::Vector2 min = Bounds().min + engine::Vector2(column * (blockSize.x + streetWidth),
                                                               row * (blockSize.y + streetWidth));
    return {min, min + engine::Vector2(streetWidth)};
  }
  // The street between two crossings: running east from crossing (column, row) when `alongX`,
  // north from it otherwise.
  GroundRect Street(int column, int row, bool alongX) const {
    const GroundRect from = Crossing(column, row);
    if (alongX) return {{from.max.x, from.min.y}, {from.max.x + blockSize.x, from.max.y}};
    return {{from.min.x, from.max.y}, {from.max.x, from.max.y + blockSize.y}};
  }
};

}  // namespace Scenes::City
