/*
 * Builds the city's meshes by stacking coloured boxes, cylinders, spheres and cones in a
 * ModelBuilder. A recipe function fills the builder it is given; Cached runs that recipe the first
 * time its name is asked for in a world and shares the mesh afterwards. Pieces and lots find their
 * recipe by prefab name, and an unknown name gives nullptr. StreetsModel bypasses the cache
 * because its result depends on the grid passed in. Parts are placed by their centre and full
 * size, with y up, the ground at 0 and turns in degrees.
 */
#include "scenes/city/city_models.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/render/primitives.h"
#include "scenes/city/model_builder.h"

namespace Scenes::City {

using engine::Color;
using engine::Vector3;

namespace {

// Colours that read on a small screen: dark glass against pale walls, warm roofs, bright signs.
const Color kGlass{0.24f, 0.38f, 0.58f};
const Color kGlassLight{0.55f, 0.75f, 0.92f};
const Color kTrim{0.93f, 0.92f, 0.88f};
const Color kConcrete{0.66f, 0.67f, 0.69f};
const Color kConcreteDark{0.46f, 0.47f, 0.5f};
const Color kRoofRed{0.78f, 0.27f, 0.2f};
const Color kBrick{0.55f, 0.24f, 0.18f};
const Color kWood{0.47f, 0.29f, 0.15f};
const Color kMetal{0.3f, 0.31f, 0.34f};
const Color kRubber{0.1f, 0.1f, 0.11f};
const Color kLeaf{0.3f, 0.66f, 0.28f};
const Color kLeafLight{0.45f, 0.78f, 0.33f};
const Color kNeedle{0.16f, 0.47f, 0.29f};
const Color kBark{0.42f, 0.27f, 0.15f};
const Color kLampLight{1.0f, 0.93f, 0.62f};
const Color kSign{1.0f, 0.8f, 0.16f};
const Color kAwning{0.88f, 0.2f, 0.22f};
const Color kAsphalt{0.27f, 0.28f, 0.31f};
const Color kPavement{0.74f, 0.74f, 0.72f};
const Color kMarking{0.96f, 0.95f, 0.86f};
const Color kGrass{0.4f, 0.66f, 0.32f};
const Color kHedge{0.2f, 0.48f, 0.24f};

// Windows on the four walls of a box of half sizes (hx, hz), at the given heights and
// horizontal places (fractions -1..1 of each wall's half width), standing 0.02 proud.
void WindowsAround(ModelBuilder& m, float hx, float hz, std::initializer_list<float> heights,
                   std::initializer_list<float> places, const Vector3& size, const Color& color) {
  // One window per wall for each pairing of height and place, so three heights and three places
  // make 36. Places scale with the wall: 0.6 on a half width of 1.15 puts the centre 0.69 from the
  // middle.
  for (float y : heights)
    for (float f : places) {
      m.Add(Shape::Box, color, {f * hx, y, -hz - 0.01f}, {size.x, size.y, 0.04f});
      m.Add(Shape::Box, color, {f * hx, y, hz + 0.01f}, {size.x, size.y, 0.04f});
      // The side walls run along z, so the window's width, size.x, goes into the z extent and the
      // 0.04 thickness into x; size.z is not read.
      m.Add(Shape::Box, color, {-hx - 0.01f, y, f * hz}, {0.04f, size.y, size.x});
      m.Add(Shape::Box, color, {hx + 0.01f, y, f * hz}, {0.04f, size.y, size.x});
    }
}

// ---- buildings ----

void House(ModelBuilder& m) {
  // Walls 1.8 wide and 1.1 high under a gable roof whose ridge runs along z: a box turned 45
  // degrees about z, its lower half hidden in the walls and its sides out past them as eaves.
  m.Add(Shape::Box, kConcreteDark, {0, 0.05f, 0}, {1.9f, 0.1f, 1.9f});
  // Painted parts take no colour here: the piece prefab supplies a paint material first and a
  // white one second, and sets the paint through its Facade.
  m.AddPainted(Shape::Box, {0, 0.6f, 0}, {1.8f, 1.0f, 1.8f});
  // A square of side 2/sqrt(2), about 1.414, has a diagonal of 2. Turned 45 degrees about y = 1.1
  // it spans x -1..1 and y 0.1..2.1, so the ridge is at 2.1 and the eaves pass the 0.9 half width
  // by 0.1.
  const float side = 2.0f / std::sqrt(2.0f);
  // The depth of 1.76 stops 0.02 inside the front and back walls; at 1.8 or more the buried lower
  // half would show on them.
  m.Add(Shape::Box, kRoofRed, {0, 1.1f, 0}, {side, side, 1.76f}, {0, 0, 45});
  m.Add(Shape::Box, kBrick, {0.45f, 1.75f, 0.35f}, {0.22f, 0.6f, 0.22f});
  m.Add(Shape::Box, kWood, {0, 0.42f, -0.91f}, {0.36f, 0.62f, 0.05f});
  m.Add(Shape::Box, kTrim, {0, 0.76f, -0.93f}, {0.46f, 0.06f, 0.08f});
  for (float x : {-0.55f, 0.55f}) {
    m.Add(Shape::Box, kGlass, {x, 0.68f, -0.91f}, {0.34f, 0.34f, 0.04f});
    m.Add(Shape::Box, kTrim, {x, 0.49f, -0.93f}, {0.42f, 0.05f, 0.07f});
  }
  for (float z : {-0.45f, 0.45f})
    for (float x : {-0.91f, 0.91f}) m.Add(Shape::Box, kGlass, {x, 0.68f, z}, {0.04f, 0.34f, 0.34f});
  for (float x : {-0.5f, 0.5f}) m.Add(Shape::Box, kGlass, {x, 0.68f, 0.91f}, {0.34f, 0.34f, 0.04f});
}

// The six awning strips are 0.42 wide and 0.42 apart, centred from -1.05 to 1.05, so they meet
// without gaps and cover 2.52, just past the 2.5 wall. Change the width and the step together.
void Shop(ModelBuilder& m) {
  m.AddPainted(Shape::Box, {0, 0.55f, 0}, {2.5f, 1.1f, 1.7f});
  m.Add(Shape::Box, kTrim, {0, 1.15f, 0}, {2.6f, 0.1f, 1.8f});
  m.Add(Shape::Box, kGlassLight, {-0.3f, 0.5f, -0.86f}, {1.6f, 0.56f, 0.04f});
  m.Add(Shape::Box, kGlass, {0.82f, 0.42f, -0.86f}, {0.42f, 0.74f, 0.04f});
  // A striped awning over the window, sloping down to the street.
  for (int i = 0; i < 6; ++i)
    m.Add(Shape::Box, i % 2 ? kTrim : kAwning, {-1.05f + i * 0.42f, 0.92f, -1.02f},
          {0.42f, 0.04f, 0.42f}, {-22, 0, 0});
  m.Add(Shape::Box, kSign, {0, 1.42f, -0.6f}, {1.7f, 0.36f, 0.08f});
  m.Add(Shape::Box, kAwning, {0, 1.42f, -0.65f}, {1.3f, 0.1f, 0.02f});
}

// The four awning strips, 0.25 wide and centred from -0.375 to 0.375, cover exactly the booth's
// width of 1.0.
void Kiosk(ModelBuilder& m) {
  // A painted booth with a wide serving hatch at the front under a striped awning, a flat roof
  // and a bright sign board over it.
  m.Add(Shape::Box, kConcreteDark, {0, 0.04f, 0}, {1.1f, 0.08f, 0.9f});
  m.AddPainted(Shape::Box, {0, 0.5f, 0}, {1.0f, 0.88f, 0.8f});
  m.Add(Shape::Box, kTrim, {0, 0.97f, 0}, {1.1f, 0.08f, 0.9f});
  m.Add(Shape::Box, kGlassLight, {0, 0.6f, -0.41f}, {0.76f, 0.34f, 0.04f});
  m.Add(Shape::Box, kWood, {0, 0.4f, -0.44f}, {0.84f, 0.05f, 0.1f});
  for (int i = 0; i < 4; ++i)
    m.Add(Shape::Box, i % 2 ? kTrim : kAwning, {-0.375f + i * 0.25f, 0.86f, -0.5f},
          {0.25f, 0.03f, 0.24f}, {-25, 0, 0});
  m.Add(Shape::Box, kSign, {0, 1.12f, -0.2f}, {0.9f, 0.24f, 0.06f});
  m.Add(Shape::Box, kAwning, {0, 1.12f, -0.24f}, {0.6f, 0.08f, 0.02f});
  m.Add(Shape::Box, kGlass, {0.51f, 0.55f, 0.1f}, {0.04f, 0.3f, 0.3f});
}

void Apartments(ModelBuilder& m) {
  m.AddPainted(Shape::Box, {0, 1.5f, 0}, {2.3f, 3.0f, 2.3f});
  m.Add(Shape::Box, kTrim, {0, 3.05f, 0}, {2.42f, 0.14f, 2.42f});
  // The dark roof tops out at 3.13 and the trim below it at 3.12. That 0.01 keeps the roof
  // visible, and its narrower size leaves the trim showing as a rim.
  m.Add(Shape::Box, kConcreteDark, {0, 3.1f, 0}, {2.14f, 0.06f, 2.14f});
  m.Add(Shape::Cylinder, kConcrete, {0.5f, 3.4f, 0.45f}, {0.5f, 0.55f, 0.5f});
  m.Add(Shape::Box, kConcrete, {-0.55f, 3.28f, -0.35f}, {0.5f, 0.3f, 0.4f});
  WindowsAround(m, 1.15f, 1.15f, {1.1f, 1.75f, 2.4f}, {-0.6f, 0.0f, 0.6f}, {0.38f, 0.42f, 0},
                kGlass);
  // The ground floor leaves out the middle window on all four walls, which clears the front one
  // for the door.
  WindowsAround(m, 1.15f, 1.15f, {0.45f}, {-0.6f, 0.6f}, {0.38f, 0.42f, 0}, kGlass);
  m.Add(Shape::Box, kWood, {0, 0.38f, -1.16f}, {0.5f, 0.72f, 0.05f});
  m.Add(Shape::Box, kTrim, {0, 0.8f, -1.25f}, {0.8f, 0.06f, 0.24f});
}

void Office(ModelBuilder& m) {
  m.AddPainted(Shape::Box, {0, 2.3f, 0}, {2.7f, 4.6f, 2.7f});
  // Glass bands, one a floor, round the whole tower.
  for (int floor = 0; floor < 6; ++floor) {
    // Bands are 0.42 high with 0.2 of wall between them. The lowest starts at 0.74, above the
    // entrance glass that ends at 0.65, and the sixth ends at 4.26, under the wall top at 4.6.
    const float y = 0.95f + floor * 0.62f;
    m.Add(Shape::Box, kGlass, {0, y, -1.36f}, {2.5f, 0.42f, 0.04f});
    m.Add(Shape::Box, kGlass, {0, y, 1.36f}, {2.5f, 0.42f, 0.04f});
    m.Add(Shape::Box, kGlass, {-1.36f, y, 0}, {0.04f, 0.42f, 2.5f});
    m.Add(Shape::Box, kGlass, {1.36f, y, 0}, {0.04f, 0.42f, 2.5f});
  }
  m.Add(Shape::Box, kGlassLight, {0, 0.35f, -1.37f}, {1.2f, 0.6f, 0.04f});
  m.Add(Shape::Box, kConcreteDark, {0, 4.67f, 0}, {2.8f, 0.14f, 2.8f});
  m.Add(Shape::Box, kConcrete, {0.4f, 4.95f, 0.3f}, {0.9f, 0.45f, 0.7f});
  m.Add(Shape::Cylinder, kMetal, {-0.9f, 5.3f, -0.9f}, {0.06f, 1.1f, 0.06f});
}

void Skyscraper(ModelBuilder& m) {
  m.AddPainted(Shape::Box, {0, 2.5f, 0}, {3.1f, 5.0f, 3.1f});
  m.AddPainted(Shape::Box, {0, 6.1f, 0}, {2.3f, 2.2f, 2.3f});
  m.Add(Shape::Box, kTrim, {0, 5.05f, 0}, {3.2f, 0.12f, 3.2f});
  m.Add(Shape::Box, kConcreteDark, {0, 7.3f, 0}, {1.4f, 0.4f, 1.4f});
  m.Add(Shape::Cylinder, kMetal, {0, 8.1f, 0}, {0.08f, 1.4f, 0.08f});
  // Glass columns up both parts.
  for (float f : {-0.66f, -0.22f, 0.22f, 0.66f}) {
    // Fractions of the lower part's half width, 1.55: the columns stand at about 0.34 and 1.02
    // either side of the middle. The upper part below does the same with its half width of 1.15.
    const float x = f * 1.55f;
    m.Add(Shape::Box, kGlass, {x, 2.75f, -1.56f}, {0.32f, 4.3f, 0.04f});
    m.Add(Shape::Box, kGlass, {x, 2.75f, 1.56f}, {0.32f, 4.3f, 0.04f});
    m.Add(Shape::Box, kGlass, {-1.56f, 2.75f, x}, {0.04f, 4.3f, 0.32f});
    m.Add(Shape::Box, kGlass, {1.56f, 2.75f, x}, {0.04f, 4.3f, 0.32f});
  }
  for (float f : {-0.5f, 0.0f, 0.5f}) {
    const float x = f * 1.15f;
    m.Add(Shape::Box, kGlass, {x, 6.15f, -1.16f}, {0.3f, 1.8f, 0.04f});
    m.Add(Shape::Box, kGlass, {x, 6.15f, 1.16f}, {0.3f, 1.8f, 0.04f});
    m.Add(Shape::Box, kGlass, {-1.16f, 6.15f, x}, {0.04f, 1.8f, 0.3f});
    m.Add(Shape::Box, kGlass, {1.16f, 6.15f, x}, {0.04f, 1.8f, 0.3f});
  }
  // The entrance reaches y 0.65 and the inner glass columns start at 0.6, so they overlap.
  // Standing 0.01 further out keeps the entrance in front there.
  m.Add(Shape::Box, kGlassLight, {0, 0.35f, -1.57f}, {1.0f, 0.6f, 0.04f});
}

// ---- vehicles ----

void Wheels(ModelBuilder& m, float x, std::initializer_list<float> zs, float diameter) {
  // The quarter turn about z lays the upright cylinder's axis along x. Lifting the centre by half
  // the diameter rests the wheel on the ground: 0.2 across gives a centre at 0.1.
  for (float z : zs)
    for (float side : {-1.0f, 1.0f})
      m.Add(Shape::Cylinder, kRubber, {side * x, diameter * 0.5f, z}, {diameter, 0.08f, diameter},
            {0, 0, 90});
}

void Car(ModelBuilder& m) {
  m.AddPainted(Shape::Box, {0, 0.19f, 0}, {0.5f, 0.22f, 1.0f});
  // One glass block serves as all the windows: it starts just inside the body, whose top is at
  // 0.30, and ends at 0.45, where the painted roof begins.
  m.Add(Shape::Box, kGlassLight, {0, 0.37f, 0.04f}, {0.44f, 0.16f, 0.5f});
  m.AddPainted(Shape::Box, {0, 0.47f, 0.04f}, {0.46f, 0.04f, 0.52f});
  Wheels(m, 0.23f, {-0.32f, 0.32f}, 0.2f);
  for (float x : {-0.16f, 0.16f}) {
    m.Add(Shape::Box, kLampLight, {x, 0.22f, -0.5f}, {0.1f, 0.06f, 0.02f});
    m.Add(Shape::Box, kAwning, {x, 0.22f, 0.5f}, {0.1f, 0.06f, 0.02f});
  }
}

void Bus(ModelBuilder& m) {
  m.AddPainted(Shape::Box, {0, 0.42f, 0}, {0.62f, 0.64f, 1.9f});
  // Slightly wider than the body, 0.64 against 0.62, so a single box shows as a window strip on
  // both sides.
  m.Add(Shape::Box, kGlassLight, {0, 0.55f, 0.05f}, {0.64f, 0.2f, 1.6f});
  m.Add(Shape::Box, kGlassLight, {0, 0.5f, -0.95f}, {0.5f, 0.3f, 0.02f});
  m.Add(Shape::Box, kTrim, {0, 0.76f, 0}, {0.6f, 0.04f, 1.86f});
  Wheels(m, 0.3f, {-0.6f, 0.6f}, 0.24f);
}

// ---- props ----

void Tree(ModelBuilder& m) {
  m.Add(Shape::Cylinder, kBark, {0, 0.3f, 0}, {0.16f, 0.6f, 0.16f});
  m.Add(Shape::Sphere, kLeaf, {0, 0.9f, 0}, {0.9f, 0.8f, 0.9f});
  m.Add(Shape::Sphere, kLeafLight, {0.12f, 1.18f, -0.08f}, {0.56f, 0.5f, 0.56f});
}

void Pine(ModelBuilder& m) {
  m.Add(Shape::Cylinder, kBark, {0, 0.2f, 0}, {0.14f, 0.4f, 0.14f});
  // The cones overlap upwards, spanning 0.33 to 1.03, 0.72 to 1.32 and 1.09 to 1.59, so no trunk
  // or gap shows between the tiers.
  m.Add(Shape::Cone, kNeedle, {0, 0.68f, 0}, {0.8f, 0.7f, 0.8f});
  m.Add(Shape::Cone, kNeedle, {0, 1.02f, 0}, {0.62f, 0.6f, 0.62f});
  m.Add(Shape::Cone, kNeedle, {0, 1.34f, 0}, {0.42f, 0.5f, 0.42f});
}

void Lamp(ModelBuilder& m) {
  m.Add(Shape::Cylinder, kMetal, {0, 0.05f, 0}, {0.14f, 0.1f, 0.14f});
  m.Add(Shape::Cylinder, kMetal, {0, 0.62f, 0}, {0.06f, 1.2f, 0.06f});
  // The arm reaches out towards -z, the model's front, so turning the object chooses where the
  // lamp hangs.
  m.Add(Shape::Box, kMetal, {0, 1.2f, -0.12f}, {0.04f, 0.04f, 0.26f});
  m.Add(Shape::Box, kMetal, {0, 1.18f, -0.25f}, {0.14f, 0.06f, 0.14f});
  m.Add(Shape::Box, kLampLight, {0, 1.14f, -0.25f}, {0.1f, 0.03f, 0.1f});
}

void Bench(ModelBuilder& m) {
  m.Add(Shape::Box, kWood, {0, 0.2f, 0}, {0.7f, 0.05f, 0.24f});
  m.Add(Shape::Box, kWood, {0, 0.32f, 0.11f}, {0.7f, 0.16f, 0.04f});
  for (float x : {-0.3f, 0.3f}) m.Add(Shape::Box, kMetal, {x, 0.1f, 0}, {0.05f, 0.2f, 0.22f});
}

void Hydrant(ModelBuilder& m) {
  const Color red{0.86f, 0.16f, 0.14f};
  m.Add(Shape::Cylinder, red, {0, 0.12f, 0}, {0.14f, 0.24f, 0.14f});
  m.Add(Shape::Sphere, red, {0, 0.25f, 0}, {0.14f, 0.12f, 0.14f});
  // One cylinder laid through the body makes both side caps: 0.2 long against 0.14 across, it
  // sticks out 0.03 on either side.
  m.Add(Shape::Cylinder, kTrim, {0, 0.16f, 0}, {0.06f, 0.2f, 0.06f}, {0, 0, 90});
}

using ModelFunction = void (*)(ModelBuilder&);

// The keys are views, so the catalogue's prefab text must outlive this static map. A catalogue
// piece without an entry here ends up with no mesh.
ModelFunction PieceFunction(std::string_view prefab) {
  static const std::map<std::string_view, ModelFunction> kModels = {
      {KIOSK.prefab, &Kiosk},    {HOUSE.prefab, &House},
      {SHOP.prefab, &Shop},      {APARTMENTS.prefab, &Apartments},
      {OFFICE.prefab, &Office},  {SKYSCRAPER.prefab, &Skyscraper},
      {CAR.prefab, &Car},        {BUS.prefab, &Bus},
      {TREE.prefab, &Tree},      {PINE.prefab, &Pine},
      {LAMP.prefab, &Lamp},      {BENCH.prefab, &Bench},
      {HYDRANT.prefab, &Hydrant}};
  auto it = kModels.find(prefab);
  return it == kModels.end() ? nullptr : it->second;
}

// ---- lots (unit squares, scaled by the lot's object) ----

void Park(ModelBuilder& m) {
  m.Add(Shape::Box, kGrass, {0, 0.022f, 0}, {1, 0.044f, 1});
  const Color path{0.86f, 0.8f, 0.64f};
  // The path tops lie at 0.047, over the grass at 0.044, and the round centre at 0.0475 covers
  // their crossing. Equal heights would make the surfaces flicker through one another.
  m.Add(Shape::Box, path, {0, 0.024f, 0}, {1.0f, 0.046f, 0.12f});
  m.Add(Shape::Box, path, {0, 0.024f, 0}, {0.12f, 0.046f, 1.0f});
  m.Add(Shape::Cylinder, path, {0, 0.024f, 0}, {0.42f, 0.047f, 0.42f});
}

void Square(ModelBuilder& m) {
  m.Add(Shape::Box, {0.84f, 0.77f, 0.64f}, {0, 0.02f, 0}, {1, 0.04f, 1});
  // Nested slabs, each slightly higher than the one around it: tops at 0.04, 0.044 and 0.0455.
  m.Add(Shape::Box, {0.76f, 0.68f, 0.56f}, {0, 0.022f, 0}, {0.82f, 0.044f, 0.82f});
  m.Add(Shape::Box, {0.84f, 0.77f, 0.64f}, {0, 0.023f, 0}, {0.6f, 0.045f, 0.6f});
}

void Yard(ModelBuilder& m) {
  m.Add(Shape::Box, {0.55f, 0.74f, 0.42f}, {0, 0.02f, 0}, {1, 0.04f, 1});
}

void Parking(ModelBuilder& m) {
  m.Add(Shape::Box, {0.35f, 0.36f, 0.39f}, {0, 0.02f, 0}, {1, 0.04f, 1});
  for (int i = 0; i <= 6; ++i)
    for (float z : {-0.3f, 0.3f})
      m.Add(Shape::Box, kMarking, {-0.42f + i * 0.14f, 0.021f, z}, {0.015f, 0.042f, 0.3f});
}

struct CityModels;  // the world cache's table of the kit's merged meshes

// The name alone is the key, shared by pieces, lots and the fixed models below. Two recipes under
// one name would both yield whichever mesh was made first.
engine::MeshPtr Cached(std::string_view name, ModelFunction build) {
  // Made once per world and shared, as the art kit keeps its unit meshes.
  return Art::Once<CityModels>(std::string(name), [&] {
    ModelBuilder builder;
    build(builder);
    return builder.Build(std::string(name));
  });
}

// Dashes along a street's centre line, from a to b along one axis.
void Dashes(ModelBuilder& m, const GroundRect& street, bool alongX) {
  // The height of 0.004 lifts the paint clear of the asphalt at 0, yet keeps it below the kerb
  // top.
  constexpr float kDash = 0.5f, kGap = 0.45f, kWidth = 0.07f, kY = 0.004f;
  const engine::Vector2 c = street.Centre();
  const float from = alongX ? street.min.x : street.min.y;
  const float to = alongX ? street.max.x : street.max.y;
  // Takes 0.7 off each end; a crossing needs 0.67, its 0.12 inset plus 0.55 length.
  const float length = to - from - 1.4f;  // clear of the zebra crossings at each end
  // A run of n dashes has n - 1 gaps, hence the added gap. A street 10 long leaves 8.6, and 9.05 /
  // 0.95 truncates to 9 dashes. Streets too short for one give 0.
  const int count = std::max(0, static_cast<int>((length + kGap) / (kDash + kGap)));
  // Centres the run: 9 dashes cover 8.1, so on a street of 10 they start 0.95 in and end 0.95
  // short of the far end.
  const float start = from + (to - from - (count * (kDash + kGap) - kGap)) * 0.5f;
  for (int i = 0; i < count; ++i) {
    const float a = start + i * (kDash + kGap);
    if (alongX)
      m.AddQuad(a, c.y - kWidth / 2, a + kDash, c.y + kWidth / 2, kY, kMarking);
    else
      m.AddQuad(c.x - kWidth / 2, a, c.x + kWidth / 2, a + kDash, kY, kMarking);
  }
}

// Zebra stripes across a street at one end: `atMin` picks the end towards smaller coordinates.
void Zebra(ModelBuilder& m, const GroundRect& street, bool alongX, bool atMin) {
  constexpr float kStripe = 0.16f, kStep = 0.32f, kLength = 0.55f, kInset = 0.12f, kY = 0.004f;
  const float across0 = alongX ? street.min.y : street.min.x;
  const float across1 = alongX ? street.max.y : street.max.x;
  // At the far end the crossing's own length comes off too, so both crossings keep the same inset:
  // on a street from 0 to 10 they cover 0.12 to 0.67 and 9.33 to 9.88.
  const float along = alongX ? (atMin ? street.min.x + kInset : street.max.x - kInset - kLength)
                             : (atMin ? street.min.y + kInset : street.max.y - kInset - kLength);
  // A stripe is laid only if it fits whole with 0.1 to spare. A street 1.8 wide takes five,
  // starting at 0.18 and ending at 1.62; one under 0.44 takes none.
  for (float s = across0 + 0.18f; s + kStripe <= across1 - 0.1f; s += kStep) {
    if (alongX)
      m.AddQuad(along, s, along + kLength, s + kStripe, kY, kMarking);
    else
      m.AddQuad(s, along, s + kStripe, along + kLength, kY, kMarking);
  }
}

}  // namespace

engine::MeshPtr PieceModel(const CityPiece& piece) {
  ModelFunction build = PieceFunction(piece.prefab);
  return build ? Cached(piece.prefab, build) : nullptr;
}

// The string_view comparisons match the text of the names, not their addresses.
engine::MeshPtr LotModel(std::string_view prefab) {
  if (prefab == PARK_PREFAB) return Cached(prefab, &Park);
  if (prefab == SQUARE_PREFAB) return Cached(prefab, &Square);
  if (prefab == YARD_PREFAB) return Cached(prefab, &Yard);
  if (prefab == PARKING_PREFAB) return Cached(prefab, &Parking);
  return nullptr;
}

engine::MeshPtr StreetsModel(const StreetGrid& grid) {
  ModelBuilder m;
  // The ground collider in BuildCity is placed to have its top at this height, so change both
  // together or stickmen will sink into the pavement or float over it.
  constexpr float kKerb = 0.03f;
  for (int c = 0; c < grid.columns; ++c)
    for (int r = 0; r < grid.rows; ++r) {
      const GroundRect block = grid.Block(c, r);
      const engine::Vector2 centre = block.Centre(), size = block.Size();
      m.Add(Shape::Box, kPavement, {centre.x, kKerb / 2, centre.y}, {size.x, kKerb, size.y});
    }
  // Streets also run round the outside, so there is one more line of them than of blocks each way,
  // hence the <=. The checks inside drop stretches past the last block: 3 columns by 2 rows give 9
  // along x and 8 along z.
  for (int c = 0; c <= grid.columns; ++c)
    for (int r = 0; r <= grid.rows; ++r) {
      if (c < grid.columns) {
        const GroundRect street = grid.Street(c, r, true);
        Dashes(m, street, true);
        Zebra(m, street, true, true);
        Zebra(m, street, true, false);
      }
      if (r < grid.rows) {
        const GroundRect street = grid.Street(c, r, false);
        Dashes(m, street, false);
        Zebra(m, street, false, true);
        Zebra(m, street, false, false);
      }
    }
  return m.Build("Streets");
}

// Cached takes a plain function pointer, so these lambdas can't capture anything; a value that
// varies needs its own name and recipe, as in BoosterModel.
engine::MeshPtr GroundModel() {
  return Cached("Ground", [](ModelBuilder& m) {
    m.Add(Shape::Box, kAsphalt, {0, -0.5f, 0}, {1, 1, 1});
  });
}

engine::MeshPtr BackdropModel() {
  return Cached("Backdrop", [](ModelBuilder& m) {
    // The top lies at -0.02, under the asphalt's 0, so the city's ground hides the grass where
    // they overlap.
    m.Add(Shape::Box, {0.42f, 0.62f, 0.33f}, {0, -0.07f, 0}, {1, 0.1f, 1});
  });
}

engine::MeshPtr HedgeModel() {
  return Cached("Hedge", [](ModelBuilder& m) {
    m.Add(Shape::Box, kHedge, {0, 0.3f, 0}, {1, 0.6f, 1});
    m.Add(Shape::Box, {0.26f, 0.56f, 0.28f}, {0, 0.62f, 0}, {0.9f, 0.06f, 0.8f});
  });
}

engine::MeshPtr BoosterModel(bool grow) {
  // Bold shapes over a coloured disc, standing up so that the camera sees them from the side.
  if (grow)
    return Cached("GrowBooster", [](ModelBuilder& m) {
      const Color green{0.3f, 0.92f, 0.3f};
      // The pale disc is narrower and 0.01 higher than this one, which leaves a coloured ring 0.12
      // wide. The 0.9 width matches the pick-up trigger's radius of 0.45.
      m.Add(Shape::Cylinder, {0.14f, 0.5f, 0.2f}, {0, 0.02f, 0}, {0.9f, 0.04f, 0.9f});
      m.Add(Shape::Cylinder, kTrim, {0, 0.03f, 0}, {0.66f, 0.04f, 0.66f});
      m.Add(Shape::Box, green, {0, 0.42f, 0}, {0.2f, 0.46f, 0.2f});
      m.Add(Shape::Cone, green, {0, 0.84f, 0}, {0.52f, 0.4f, 0.52f});
    });
  return Cached("SpeedBooster", [](ModelBuilder& m) {
    const Color yellow{1.0f, 0.84f, 0.1f};
    m.Add(Shape::Cylinder, {0.8f, 0.42f, 0.06f}, {0, 0.02f, 0}, {0.9f, 0.04f, 0.9f});
    m.Add(Shape::Cylinder, kTrim, {0, 0.03f, 0}, {0.66f, 0.04f, 0.66f});
    // Two bars with the same lean, shifted 0.06 to opposite sides and joined by the crossbar, make
    // the bolt's zigzag.
    m.Add(Shape::Box, yellow, {0.06f, 0.78f, 0}, {0.16f, 0.42f, 0.16f}, {0, 0, -24});
    m.Add(Shape::Box, yellow, {0, 0.56f, 0}, {0.42f, 0.12f, 0.16f}, {0, 0, 10});
    m.Add(Shape::Box, yellow, {-0.06f, 0.34f, 0}, {0.16f, 0.42f, 0.16f}, {0, 0, -24});
  });
}

}  // namespace Scenes::City
