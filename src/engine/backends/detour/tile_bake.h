#pragma once
// Turns build sources into the compressed layers the tile cache keeps, one tile at a time:
// rasterise the triangles (solid sources filled), filter what an agent cannot stand on, erode by
// the agent's radius and split into height layers.

#include <vector>

#include "engine/navigation/navigation_backend.h"

struct dtTileCacheCompressor;

namespace engine::detour {

struct BakeGrid {
  float cellSize = 0, cellHeight = 0;
  int tileSize = 0;
  int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;  // in cells
  int borderSize = 0;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  int tilesX = 0, tilesZ = 0;
};

// The sources ready for rasterising: flat arrays and an area for every triangle.
struct BakeSource {
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<unsigned char> areas;
  float bmin[3], bmax[3];
  bool solid = false;
};

struct TileLayer {
  unsigned char* data;  // owned by the caller once returned (dtAlloc'd)
  int size;
};

// False when the sources hold no triangles or the settings make no sense.
bool PrepareBake(const NavMeshBuildInput& input, BakeGrid& grid, std::vector<BakeSource>& sources);

std::vector<TileLayer> BakeTile(const BakeGrid& grid, const std::vector<BakeSource>& sources,
                                int tx, int tz, dtTileCacheCompressor& compressor);

}  // namespace engine::detour
