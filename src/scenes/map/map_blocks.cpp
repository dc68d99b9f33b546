/*
 * Builds the map's level blocks and the trees around them as scene objects. BuildLevel places a
 * root at the level's layout position, then hangs ground, standing buildings, wreck, glass case
 * and label on it, passing a LevelParts along to collect pointers to what must be switched or
 * animated later. The standing state starts visible, while the wreck, its two effects and the
 * glass fragments start inactive and the label's buttons start at zero scale. BuildScenery is
 * separate and shares just the layout and the mesh helper with the levels.
 */
#include "scenes/map/map_blocks.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/map/glass.h"
#include "game/map/look_at_camera.h"
#include "game/ui/stars.h"
#include "scenes/art/effects.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/sprites.h"
#include "scenes/city/city_catalogue.h"
#include "scenes/city/city_models.h"
#include "scenes/map/map_layout.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::MapBlocks {

using Art::Flat;
using Art::Part;
using Art::Shape;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using namespace UiParts;

namespace {

// Footprint of a block in world units. The kerb, glass case, tap area and floor are sized from
// these, but the positions in BlockPieces and the debris are plain numbers, so a change here means
// checking those too.
constexpr float BLOCK_WIDTH = 2.6f;
constexpr float BLOCK_DEPTH = 2.0f;
// Height of the kerb, and the level the buildings, wreck and glass case stand on. Everything is
// measured from the block's root, which lies at ground height.
constexpr float BLOCK_BASE = 0.16f;
// The city kit's pieces shrunk to fit a block.
constexpr float PIECE_SCALE = 0.42f;
// The case reaches from 0.16 to 2.06. Buildings are capped at 1.6 and so top out at 1.76, which
// leaves them clear of the glass roof; raising that cap past 1.9 would push them through it.
constexpr float GLASS_HEIGHT = 1.9f;
// The label: canvas pixels to world units, and its height over the block.
constexpr float LABEL_SCALE = 0.0065f;
constexpr float LABEL_HEIGHT = 1.85f;
// No building stands taller than this, so that none hides its label or the level behind it.
constexpr float MAX_PIECE_HEIGHT = 1.6f;

const Color kPavement{0.78f, 0.76f, 0.72f};
const Color kKerb{0.55f, 0.55f, 0.58f};
const Color kGrass{0.45f, 0.72f, 0.35f};
const Color kCharred{0.2f, 0.17f, 0.15f};
const Color kGlass{0.7f, 0.9f, 1.0f, 0.32f};
const Color kPlate{0.12f, 0.1f, 0.25f, 0.92f};
const Color kPlay{0.25f, 0.8f, 0.3f, 1};
const Color kLock{1.0f, 0.62f, 0.15f, 1};
// The walls the city levels paint their buildings with.
const std::array<Color, 5> kWalls = {Color{0.96f, 0.9f, 0.74f}, Color{0.86f, 0.62f, 0.5f},
                                     Color{0.68f, 0.78f, 0.9f}, Color{0.92f, 0.8f, 0.55f},
                                     Color{0.8f, 0.84f, 0.78f}};

// One piece of a block's layout: where it stands relative to the block's centre, and its turn
// about the vertical in degrees. The piece is a borrowed pointer to a catalogue constant.
struct Placed {
  const City::CityPiece* piece;
  float x, z, yaw;
};

// Later levels stand taller, as the city levels themselves do.
std::array<Placed, 4> BlockPieces(int index) {
  // Thresholds count from zero: levels 0 to 3 get a house, 4 to 8 apartments, 9 to 11 an office,
  // and 12 onwards a skyscraper. The second building changes at 6, so levels 6 to 8 show
  // apartments twice.
  const City::CityPiece* tall = index < 4    ? &City::HOUSE
                                : index < 9  ? &City::APARTMENTS
                                : index < 12 ? &City::OFFICE
                                             : &City::SKYSCRAPER;
  const City::CityPiece* middle = index < 6 ? &City::SHOP : &City::APARTMENTS;
  // Odd levels are flipped left to right so that neighbours don't look alike. Level 5, for
  // instance, has its tall building at x 0.6, the middle one at -0.55 and the tree at -0.9. The
  // car stays put, being nearly central.
  const bool mirrored = index % 2 == 1;
  const float m = mirrored ? -1.0f : 1.0f;
  return {Placed{tall, -0.6f * m, 0.25f, 0}, Placed{middle, 0.55f * m, 0.35f, 0},
          Placed{&City::TREE, 0.9f * m, -0.6f, 0}, Placed{&City::CAR, -0.05f, -0.65f, 90}};
}

// Creates a child that draws a mesh with the given materials, listed in the order of the mesh's
// material slots. The object is left at its parent's origin, so callers set position, turn and
// scale themselves.
GameObject& Drawn(engine::Scene& scene, Transform& parent, const std::string& name,
                  engine::MeshPtr mesh, std::vector<engine::MaterialPtr> materials) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
  return object;
}

// Stacks three thin boxes with their tops at different heights, because faces in the same plane
// would flicker. The kerb ends at 0.16, the pavement at 0.18 and the lawn at 0.195, the lawn
// sinking slightly into the pavement. The lawn lies on the negative z side, under the tree and the
// car.
void BuildGround(Transform& block) {
  Part(block, "Kerb", Shape::Box, Flat(kKerb), {0, BLOCK_BASE / 2, 0},
       {BLOCK_WIDTH, BLOCK_BASE, BLOCK_DEPTH});
  Part(block, "Pavement", Shape::Box, Flat(kPavement), {0, BLOCK_BASE + 0.01f, 0},
       {BLOCK_WIDTH - 0.12f, 0.02f, BLOCK_DEPTH - 0.12f});
  Part(block, "Lawn", Shape::Box, Flat(kGrass), {0, BLOCK_BASE + 0.025f, -0.6f},
       {BLOCK_WIDTH - 0.5f, 0.02f, 0.5f});
}

// The block standing: the kit's buildings in the city's wall colours.
GameObject& BuildNormal(engine::Scene& scene, Transform& block, int index) {
  GameObject& normal = scene.CreateObject("NormalState", &block);
  // Starting from the level's index shifts the palette from block to block. Level 3 takes colours
  // 3, 4, 0 and 1 for its four pieces; the tree and car use up a step as well.
  int colour = index;
  for (const Placed& placed : BlockPieces(index)) {
    const Color walls = kWalls[static_cast<std::size_t>(colour++) % kWalls.size()];
    GameObject& piece = Drawn(scene, normal.GetTransform(), std::string(placed.piece->prefab),
                              City::PieceModel(*placed.piece), {Flat(walls), Flat(Color::White())});
    piece.GetTransform().SetLocalPosition({placed.x, BLOCK_BASE, placed.z});
    piece.GetTransform().SetLocalEulerAngles({0, placed.yaw, 0});
    // Only the height is squeezed to meet the cap; width and depth keep the kit's scale. A piece 3
    // units high stays at 0.42, while one 8 units high gets 1.6 / 8 = 0.2. Pieces over about 3.8
    // units are the ones affected.
    piece.GetTransform().SetLocalScale(
        {PIECE_SCALE, std::min(PIECE_SCALE, MAX_PIECE_HEIGHT / placed.piece->height), PIECE_SCALE});
  }
  return normal;
}

// The block after the monster: the same pieces as charred heaps, a few knocked over.
void BuildDestroyed(engine::Scene& scene, Transform& block, int index, LevelParts& parts) {
  // Uses the same BlockPieces layout as the standing state, so each heap lies where its building
  // stood when the two states are swapped.
  GameObject& wreck = scene.CreateObject("DestroyedState", &block);
  float tilt = 12;
  for (const Placed& placed : BlockPieces(index)) {
    GameObject& piece = Drawn(scene, wreck.GetTransform(), std::string(placed.piece->prefab),
                              City::PieceModel(*placed.piece), {Flat(kCharred), Flat(kCharred)});
    piece.GetTransform().SetLocalPosition({placed.x, BLOCK_BASE, placed.z});
    piece.GetTransform().SetLocalEulerAngles({tilt, placed.yaw + tilt * 2, -tilt});
    // Flattens the piece to 28 percent of the usual scale in height and spreads it a little
    // sideways, which turns a building into a low heap.
    piece.GetTransform().SetLocalScale({PIECE_SCALE * 1.1f, PIECE_SCALE * 0.28f, PIECE_SCALE});
    // Swings the lean to the other side and weakens it: 12, -9.6, 7.68, then about -6.1 degrees.
    // The heaps differ without random numbers, so a level's wreck looks the same on each build.
    tilt = -tilt * 0.8f;
  }
  // Five chunks in a row from x -0.9 to 0.9, alternating charred and kerb grey. The remainder by 3
  // staggers them in depth, and the growing turn keeps them from looking lined up.
  for (int i = 0; i < 5; ++i)
    Part(wreck.GetTransform(), "Debris", Shape::Box, Flat(i % 2 ? kKerb : kCharred),
         {-0.9f + 0.45f * static_cast<float>(i), BLOCK_BASE + 0.06f, -0.2f + 0.12f * (i % 3)},
         {0.22f, 0.12f, 0.18f}, {0, 25.0f * static_cast<float>(i), 14});
  wreck.SetActive(false);

  // The dust of the fall, once, and the smoke that stays.
  GameObject& dust = scene.CreateObject("DestroyParticle", &block);
  // Dust and smoke hang on the block rather than on the wreck, so they can be switched separately
  // from it.
  dust.GetTransform().SetLocalPosition({0, 0.5f, 0});
  engine::ParticleSystem& burst = Art::Burst(dust,
                                             {{0.55f, 0.5f, 0.45f, 0.9f},
                                              {0.4f, 0.38f, 0.35f, 0},
                                              engine::BillboardShape::SoftDisc,
                                              false},
                                             0.9f, 40, 0.5f, 1.4f, 1.2f);
  burst.Main().playOnAwake = true;
  dust.SetActive(false);
  GameObject& smoke = scene.CreateObject("DestroyLoopParticle", &block);
  smoke.GetTransform().SetLocalPosition({-0.3f, 0.4f, 0.2f});
  Art::Aura(
      smoke,
      {{0.3f, 0.28f, 0.27f, 0.7f}, {0.2f, 0.2f, 0.2f, 0}, engine::BillboardShape::SoftDisc, false},
      0.4f, 6, 0.45f, 0.5f, 2.2f);
  smoke.SetActive(false);
  // Hands over the sleeping objects; waking them is up to whoever holds the LevelParts.
  parts.destroyedState = &wreck;
  parts.destroyParticle = &dust;
  parts.destroyLoopParticle = &smoke;
}

// The glass case: one pane until it crashes, then its fragments, asleep until then.
Map::Glass& BuildGlass(engine::Scene& scene, Transform& block) {
  GameObject& root = scene.CreateObject("Glass", &block);
  // The root sits at the middle of the case, 1.11 above the ground, so the pane and fragments
  // below are placed around zero.
  root.GetTransform().SetLocalPosition({0, BLOCK_BASE + GLASS_HEIGHT / 2, 0});
  // The extra 0.06 puts the glass walls 0.03 outside the kerb on each side, so their faces don't
  // coincide with it.
  const Vector3 size{BLOCK_WIDTH + 0.06f, GLASS_HEIGHT, BLOCK_DEPTH + 0.06f};
  GameObject& pane =
      Part(root.GetTransform(), "FakeGlass", Shape::Box, Art::SeeThrough(kGlass), {0, 0, 0}, size);

  std::vector<engine::FieldValue> fragments;
  constexpr int COLUMNS = 3, ROWS = 2;
  // Size of a fragment's cell. With a case of 2.66 by 1.9 by 2.06 this gives about 0.89 wide, 0.95
  // high and 0.69 deep.
  const float w = size.x / COLUMNS, h = size.y / ROWS, d = size.z / COLUMNS;
  auto fragment = [&](const std::string& name, const Vector3& at, const Vector3& extent) {
    GameObject& piece =
        Part(root.GetTransform(), name, Shape::Box, Art::SeeThrough(kGlass), at, extent);
    piece.AddComponent<engine::BoxCollider>();
    piece.AddComponent<engine::Rigidbody>();
    auto& glassFragment = piece.AddComponent<Map::GlassFragment>();
    engine::SetFields(glassFragment, {{"_mesh", *piece.GetComponent<engine::MeshRenderer>()}});
    // Put to sleep at once, since an active rigid body would start falling while the whole pane is
    // still showing.
    piece.SetActive(false);
    fragments.emplace_back(glassFragment);
  };
  // Makes nine fragments: two front pieces and one top piece per column. Column centres fall at
  // about -0.89, 0 and 0.89, and front rows at -0.475 and 0.475. Shrinking pieces to 96 percent
  // leaves gaps, so neighbouring boxes don't start out overlapping and push each other apart.
  for (int c = 0; c < COLUMNS; ++c) {
    const float x = -size.x / 2 + w * (static_cast<float>(c) + 0.5f);
    for (int r = 0; r < ROWS; ++r)
      fragment("Front", {x, -size.y / 2 + h * (static_cast<float>(r) + 0.5f), -size.z / 2},
               {w * 0.96f, h * 0.96f, 0.04f});
    fragment("Top", {x, size.y / 2, -size.z / 2 + d * (static_cast<float>(c) + 0.5f)},
             {w * 0.96f, 0.04f, d * 0.96f});
  }

  GameObject& sparkle = scene.CreateObject("IdleParticle", &root.GetTransform());
  engine::ParticleSystem& idle =
      Art::Aura(sparkle, {{1, 1, 1, 0.9f}, {0.7f, 0.9f, 1, 0}}, 1.0f, 3, 0.16f, 0.1f, 1.2f);
  GameObject& shatter = scene.CreateObject("CrashParticle", &root.GetTransform());
  engine::ParticleSystem& crash = Art::Burst(shatter, {{0.85f, 0.97f, 1, 1}, {0.5f, 0.8f, 1, 0}},
                                             1.0f, 40, 0.14f, 3.0f, 0.8f, 4.0f);

  auto& glass = root.AddComponent<Map::Glass>();
  // Fields are set by name, so these strings must follow the component's own field names if those
  // change.
  engine::SetFields(glass, {{"_fakeGlass", pane},
                            {"_glasses", fragments},
                            {"_idleParticle", idle},
                            {"_crashParticle", crash}});
  return glass;
}

// Puts an empty and a full star at the same spot for each place, so showing or hiding the full one
// changes the score. Both lists run left to right and must stay in step, as an index means the
// same star in each. The spacing is centred for three: x is -72, 0 and 72, with the middle star 10
// higher.
UI::Stars& BuildStars(engine::RectTransform& label) {
  engine::RectTransform& row = engine::ui::CreateElement("Stars", label, {220, 70}, {0, 0});
  std::vector<engine::FieldValue> empty, full;
  for (int i = 0; i < UI::Stars::COUNT; ++i) {
    const Vector2 at{-72.0f + 72.0f * static_cast<float>(i), i == 1 ? 10.0f : 0.0f};
    empty.emplace_back(IconImage("Empty", row, Art::Icon::StarEmpty, 66, at).GetGameObject());
    full.emplace_back(IconImage("Full", row, Art::Icon::Star, 66, at).GetGameObject());
  }
  auto& stars = row.GetGameObject().AddComponent<UI::Stars>();
  engine::SetFields(stars, {{"_starsBG", empty}, {"_starsActive", full}});
  return stars;
}

// Makes a label button that starts at zero scale and so can't be seen until something scales it
// up. The start and lock buttons share this position, so showing both at once would stack them.
engine::Button& LabelButton(const std::string& name, engine::RectTransform& label,
                            const Color& color) {
  engine::Button& button = FaceButton(name, label, {190, 74}, color, 30);
  button.GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 105});
  button.GetGameObject().GetTransform().SetLocalScale(Vector3(0));
  return button;
}

void BuildLabel(engine::Scene& scene, Transform& block, int index, int lockPrice,
                LevelParts& parts) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, "Label", engine::RenderMode::WorldSpace);
  GameObject& object = canvas.GetGameObject();
  object.SetLayerRecursively(engine::Layers::kDefault);
  object.GetTransform().SetParent(&block, false);
  object.GetTransform().SetLocalPosition({0, LABEL_HEIGHT, -0.2f});
  // Canvas units become world units here: the 260 by 300 label measures about 1.69 by 1.95 on the
  // map. Sizes and positions further down are in canvas units.
  object.GetTransform().SetLocalScale(Vector3(LABEL_SCALE));
  object.AddComponent<Map::LookAtCamera>();
  engine::RectTransform& label = engine::ui::RectOf(object);
  label.SetSizeDelta({260, 300});

  parts.stars = &BuildStars(label);

  engine::Image& plate = Panel("PrizePanel", label, {180, 56}, kPlate, {1, 1, 1, 0.9f}, 26);
  // The plate and its number let taps through, so that touching them still reaches the block's tap
  // area behind.
  plate.SetRaycastTarget(false);
  engine::RectTransform& plateRect = *plate.GetRectTransform();
  plateRect.SetAnchoredPosition({0, 75});
  Label("Number", plateRect, {170, 50}, "LEVEL " + std::to_string(index + 1), 34, Color::White())
      .SetRaycastTarget(false);
  parts.prizePanel = &plate.GetGameObject();
  parts.prizeRect = &plateRect;

  parts.startButton = &LabelButton("StartButton", label, kPlay);
  engine::RectTransform& start =
      *parts.startButton->GetGameObject().GetComponent<engine::RectTransform>();
  IconImage("Play", start, Art::Icon::Play, 44, {-52, 0});
  Label("Text", start, {120, 60}, "PLAY", 38, Color::White())
      .GetRectTransform()
      ->SetAnchoredPosition({18, 0});

  // A price of zero or less means the level has no lock button. The pointer in parts is then not
  // set here, so code using it has to allow for a level without one.
  if (lockPrice > 0) {
    parts.lockButton = &LabelButton("LockButton", label, kLock);
    engine::RectTransform& lock =
        *parts.lockButton->GetGameObject().GetComponent<engine::RectTransform>();
    IconImage("Coin", lock, Art::Icon::Coin, 48, {-58, 0});
    Label("Price", lock, {130, 60}, std::to_string(lockPrice), 38, Color::White())
        .GetRectTransform()
        ->SetAnchoredPosition({18, 0});
  }
}

}  // namespace

void BuildScenery(engine::Scene& scene) {
  GameObject& scenery = scene.CreateObject("Scenery");
  // The planted strip runs from 9 units before the first node to 9 units past the last block, so
  // it follows the layout when levels are added.
  const float first = MapLayout::NodePosition(0).z - 9;
  const float last = MapLayout::BlockPosition(MapLayout::LEVEL_COUNT - 1).z + 9;
  // Meshes and materials are fetched once and shared by all the trees.
  const engine::MeshPtr tree = City::PieceModel(City::TREE);
  const engine::MeshPtr pine = City::PieceModel(City::PINE);
  const std::vector<engine::MaterialPtr> leaves{Flat(Color::White()), Flat(Color::White())};
  // Running count of planted trees, which drives their variety in place of random numbers: each
  // third one is a pine, and sizes cycle through 0.5, 0.58, 0.66 and 0.74. Changing the planting
  // order therefore changes the look of everything planted later.
  int k = 0;
  auto plant = [&](float x, float z) {
    GameObject& t = Drawn(scene, scenery.GetTransform(), "Tree", k % 3 ? tree : pine, leaves);
    t.GetTransform().SetLocalPosition({x, 0, z});
    t.GetTransform().SetLocalScale(Vector3(0.5f + 0.08f * static_cast<float>(k % 4)));
    ++k;
  };
  // Rows along both sides of the strip, and groves before the first level and past the last.
  for (float z = first; z <= last; z += 1.7f) {
    // Two trees are planted per step, so the remainder goes 0, 2, 1 and the left row stands at x
    // -3.4, -4.1 and -3.75 in turn. The right row mirrors this, moved 0.8 along so that the sides
    // don't pair up.
    const float wobble = 0.35f * static_cast<float>(k % 3);
    plant(-3.4f - wobble, z);
    plant(3.4f + wobble, z + 0.8f);
  }
  // Fills the width of the strip, which the side rows leave open, and stops 1.5 short of the first
  // node to keep it clear. Rows hold four trees, from x -2.2 in steps of 1.5, with every second
  // one nudged 0.3 to the right.
  for (float z = first; z < MapLayout::NodePosition(0).z - 1.5f; z += 1.6f)
    for (float x = -2.2f; x <= 2.3f; x += 1.5f) plant(x + 0.3f * static_cast<float>(k % 2), z);
  // The matching grove at the far end starts 1.8 past the last block's centre, beyond its half
  // depth of 1.
  for (float z = MapLayout::BlockPosition(MapLayout::LEVEL_COUNT - 1).z + 1.8f; z <= last;
       z += 1.6f)
    for (float x = -2.2f; x <= 2.3f; x += 1.5f) plant(x + 0.3f * static_cast<float>(k % 2), z);
}

// The index counts from zero, while the object's name and the label count from one. The returned
// pointers are borrowed from the scene and are good only as long as its objects live.
LevelParts BuildLevel(engine::Scene& scene, int index, int lockPrice) {
  LevelParts parts;
  GameObject& root = scene.CreateObject("Level_" + std::to_string(index + 1));
  root.GetTransform().SetLocalPosition(MapLayout::BlockPosition(index));
  parts.root = &root;
  // Taps on the block, and a floor for the glass to fall on.
  auto& tapArea = root.AddComponent<engine::BoxCollider>();
  // As a trigger it can be hit by taps without pushing the glass fragments that start within and
  // around it.
  tapArea.SetIsTrigger(true);
  tapArea.SetSize({BLOCK_WIDTH, GLASS_HEIGHT + BLOCK_BASE, BLOCK_DEPTH});
  // Centred at half its height of 2.06, so it covers the block from the ground to the top of the
  // glass.
  tapArea.SetCenter({0, (GLASS_HEIGHT + BLOCK_BASE) / 2, 0});
  GameObject& floor = scene.CreateObject("Floor", &root.GetTransform());
  auto& solid = floor.AddComponent<engine::BoxCollider>();
  // Reaches 1.5 past the block on each side to catch fragments that fly outwards. Being 0.2 thick
  // and centred at -0.1, its top lies exactly at the block's ground level.
  solid.SetSize({BLOCK_WIDTH + 3, 0.2f, BLOCK_DEPTH + 3});
  solid.SetCenter({0, -0.1f, 0});

  Transform& block = root.GetTransform();
  BuildGround(block);
  parts.normalState = &BuildNormal(scene, block, index);
  BuildDestroyed(scene, block, index, parts);
  parts.glass = &BuildGlass(scene, block);
  BuildLabel(scene, block, index, lockPrice, parts);
  return parts;
}

}  // namespace Scenes::MapBlocks
