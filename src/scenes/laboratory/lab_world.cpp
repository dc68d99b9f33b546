/*
 * Builds the laboratory out of primitives: cameras and sun, room, capsule with its monsters and
 * holograms, mixing machine, and the belt with its ingredients. BuildLabWorld calls one builder
 * after another, and they write pointers to what is needed later into a LabWorld; none of them
 * reads what another wrote. What ties them together is the set of position constants, since the
 * machine and the ingredients' effects both aim at the same slots and capsule. Much that appears
 * only at certain moments, such as broken glass, beams and fingers, is built here once and
 * switched off.
 */
#include "scenes/laboratory/lab_world.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/laboratory/camera_framing.h"
#include "game/progress/monster_info.h"
#include "scenes/art/effects.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/sprites.h"
#include "scenes/laboratory/lab_animations.h"
#include "scenes/laboratory/lab_models.h"

namespace Scenes::Lab {

using Art::Anchor;
using Art::Aura;
using Art::Burst;
using Art::Flat;
using Art::Glowing;
using Art::HologramPaint;
using Art::Light;
using Art::Part;
using Art::RoundedBox;
using Art::SeeThrough;
using Art::Shape;
using Art::Sparks;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Labaratory::MainComputer::Ingradient;
using Labaratory::MainComputer::IngradientRecord;

namespace {

// The camera's view of the room on a 9:16 portrait screen; narrower screens see the same width.
constexpr float kCameraFieldOfView = 76;
constexpr float kPortrait = 9.0f / 16.0f;

// Where things stand.
const Vector3 kCapsule{0.0f, 0.0f, 0.8f};
// The height figures stand at. The platform is centred at 0.26 and 0.03 thick, so its top is at
// 0.275 and feet sink in by 0.005 instead of floating.
constexpr float kCapsuleFloor = 0.27f;
const Vector3 kSlots[2] = {{-0.6f, 0.0f, -1.55f}, {0.6f, 0.0f, -1.55f}};
// The middle of the glowing ring on a pedestal, which is 0.04 high and so reaches up to 0.59.
// Everything placed on a slot adds its own clearance to this height.
constexpr float kSlotTop = 0.57f;
const Vector3 kBelt{0.0f, 0.5f, -2.7f};
// Where the belt's housings open (their inner faces, either side of the middle) and end: past
// the belt's wrap-round points, so that an item is out of sight wherever it is not on show.
constexpr float kHousingOpening = 0.74f;
constexpr float kHousingEnd = 1.12f;
constexpr float kHousingHeight = 0.46f;
constexpr float kHousingDepth = 0.6f;
const Vector3 kProjector{-1.1f, 0.0f, 0.3f};
const Vector3 kPresentationCamera{0.0f, -30.0f, 0.0f};

const Color kMetal{0.34f, 0.37f, 0.46f};
const Color kMetalDark{0.2f, 0.22f, 0.3f};
const Color kMetalLight{0.55f, 0.58f, 0.66f};
const Color kCyan{0.3f, 0.9f, 1.0f};
const Color kGlass{0.6f, 0.9f, 1.0f, 0.2f};
const Color kSafety{1.0f, 0.78f, 0.1f};

// The monitor's screen (world units) and its text: "SECOND INGREDIENT", the longest, fills the
// screen's width in one line.
const engine::Vector2 kMonitorSize{1.0f, 0.26f};
constexpr int kMonitorFont = 80;
const Color kMonitorInk{0.45f, 1.0f, 0.75f, 1};

Transform& T(GameObject& o) { return o.GetTransform(); }

// A checkerboard of two by two pixels. Point filtering keeps the edges of the squares sharp at any
// magnification, and the repeat wrap lets the material tile it over the floor.
engine::TexturePtr Tiles() {
  auto texture = std::make_shared<engine::Texture>(2, 2);
  texture->SetPixel(0, 0, {0.2f, 0.22f, 0.3f});
  texture->SetPixel(1, 1, {0.2f, 0.22f, 0.3f});
  texture->SetPixel(1, 0, {0.26f, 0.28f, 0.37f});
  texture->SetPixel(0, 1, {0.26f, 0.28f, 0.37f});
  texture->SetFilter(engine::TextureFilter::Point);
  texture->SetWrap(engine::TextureWrap::Repeat);
  texture->Apply();
  return texture;
}

// One rib of the belt: the colour changes only from row to row, with 3 dark rows out of 16 forming
// the groove. It must repeat, because the belt's material tiles it lengthwise.
engine::TexturePtr BeltRibs() {
  constexpr int kRows = 16;
  auto texture = std::make_shared<engine::Texture>(4, kRows);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < 4; ++x)
      texture->SetPixel(x, y, y < 3 ? Color{0.09f, 0.09f, 0.11f} : Color{0.2f, 0.2f, 0.24f});
  texture->SetWrap(engine::TextureWrap::Repeat);
  texture->Apply();
  return texture;
}

// A cylinder from one point to another.
GameObject& Beam(Transform& parent, const std::string& name, const engine::MaterialPtr& material,
                 const Vector3& from, const Vector3& to, float width) {
  // The cylinder's axis is its local up, so it is stretched to the distance, centred between the
  // points and turned from up to their direction. A feed pipe from (0.45, 0.3, -0.9) to (0.3,
  // 0.15, 0.1) is about 1.02 long with its middle at (0.375, 0.225, -0.4). Both points are in the
  // parent's space and must differ, as a zero direction cannot be normalised.
  const Vector3 d = to - from;
  GameObject& beam = Part(parent, name, Shape::Cylinder, material, (from + to) * 0.5f,
                          {width, glm::length(d), width});
  T(beam).SetLocalRotation(engine::math::FromToRotation(engine::math::kUp, glm::normalize(d)));
  return beam;
}

// ---- camera and room ----

void BuildCameras(engine::Scene& scene, LabWorld& world) {
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  T(cameraObject).SetLocalPosition(LabWorld::CAMERA_POSITION);
  T(cameraObject).SetLocalEulerAngles(LabWorld::CAMERA_ROTATION);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetFieldOfView(kCameraFieldOfView);
  // CameraFraming gets the same angle the camera was just given, together with the aspect it
  // belongs to. Change the angle through the constant, so that the two stay equal.
  engine::SetFields(
      cameraObject.AddComponent<Labaratory::CameraFraming>(),
      {{"_camera", camera}, {"_fieldOfView", kCameraFieldOfView}, {"_aspect", kPortrait}});
  camera.SetNearClipPlane(0.05f);
  camera.SetFarClipPlane(60);
  camera.SetBackgroundColor({0.07f, 0.05f, 0.14f});
  // The interface layer is left to the second camera; otherwise this one could draw those objects
  // as well.
  camera.SetCullingMask(engine::LayerMask::Everything().Without(engine::Layers::kUI));
  world.camera = &camera;

  // Draws what the interface shows in 3D (a presented ingredient) over the interface.
  GameObject& uiCameraObject = scene.CreateObject("Interface Camera");
  uiCameraObject.SetLayer(engine::Layers::kUI);
  T(uiCameraObject).SetLocalPosition(kPresentationCamera);
  auto& uiCamera = uiCameraObject.AddComponent<engine::Camera>();
  uiCamera.SetFieldOfView(40);
  uiCamera.SetNearClipPlane(0.05f);
  uiCamera.SetFarClipPlane(10);
  uiCamera.SetDepth(5);
  // Clearing depth alone keeps the picture already drawn and stops the room's depths from hiding
  // the presented ingredient.
  uiCamera.SetClearFlags(engine::CameraClearFlags::Depth);
  uiCamera.SetCullingMask(engine::LayerMask::Of({engine::Layers::kUI}));
  world.interfaceCamera = &uiCamera;
  GameObject& anchor = scene.CreateObject("NewIngradientPlace");
  anchor.SetLayer(engine::Layers::kUI);
  // Placed relative to the interface camera, 1.5 in front of it and so well inside its range of
  // 0.05 to 10. Both stand 30 units below the room and move together if the constant changes.
  T(anchor).SetLocalPosition(kPresentationCamera + Vector3(0, -0.02f, 1.5f));
  T(anchor).SetLocalEulerAngles({18, 0, 0});
  world.presentationAnchor = &anchor;

  GameObject& sun = scene.CreateObject("Directional Light");
  T(sun).SetLocalEulerAngles({48, -28, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.SetColor({1.0f, 0.95f, 0.88f});
  light.SetIntensity(1.05f);
}

void BuildRoom(engine::Scene& scene) {
  GameObject& room = scene.CreateObject("Room");
  Transform& r = T(room);
  GameObject& floor = Part(r, "Floor", Shape::Plane, Flat(Color::White()), {0, 0, 0}, {14, 1, 14});
  auto tiles = engine::Material::Create(Color::White());
  tiles->SetMainTexture(Tiles());
  // Fourteen repeats on a plane scaled to 14 give one repeat per unit, so each square of the
  // checkerboard is half a unit wide.
  tiles->SetMainTextureScale({14, 14});
  floor.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(tiles);

  const Color wall{0.2f, 0.15f, 0.32f};
  const Color trim{0.32f, 0.24f, 0.48f};
  Part(r, "BackWall", Shape::Box, Flat(wall), {0, 3, 3.3f}, {14, 6, 0.2f});
  Part(r, "WallTrim", Shape::Box, Flat(trim), {0, 0.3f, 3.18f}, {14, 0.6f, 0.06f});
  Part(r, "WallBand", Shape::Box, Flat(trim), {0, 2.6f, 3.18f}, {14, 0.12f, 0.06f});
  Part(r, "LeftWall", Shape::Box, Flat(wall), {-4, 3, 0}, {0.2f, 6, 14});
  Part(r, "RightWall", Shape::Box, Flat(wall), {4, 3, 0}, {0.2f, 6, 14});

  // Shelves of jars along the back wall.
  const Color jarColors[] = {
      {0.4f, 1, 0.4f}, {1, 0.4f, 0.6f}, {0.4f, 0.7f, 1}, {1, 0.8f, 0.3f}, {0.8f, 0.4f, 1}};
  for (int shelf = 0; shelf < 2; ++shelf) {
    const float y = 1.3f + shelf * 0.75f;
    for (int side : {-1, 1}) {
      const float cx = side * 1.9f;
      Part(r, "Shelf", Shape::Box, Flat({0.45f, 0.3f, 0.2f}), {cx, y, 3.0f}, {1.6f, 0.06f, 0.35f});
      for (int j = 0; j < 5; ++j) {
        // Each of the four shelves starts at another colour: 0 and 1 for the lower left and right,
        // 2 and 3 for the upper ones. The fourth jar (j = 3) on the upper right gets (3 + 2 + 1) %
        // 5 = 1, the pink one.
        const Color c = jarColors[(j + shelf * 2 + (side > 0 ? 1 : 0)) % 5];
        // Heights cycle through 0.22, 0.28 and 0.34. The position below adds half the shelf's
        // thickness and half the jar's height, so that jars of any height stand on the board.
        const float h = 0.22f + 0.06f * ((j + shelf) % 3);
        Part(r, "Jar", Shape::Cylinder, Glowing(c, 0.35f),
             {cx - 0.6f + j * 0.3f, y + 0.03f + h / 2, 3.0f}, {0.16f, h, 0.16f});
      }
    }
  }
  // Pipes and gauges.
  for (int side : {-1, 1}) {
    Part(r, "Pipe", Shape::Cylinder, Flat(kMetal), {side * 3.2f, 2.5f, 2.9f}, {0.18f, 5, 0.18f});
    Part(r, "PipeCross", Shape::Cylinder, Flat(kMetal), {side * 2.6f, 4.2f, 2.9f},
         {0.14f, 1.3f, 0.14f}, {0, 0, 90});
    // Turned by 90 degrees about x so that the round face looks at the camera. Its front lies at z
    // = 2.76, and the needle at 2.75 stays just before it.
    Part(r, "Gauge", Shape::Cylinder, Flat(Color::White()), {side * 3.2f, 1.2f, 2.78f},
         {0.3f, 0.04f, 0.3f}, {90, 0, 0});
    Part(r, "Needle", Shape::Box, Flat({0.9f, 0.15f, 0.15f}), {side * 3.2f, 1.23f, 2.75f},
         {0.02f, 0.12f, 0.01f}, {0, 0, side * 30.0f});
  }
  // A bubbling vat on the right of the capsule.
  Part(r, "Vat", Shape::Cylinder, Flat(kMetalDark), {1.35f, 0.45f, 0.6f}, {0.7f, 0.9f, 0.7f});
  Part(r, "VatRim", Shape::Cylinder, Flat(kMetalLight), {1.35f, 0.92f, 0.6f},
       {0.76f, 0.06f, 0.76f});
  Part(r, "Brew", Shape::Cylinder, Glowing({0.4f, 1.0f, 0.35f}, 0.8f), {1.35f, 0.9f, 0.6f},
       {0.64f, 0.04f, 0.64f});
  GameObject& bubbles = Anchor(r, "Bubbles", {1.35f, 0.95f, 0.6f});
  Aura(bubbles, {{0.6f, 1, 0.5f, 0.9f}, {0.6f, 1, 0.5f, 0}}, 0.25f, 6, 0.08f, 0.25f, 1.4f);
}

// ---- the capsule ----

void BuildCapsule(engine::Scene& scene, LabWorld& world, const std::vector<MonsterInfo>& monsters) {
  GameObject& capsule = scene.CreateObject("Capsule");
  T(capsule).SetLocalPosition(kCapsule);
  Transform& c = T(capsule);
  Part(c, "Base", Shape::Cylinder, Flat(kMetal), {0, 0.125f, 0}, {1.25f, 0.25f, 1.25f});
  Part(c, "BaseRing", Shape::Cylinder, Glowing(kCyan, 0.35f), {0, 0.255f, 0},
       {1.02f, 0.03f, 1.02f});
  Part(c, "Platform", Shape::Cylinder, Flat(kMetalLight), {0, 0.26f, 0}, {0.9f, 0.03f, 0.9f});
  Part(c, "Cap", Shape::Cylinder, Flat(kMetal), {0, 1.86f, 0}, {1.25f, 0.28f, 1.25f});
  Part(c, "CapRing", Shape::Cylinder, Glowing(kCyan, 0.35f), {0, 1.72f, 0}, {1.02f, 0.03f, 1.02f});
  Part(c, "Dome", Shape::Sphere, Flat(kMetalDark), {0, 2.0f, 0}, {0.9f, 0.4f, 0.9f});
  Part(c, "Feed", Shape::Cylinder, Flat(kMetal), {0, 2.8f, 0}, {0.22f, 1.6f, 0.22f});
  for (int side : {-1, 1})
    Part(c, "Pillar", Shape::Cylinder, Flat(kMetalDark), {side * 0.6f, 1.0f, 0.12f},
         {0.1f, 1.5f, 0.1f});

  GameObject& glass = Anchor(c, "NormalGlass");
  // Reaches from 0.26 to 1.72, that is from the platform to the ring under the cap. A change to
  // its height has to keep both ends covered.
  Part(T(glass), "Glass", Shape::Cylinder, SeeThrough(kGlass), {0, 0.99f, 0},
       {0.96f, 1.46f, 0.96f});
  Part(T(glass), "Shine", Shape::Box, Light({0.6f, 0.8f, 1.0f, 0.35f}), {-0.26f, 1.0f, -0.38f},
       {0.05f, 1.2f, 0.01f}, {0, 35, 0});
  world.normalGlass = &glass;

  GameObject& broken = Anchor(c, "BrokenGlass");
  // Nine steps of 0.7 radians make 6.3, almost exactly a full turn, so the shards stand evenly
  // around the rim. Another count needs another step.
  for (int i = 0; i < 9; ++i) {
    const float a = i * 0.7f;
    // The remainder runs 0, 3, 2, 1 and starts again, giving heights of 0.18, 0.54, 0.42 and 0.3,
    // so that neighbours always differ and the edge looks jagged.
    const float h = 0.18f + 0.12f * ((i * 7) % 4);
    Part(T(broken), "Shard", Shape::Cone, SeeThrough(kGlass),
         {0.46f * std::sin(a), kCapsuleFloor + h / 2, 0.46f * std::cos(a)}, {0.22f, h, 0.02f},
         {0, a * engine::math::kRad2Deg, (i % 2 ? 6.0f : -6.0f)});
  }
  for (int i = 0; i < 7; ++i) {
    const float a = i * 0.95f + 0.3f;
    // The fragments lie on an ellipse moved 0.3 towards the camera. The factor 50 only varies how
    // they are turned; it is no conversion to degrees, unlike the one used for the shards.
    Part(T(broken), "Fragment", Shape::Box, SeeThrough({0.7f, 0.95f, 1.0f, 0.4f}),
         {0.85f * std::sin(a), 0.02f, 0.75f * std::cos(a) - 0.3f}, {0.12f, 0.01f, 0.08f},
         {0, a * 50, 0});
  }
  // The intact glass is the one shown first. Both stand in the same place, so breaking the capsule
  // means switching one off and the other on.
  broken.SetActive(false);
  world.brokenGlass = &broken;

  GameObject& blank = BuildBlankFigure(c);
  T(blank).SetLocalPosition({0, kCapsuleFloor, 0});
  world.blank = &blank.AddComponent<engine::Animator>(BlankController());

  // All figures share one spot, and this loop switches none of them off. They are stored in the
  // order of the given list, as the holograms are further down, so one index finds a monster's
  // figure and its hologram.
  for (const MonsterInfo& info : monsters) {
    GameObject& figure = BuildMonsterFigure(c, info.name);
    T(figure).SetLocalPosition({0, kCapsuleFloor, 0});
    world.monsters.emplace_back(&figure);
  }

  // Effects of the capsule.
  GameObject& mix = Anchor(c, "MixEffect", {0, 0.9f, 0});
  auto& mixing = Aura(mix, {{0.5f, 0.9f, 1, 1}, {0.9f, 0.5f, 1, 0}}, 0.35f, 70, 0.14f, 0.9f, 0.7f);
  // Turns the aura into a single run of two seconds that waits to be played. Without the last of
  // these settings it would start together with the scene.
  mixing.Main().looping = false;
  mixing.Main().duration = 2.0f;
  mixing.Main().playOnAwake = false;
  world.mixParticle = &mixing;
  GameObject& boom = Anchor(c, "Explosion", {0, 0.8f, 0});
  world.explosion =
      &Burst(boom, {{1, 1, 0.8f, 1}, {1, 0.5f, 0.2f, 0}}, 0.3f, 80, 0.35f, 3.2f, 0.9f);
  GameObject& fail = Anchor(c, "FailExplosion", {0, 0.8f, 0});
  world.failExplosion = &Burst(
      fail, {{1, 0.25f, 0.1f, 1}, {0.15f, 0.1f, 0.1f, 0}, engine::BillboardShape::SoftDisc, false},
      0.3f, 70, 0.45f, 2.6f, 1.1f);
  GameObject& blankBoom = Anchor(c, "BlankExplosion", {0, 0.75f, 0});
  world.blankExplosion =
      &Burst(blankBoom, {{1, 1, 1, 1}, {0.7f, 0.8f, 1, 0}}, 0.25f, 50, 0.3f, 2.2f, 0.7f);

  // The hologram projector beside the capsule.
  GameObject& projector = scene.CreateObject("HologramProjector");
  T(projector).SetLocalPosition(kProjector);
  Transform& p = T(projector);
  Part(p, "Column", Shape::Cylinder, Flat(kMetal), {0, 0.25f, 0}, {0.34f, 0.5f, 0.34f});
  Part(p, "Lens", Shape::Cylinder, Glowing(kCyan, 1.0f), {0, 0.51f, 0}, {0.28f, 0.03f, 0.28f});
  // Turned upside down, so the cone stands on its tip: it starts at 0.525, exactly the top of the
  // lens, and widens upwards around the figure.
  Part(p, "Beam", Shape::Cone, Light({0.3f, 0.8f, 1.0f, 0.12f}), {0, 0.85f, 0}, {0.7f, 0.65f, 0.7f},
       {180, 0, 0});
  for (const MonsterInfo& info : monsters) {
    GameObject& hologram = Anchor(p, "Hologram_" + info.name, {0, 0.53f, 0});
    GameObject& figure = BuildMonsterFigure(T(hologram), info.name, HologramPaint());
    // A fixed name gives every hologram the same child path, whichever monster it shows. The
    // spin's animator sits on the parent, apart from the figure's own scale of 0.6.
    figure.SetName("Figure");
    T(figure).SetLocalScale(Vector3(0.6f));
    hologram.AddComponent<engine::Animator>(SpinController());
    world.holograms.emplace_back(&hologram);
  }
}

// ---- the machine ----

void BuildMachine(engine::Scene& scene, LabWorld& world) {
  // The machine is given no position, so coordinates below it are the same as the world's. That is
  // why kSlots can serve here as local positions and in the ingredients' effects as world
  // positions; moving this object would pull the two apart.
  GameObject& machine = scene.CreateObject("MixingMachine");
  Transform& m = T(machine);
  Part(m, "Console", Shape::Box, Flat(kMetal), {0, 0.26f, -1.15f}, {1.3f, 0.52f, 0.56f});
  Part(m, "ConsoleTop", Shape::Box, Flat(kMetalDark), {0, 0.54f, -1.15f}, {1.38f, 0.06f, 0.62f});
  Part(m, "ConsoleStripe", Shape::Box, Glowing(kCyan, 0.35f), {0, 0.42f, -1.44f},
       {1.1f, 0.03f, 0.01f});
  // Pipes from the console up into the capsule's base.
  for (int side : {-1, 1})
    Beam(m, "FeedPipe", Flat(kMetalDark), {side * 0.45f, 0.3f, -0.9f}, {side * 0.3f, 0.15f, 0.1f},
         0.1f);

  // The monitor on its stand, its face tilted up towards the player: as wide as the gap between
  // the slots, so that its one line of text reads at a glance on a phone.
  Part(m, "MonitorStand", Shape::Box, Flat(kMetalDark), {0, 0.64f, -1.15f}, {0.3f, 0.22f, 0.08f});
  GameObject& monitor = Anchor(m, "Monitor", {0, 0.84f, -1.2f}, {15, 0, 0});
  Part(T(monitor), "Frame", Shape::Box, Flat(kMetalLight), {0, 0, 0},
       {kMonitorSize.x + 0.07f, kMonitorSize.y + 0.06f, 0.06f});
  Part(T(monitor), "Screen", Shape::Quad, Glowing({0.04f, 0.14f, 0.16f}, 0.4f), {0, 0, -0.031f},
       {kMonitorSize.x, kMonitorSize.y, 1});
  engine::Canvas& canvas =
      engine::ui::CreateCanvas(scene, "MonitorCanvas", engine::RenderMode::WorldSpace);
  // The main camera skips the interface layer, so a canvas that stands in the room has to be on
  // the default one to be seen there.
  canvas.GetGameObject().SetLayerRecursively(engine::Layers::kDefault);
  T(canvas.GetGameObject()).SetParent(&T(monitor), false);
  engine::RectTransform& canvasRect = engine::ui::RectOf(canvas.GetGameObject());
  // The canvas is laid out a thousand times larger and scaled down by 0.001 below: 1000 by 260
  // units become 1.0 by 0.26 again. The two factors must stay inverse to each other.
  canvasRect.SetSizeDelta(kMonitorSize * 1000.0f);
  // The frame's front is at -0.03, the screen at -0.031 and the canvas at -0.034. These small gaps
  // keep the surfaces from flickering through one another.
  T(canvas.GetGameObject()).SetLocalPosition({0, 0, -0.034f});
  T(canvas.GetGameObject()).SetLocalScale(Vector3(0.001f));
  engine::Text& text =
      engine::ui::CreateText("MonitorText", canvasRect, {kMonitorSize.x * 1000.0f - 20, 200},
                             "CHOOSE INGREDIENT", kMonitorFont);
  text.SetColor(kMonitorInk);
  text.SetFontStyle(engine::FontStyle::Bold);
  text.SetRaycastTarget(false);
  // A text wider than its box of 980 units runs past the edge instead of breaking into a second
  // line.
  text.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  // Makes the letters 1.3 times as tall without using more of the width, which a larger font would
  // do.
  T(text.GetGameObject()).SetLocalScale({1, 1.3f, 1});
  world.monitor = &text;

  // Slot 0 is the left one and slot 1 the right one. The same index applies to the anchors,
  // lights, sparks and zones in the world.
  for (int slot = 0; slot < 2; ++slot) {
    const Vector3 at = kSlots[slot];
    const std::string side = slot == 0 ? "Left" : "Right";
    Part(m, side + "Pedestal", Shape::Cylinder, Flat(kMetal), at + Vector3(0, 0.27f, 0),
         {0.34f, 0.54f, 0.34f});
    Part(m, side + "PedestalRing", Shape::Cylinder, Glowing(kCyan, 0.35f),
         at + Vector3(0, kSlotTop, 0), {0.4f, 0.04f, 0.4f});
    // Both ends lie inside solid parts, the pedestal and the console, so no gap shows at the
    // joints.
    Beam(m, side + "Arm", Flat(kMetalDark), at + Vector3(0, 0.35f, 0),
         {slot == 0 ? -0.5f : 0.5f, 0.35f, -1.15f}, 0.08f);

    // Has the same scale as the conveyor, so an ingredient moved from the belt to a slot keeps its
    // size with its local scale unchanged.
    GameObject& anchor = Anchor(m, side + "Slot", at + Vector3(0, kSlotTop + 0.06f, 0), {0, 0, 0},
                                Vector3(LabWorld::BELT_SCALE));
    world.slots[static_cast<std::size_t>(slot)] = &anchor;

    GameObject& light = Anchor(m, side + "Light", at + Vector3(0, kSlotTop, 0));
    Part(T(light), "Column", Shape::Cylinder, Light({0.35f, 0.85f, 1.0f, 0.1f}), {0, 0.3f, 0},
         {0.36f, 0.6f, 0.36f});
    Part(T(light), "Halo", Shape::Cylinder, Light({0.5f, 0.95f, 1.0f, 0.3f}), {0, 0.02f, 0},
         {0.5f, 0.02f, 0.5f});
    world.lights[static_cast<std::size_t>(slot)] =
        &light.AddComponent<engine::Animator>(SlotLightController());
    light.SetActive(false);

    GameObject& sparks = Anchor(m, side + "Lightening", at + Vector3(0, kSlotTop + 0.12f, 0));
    world.lightening[static_cast<std::size_t>(slot)] =
        &Sparks(sparks, {0.6f, 0.9f, 1.0f, 1}, 0.16f);

    GameObject& zone = Anchor(m, side + "SlotZone", at + Vector3(0, kSlotTop + 0.12f, 0));
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({0.5f, 0.5f, 0.5f});
    // Disabled until someone needs the zone; the component below is handed this collider. Once
    // enabled, it covers a cube from 0.44 to 0.94 in height around whatever lies on the slot.
    box.SetEnabled(false);
    world.zones[static_cast<std::size_t>(slot)] =
        &zone.AddComponent<Labaratory::MainComputer::ReturnIngradientCollider>(box);
  }

  GameObject& back = Anchor(m, "ReturnExplosion", {0, 0.6f, -1.3f});
  world.returnExplosion =
      &Burst(back, {{0.6f, 0.9f, 1, 1}, {0.3f, 0.5f, 1, 0}}, 0.3f, 60, 0.25f, 2.0f, 0.7f);
}

// ---- the belt and the ingredients ----

GameObject& Finger(Transform& home) {
  // The offsets are tiny because the conveyor above magnifies them by BELT_SCALE. The finger hangs
  // on the home, not on the ingredient, so it does not follow the ingredient's own movement.
  GameObject& finger = Anchor(home, "Finger", {-0.0006f, 0.0027f, 0}, {10, 0, 0}, Vector3(0.007f));
  GameObject& tip = Anchor(T(finger), "Tip");
  Part(T(tip), "Point", Shape::Cone, Glowing(kSafety, 0.7f), {0, 0.06f, 0}, {0.14f, 0.14f, 0.14f},
       {180, 0, 0});
  Part(T(tip), "Shaft", Shape::Cylinder, Glowing(kSafety, 0.7f), {0, 0.2f, 0},
       {0.06f, 0.16f, 0.06f});
  finger.AddComponent<engine::Animator>(FingerController(0.1f));
  finger.SetActive(false);
  return finger;
}

// The canvas is created in the scene first and then hung under the ingredient, keeping its local
// values. Its name matters: BuildBelt looks the badge up as "NewPanel".
void BuildBadge(engine::Scene& scene, GameObject& ingradient) {
  engine::Canvas& canvas =
      engine::ui::CreateCanvas(scene, "NewPanel", engine::RenderMode::WorldSpace);
  GameObject& badge = canvas.GetGameObject();
  badge.SetLayerRecursively(engine::Layers::kDefault);
  T(badge).SetParent(&T(ingradient), false);
  engine::RectTransform& rect = engine::ui::RectOf(badge);
  rect.SetSizeDelta({200, 86});
  T(badge).SetLocalPosition({0.0009f, 0.0026f, -0.0008f});
  T(badge).SetLocalEulerAngles({22, 0, 0});
  T(badge).SetLocalScale(Vector3(Ingradient::NEW_PANEL_SCALE));
  engine::Image& pill = engine::ui::CreateImage("Pill", rect, {200, 86}, {1.0f, 0.22f, 0.35f, 1});
  // Half the badge's size in both directions, so the corners stretch evenly, and a radius of 21
  // out of a height of 43 rounds the ends into a pill.
  pill.SetSprite(RoundedBox(100, 43, 21));
  pill.SetRaycastTarget(false);
  engine::Text& label = engine::ui::CreateText("Label", rect, {200, 86}, "NEW", 56);
  label.SetFontStyle(engine::FontStyle::Bold);
  label.SetRaycastTarget(false);
  label.SetColor(Color::White());
}

// The ingredient's effects where they play: its glow on each slot, its beams from the slots into
// the capsule, its ring on the capsule's platform and its stickman inside.
void BuildIngradientEffects(engine::Scene& scene, const std::string& id, Ingradient& ingradient) {
  const Color color = IngradientColor(id);
  const Color glow{color.r, color.g, color.b, 0.9f};
  const Color fade{color.r, color.g, color.b, 0};
  // A root object of its own, not a child of the ingredient: the positions below are world
  // positions and must stay put while the ingredient travels or its home is switched off.
  GameObject& effects = scene.CreateObject("Effects_" + id);
  Transform& e = T(effects);
  const Vector3 capsuleCentre = kCapsule + Vector3(0, 0.9f, 0);
  for (int slot = 0; slot < 2; ++slot) {
    const Vector3 top = kSlots[slot] + Vector3(0, kSlotTop + 0.1f, 0);
    GameObject& idle = Anchor(e, slot == 0 ? "LeftIdle" : "RightIdle", top);
    Aura(idle, {glow, fade}, 0.2f, 12, 0.07f, 0.25f, 0.9f);
    Part(T(idle), "Ring", Shape::Cylinder, Light({color.r, color.g, color.b, 0.35f}),
         {0, -0.08f, 0}, {0.44f, 0.015f, 0.44f});
    idle.SetActive(false);
    GameObject& shot = Anchor(e, slot == 0 ? "LeftShot" : "RightShot");
    Beam(T(shot), "Beam", Light({color.r, color.g, color.b, 0.55f}), top, capsuleCentre, 0.07f);
    Beam(T(shot), "Core", Light({1, 1, 1, 0.5f}), top, capsuleCentre, 0.025f);
    GameObject& flow = Anchor(T(shot), "Flow", top);
    auto& stream = Aura(flow, {glow, fade}, 0.05f, 40, 0.09f, 0.2f, 0.5f);
    // The velocity is the whole way to the capsule times 2.2 per second, so it alone carries a
    // particle across in about 0.45 seconds. From the left slot the way is (0.6, 0.23, 2.35).
    stream.OverLifetime().velocity = (capsuleCentre - top) * 2.2f;
    stream.Main().simulationSpace = engine::SimulationSpace::World;
    shot.SetActive(false);
    engine::SetFields(ingradient, {{slot == 0 ? "_leftIdle" : "_rightIdle", idle},
                                   {slot == 0 ? "_leftShot" : "_rightShot", shot}});
  }
  // At 0.29 the ring's underside is at 0.28, just clear of the platform's top at 0.275. The column
  // above it ends at 1.69, below the cap's ring, and at 0.86 wide it fits inside the glass.
  GameObject& platform = Anchor(e, "PlatformShot", kCapsule + Vector3(0, kCapsuleFloor + 0.02f, 0));
  Part(T(platform), "Ring", Shape::Cylinder, Light({color.r, color.g, color.b, 0.6f}), {0, 0, 0},
       {0.9f, 0.02f, 0.9f});
  Part(T(platform), "Column", Shape::Cylinder, Light({color.r, color.g, color.b, 0.18f}),
       {0, 0.7f, 0}, {0.86f, 1.4f, 0.86f});
  Aura(platform, {glow, fade}, 0.4f, 40, 0.1f, 0.8f, 0.9f);
  platform.SetActive(false);
  engine::SetFields(ingradient, {{"_platformShot", platform}});

  GameObject& stickman = BuildStickman(T(effects), color);
  // To the right of the middle and nearer to the camera, so that the stickman is not hidden inside
  // the blank figure.
  T(stickman).SetLocalPosition(kCapsule + Vector3(0.24f, kCapsuleFloor, -0.18f));
  stickman.SetActive(false);
  engine::SetFields(ingradient, {{"_stickmenIdle", stickman}});
}

// Uses two roots at the same place: an unscaled frame for the scenery and a scaled conveyor for
// the items. Under the conveyor each record gets a chain of home, ingredient, item and model, so
// that each level can be moved or switched without touching the others.
void BuildBelt(engine::Scene& scene, LabWorld& world,
               const std::vector<IngradientRecord>& records) {
  GameObject& frame = scene.CreateObject("ConveyorFrame");
  T(frame).SetLocalPosition(kBelt);
  Transform& f = T(frame);
  Part(f, "Body", Shape::Box, Flat({0.18f, 0.19f, 0.24f}), {0, -0.08f, 0}, {3.4f, 0.14f, 0.46f});
  for (int side : {-1, 1}) {
    Part(f, "Rail", Shape::Box, Flat(kSafety), {0, -0.02f, side * 0.24f}, {3.4f, 0.06f, 0.04f});
    Part(f, "Roller", Shape::Cylinder, Flat(kMetalLight), {side * 1.7f, -0.06f, 0},
         {0.18f, 0.44f, 0.18f}, {90, 0, 0});
    for (int leg : {-1, 1})
      Part(f, "Leg", Shape::Box, Flat(kMetalDark), {side * 1.4f, -0.25f, leg * 0.17f},
           {0.08f, 0.36f, 0.08f});
  }
  // The housings the belt runs out of and into, their mouths just inside the edges of a portrait
  // screen: items come and go through them, never across the screen's edge.
  for (int side : {-1, 1}) {
    GameObject& housing = Anchor(f, side < 0 ? "LeftHousing" : "RightHousing");
    const float inner = side * kHousingOpening;
    const float outer = side * kHousingEnd;
    const float middle = (inner + outer) / 2;
    // On the left the outer end is the smaller number, so the difference is -0.38 there; a part
    // needs the positive length. The middle comes out at 0.93 on either side.
    const float length = std::fabs(outer - inner);
    Part(T(housing), "Shell", Shape::Box, Flat(kMetal), {middle, kHousingHeight / 2 - 0.1f, 0},
         {length, kHousingHeight, kHousingDepth});
    Part(T(housing), "Roof", Shape::Box, Flat(kMetalLight), {middle, kHousingHeight - 0.09f, 0},
         {length, 0.04f, kHousingDepth + 0.04f});
    Part(T(housing), "Stripe", Shape::Box, Flat(kSafety), {middle, kHousingHeight - 0.2f, 0},
         {length, 0.06f, kHousingDepth + 0.01f});
    // The dark mouth on the face towards the mixer, just out of the shell.
    Part(T(housing), "Mouth", Shape::Box, Flat({0.04f, 0.04f, 0.06f}),
         {inner - side * 0.003f, 0.12f, 0}, {0.006f, 0.34f, kHousingDepth - 0.08f});
  }
  // The plane is built long in z and turned to lie along x, which makes the texture's rows run
  // across the belt. With 18 repeats over 3.36 units, a rib comes every 0.19 units.
  GameObject& surface = Part(f, "Surface", Shape::Plane, Flat(Color::White()), {0, -0.005f, 0},
                             {0.42f, 1, 3.36f}, {0, -90, 0});
  auto belt = engine::Material::Create(Color::White());
  belt->SetMainTexture(BeltRibs());
  belt->SetMainTextureScale({1, 18});
  surface.GetComponent<engine::MeshRenderer>()->SetMaterials({belt});
  world.beltSurface = belt;

  GameObject& conveyor = scene.CreateObject("Conveyor");
  T(conveyor).SetLocalPosition(kBelt);
  T(conveyor).SetLocalScale(Vector3(LabWorld::BELT_SCALE));
  world.belt = &conveyor;

  for (const IngradientRecord& record : records) {
    GameObject& home = Anchor(T(conveyor), "Home_" + record.id);
    GameObject& object = Anchor(T(home), "Ingradient_" + record.id);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize({0.0028f, 0.0028f, 0.0028f});
    collider.SetCenter({0, 0.0012f, 0});
    GameObject& item = Anchor(T(object), "Item");
    GameObject& model = BuildIngradientModel(T(item), record.id);
    // Cancels the conveyor's scale, so the model keeps the world size it was built with. The glow
    // below hangs on the model, and its offset of 0.1 is therefore in world units again.
    T(model).SetLocalScale(Vector3(1.0f / LabWorld::BELT_SCALE));
    GameObject& idle = Anchor(T(model), "IdleEffect", {0, 0.1f, 0});
    const Color color = IngradientColor(record.id);
    engine::ParticleSystem& particle =
        Aura(idle, {{color.r, color.g, color.b, 0.8f}, {color.r, color.g, color.b, 0}}, 0.12f, 7,
             0.06f, 0.12f, 1.1f);
    // Has to come before the fields are set, because the search for "NewPanel" there uses its
    // result without checking it.
    BuildBadge(scene, object);
    auto& ingradient = object.AddComponent<Ingradient>();
    ingradient.SetRecord(record);
    engine::SetFields(ingradient,
                      {{"_particle", particle},
                       {"_newPanel", object.GetTransform().Find("NewPanel")->GetGameObject()},
                       {"_itemParent", home},
                       {"_item", item}});
    // Needs the component to exist already, since it stores the effects in the ingredient's
    // fields.
    BuildIngradientEffects(scene, record.id, ingradient);
    world.ingradients.emplace_back(&ingradient);
    // Hides the item with its badge, and a finger too. A finger is also off by itself, so it shows
    // only when both it and its home are switched on.
    home.SetActive(false);

    // Only these three ingredients get a finger. If a record is absent from the list, its pointer
    // keeps the value LabWorld started with, so check it before use.
    if (record.id == "fangs") world.fangsFinger = &Finger(T(home));
    if (record.id == "fire") world.fireFinger = &Finger(T(home));
    if (record.id == "stone") world.stoneFinger = &Finger(T(home));
  }
}

}  // namespace

// The result is a set of pointers to objects created in the scene, so it must not be used after
// they are destroyed. Its ingredients follow the order of the given records.
LabWorld BuildLabWorld(engine::Scene& scene, const std::vector<IngradientRecord>& ingradients,
                       const std::vector<MonsterInfo>& monsters) {
  LabWorld world;
  BuildCameras(scene, world);
  BuildRoom(scene);
  BuildCapsule(scene, world, monsters);
  BuildMachine(scene, world);
  BuildBelt(scene, world, ingradients);
  return world;
}

}  // namespace Scenes::Lab
