/*
 * Assembles the level map in code: camera and light, ground, a zigzag path of linked nodes, a
 * walker, a block per level and the interface over them. The builders create objects and
 * components, and engine::SetFields then joins these by field name, so the compiler does not catch
 * a misspelt name. BuildMap runs the builders in dependency order: path nodes and walker come
 * before the levels that refer to them, and walker and camera receive the finished level list
 * afterwards. Clicks reach the components through handles that are tested before use.
 */
#include "scenes/map/map_scene.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component_types.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/map/camera_moving.h"
#include "game/map/glass.h"
#include "game/map/level_buton.h"
#include "game/map/look_at_camera.h"
#include "game/map/mini_player.h"
#include "game/map/path_finding/graph.h"
#include "game/map/path_finding/node.h"
#include "game/map/path_finding/path_finder.h"
#include "game/map/return_to_labaratory.h"
#include "game/map/unlock_level_panel.h"
#include "game/progress/monsters_db.h"
#include "game/ui/money_panel.h"
#include "game/ui/stars.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/sprites.h"
#include "scenes/city/monster_prefab.h"
#include "scenes/map/map_blocks.h"
#include "scenes/map/map_layout.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes {

using Art::Flat;
using Art::Part;
using Art::Shape;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace UiParts;
using Map::PathFinding::Node;

namespace {

// The view: high behind the level it shows, looking down at it from CameraMoving's distance, so
// that the level it starts at shows in the middle of the screen.
constexpr float CAMERA_PITCH = 52;
constexpr float CAMERA_FIELD_OF_VIEW = 27;
constexpr float PATH_WIDTH = 0.42f;
// Multiplied by a monster's own baseSize, so the figures keep their relative sizes: a baseSize of
// 2 gives a scale of 0.9.
constexpr float WALKER_SCALE = 0.45f;

const Color kSky{0.55f, 0.78f, 0.95f};
const Color kMeadow{0.42f, 0.68f, 0.32f};
const Color kPath{0.93f, 0.82f, 0.58f};
const Color kPathEdge{0.74f, 0.6f, 0.38f};
const Color kPanel{0.09f, 0.07f, 0.2f, 0.94f};
const Color kPanelEdge{0.45f, 0.35f, 0.95f, 1};
const Color kBuy{0.25f, 0.8f, 0.3f, 1};
const Color kAdvert{0.6f, 0.35f, 0.95f, 1};
const Color kClose{0.92f, 0.25f, 0.3f, 1};

engine::Camera& BuildView(engine::Scene& scene) {
  GameObject& view = scene.CreateObject("Main Camera");
  view.SetTag(engine::Camera::kMainCameraTag);
  // Height and distance form a right triangle with the pitch, so the centre of the view meets the
  // ground at z = 0, the row of the first level. With tan 52° about 1.28, the camera stands 1.28
  // times LEVEL_OFFSET high. Changing the pitch moves the height with it, and the aim stays on
  // that row.
  const float height = Map::CameraMoving::LEVEL_OFFSET * std::tan(glm::radians(CAMERA_PITCH));
  view.GetTransform().SetLocalPosition({0, height, -Map::CameraMoving::LEVEL_OFFSET});
  view.GetTransform().SetLocalEulerAngles({CAMERA_PITCH, 0, 0});
  auto& camera = view.AddComponent<engine::Camera>();
  camera.SetFieldOfView(CAMERA_FIELD_OF_VIEW);
  camera.SetNearClipPlane(0.3f);
  camera.SetFarClipPlane(80);
  camera.SetBackgroundColor(kSky);

  GameObject& sun = scene.CreateObject("Directional Light");
  sun.GetTransform().SetLocalEulerAngles({50, -30, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.SetColor({1.0f, 0.96f, 0.9f});
  light.SetIntensity(1.05f);
  return camera;
}

void BuildMeadow(engine::Scene& scene) {
  GameObject& ground = scene.CreateObject("Meadow");
  // The 40 extra units are split unevenly over the two ends. With 15 levels at 3.3 the length is
  // 89.5 and the centre lies at z = 19.75, so the grass runs from -25 to 64.5, while the last node
  // stands at 46.2. A larger LEVEL_COUNT lengthens only the far end.
  const float length = MapLayout::LEVEL_SPACING * MapLayout::LEVEL_COUNT + 40;
  Part(ground.GetTransform(), "Grass", Shape::Box, Flat(kMeadow), {0, -0.1f, length / 2 - 25},
       {30, 0.2f, length});
}

// A stretch of the path drawn between two nodes (the path's turns are at right angles).
void PathStretch(GameObject& path, const Vector3& from, const Vector3& to) {
  const Vector3 middle = (from + to) * 0.5f;
  // The path width is added on both axes, so a stretch reaches half a width past each node and two
  // stretches meeting at a turn fill the corner square. From (-1.3, 0, 0) to (1.3, 0, 0) the
  // extent is 3.02 by 0.42. A diagonal pair of points would give a filled rectangle instead of a
  // line.
  const Vector3 extent = glm::abs(to - from) + Vector3(PATH_WIDTH, 0, PATH_WIDTH);
  // The darker edge is 0.08 larger in both directions, which leaves a border of 0.04 on each side
  // of the path.
  Part(path.GetTransform(), "Stretch", Shape::Box, Flat(kPathEdge), {middle.x, 0.01f, middle.z},
       {extent.x + 0.08f, 0.02f, extent.z + 0.08f});
  // Raised by 0.01 over the edge piece, because two boxes with their tops at the same height would
  // flicker against each other.
  Part(path.GetTransform(), "Stretch", Shape::Box, Flat(kPath), {middle.x, 0.02f, middle.z},
       {extent.x, 0.02f, extent.z});
}

// What BuildMap needs from the path: levelNodes is indexed like the levels, from 0, and leaves the
// corner nodes out. The pointers refer to components in the scene and own nothing.
struct PathParts {
  std::vector<Node*> levelNodes;
  Map::PathFinding::PathFinder* finder = nullptr;
};

// Creates and links the nodes in walking order: level, its corner, next level, and so on. Fifteen
// levels give 29 nodes in one unbranched chain, 15 for levels and 14 for corners, with 28 links
// and a drawn stretch for each link.
PathParts BuildPath(engine::Scene& scene) {
  GameObject& path = scene.CreateObject("Path");
  auto& graph = path.AddComponent<Map::PathFinding::Graph>();
  auto& finder = path.AddComponent<Map::PathFinding::PathFinder>();
  engine::SetFields(finder, {{"_graph", graph}});
  PathParts parts;
  parts.finder = &finder;
  // Parents the new node to the path object, which stays at the origin, so local and world
  // positions agree. The node is also added to the graph here; linking it to its neighbours is
  // left to the loop.
  auto node = [&](const std::string& name, const Vector3& at) -> Node& {
    GameObject& object = scene.CreateObject(name, &path.GetTransform());
    object.GetTransform().SetLocalPosition(at);
    Node& n = object.AddComponent<Node>();
    graph.Add(n);
    return n;
  };
  // Holds the last corner, not the last level. It is null on the first pass, since nothing leads
  // to the first level.
  Node* previous = nullptr;
  for (int i = 0; i < MapLayout::LEVEL_COUNT; ++i) {
    Node& level = node("Node_" + std::to_string(i + 1), MapLayout::NodePosition(i));
    parts.levelNodes.push_back(&level);
    if (previous) {
      Node::Connect(*previous, level);
      // A corner already lies in the next level's column, so this stretch runs straight along z:
      // from (1.3, 0, 0) to (1.3, 0, 3.3) for the second level.
      PathStretch(path, previous->GetTransform().Position(), MapLayout::NodePosition(i));
    }
    // The last level gets no corner, as the path would otherwise run on to a dead end.
    if (i + 1 == MapLayout::LEVEL_COUNT) break;
    Node& corner = node("Corner_" + std::to_string(i + 1), MapLayout::CornerPosition(i));
    Node::Connect(level, corner);
    PathStretch(path, MapLayout::NodePosition(i), MapLayout::CornerPosition(i));
    previous = &corner;
  }
  return parts;
}

// The walker: every monster's figure (the walker keeps the current one), facing up the map.
Map::MiniPlayer& BuildWalker(engine::Scene& scene) {
  GameObject& walker = scene.CreateObject("MiniPlayer");
  walker.GetTransform().SetLocalPosition(MapLayout::NodePosition(0));
  std::vector<engine::FieldValue> figures;
  const engine::Resources* resources = scene.GetWorld().Get<engine::Resources>();
  for (const ::MonsterInfo& monster : MonstersDB::Current().monsters()) {
    // Without a Resources object in the world every figure comes out null, and the loop below logs
    // an error for each monster instead of stopping the map.
    GameObject* figure =
        resources ? resources->InstantiatePrefab(monster.model, walker.GetTransform()) : nullptr;
    // A monster without a figure is skipped, so the list handed to the walker can be shorter than
    // the monster list, and its places need not match.
    if (!figure) {
      engine::Log::Error("Map: no figure for " + monster.model);
      continue;
    }
    figure->SetName(monster.model);
    figure->GetTransform().SetLocalScale(Vector3(WALKER_SCALE * monster.upgradesInfo.baseSize));
    figures.emplace_back(figure->AddComponent<engine::Animator>(City::MonsterController()));
  }
  // The walker is wired in steps, because its other references do not exist yet: BuildMap adds
  // _pathFinder next and _levels once the levels are built.
  auto& player = walker.AddComponent<Map::MiniPlayer>();
  engine::SetFields(player, {{"_monstress", figures}, {"_moveSpeed", 2.0f}});
  return player;
}

struct Interface {
  Map::UnlockLevelPanel* unlock = nullptr;
};

// Needs the camera's CameraMoving to exist already, since the unlock panel keeps a reference to
// it. The children of the root are created from back to front: back button and coins, then the
// fade, then the panel.
Interface BuildInterface(engine::Scene& scene, Map::CameraMoving& scrolling) {
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, "MapInterface");
  engine::RectTransform& root = engine::ui::RectOf(canvas.GetGameObject());

  engine::Button& back = FaceButton("BackButton", root, {150, 150}, kPanel, 50);
  engine::RectTransform& backRect = Place(
      *back.GetGameObject().GetComponent<engine::RectTransform>(), kTopLeft, {0, 1}, {30, -40});
  IconImage("Icon", backRect, Art::Icon::Back, 96);
  auto& toLab = back.GetGameObject().AddComponent<Map::ReturnToLabaratory>();
  // The handle is captured instead of a reference, so that a click arriving after the component is
  // gone does nothing.
  back.OnClick.Subscribe([lab = engine::Handle(&toLab)] {
    if (lab) lab->Return();
  });

  engine::Image& coins = Panel("CoinsPanel", root, {290, 110}, kPanel, kPanelEdge, 55);
  engine::RectTransform& coinsRect =
      Place(*coins.GetRectTransform(), kTopRight, {1, 1}, {-30, -60});
  IconImage("Coin", coinsRect, Art::Icon::Coin, 90, {-92, 0});
  // The coin covers x from -137 to -47 and this label from -40 to 130, inside a panel reaching 145
  // either way. Right alignment makes a longer amount grow towards the coin, not out of the panel.
  engine::Text& amount = Label("Amount", coinsRect, {170, 90}, "0", 56, Color::White());
  amount.SetAlignment(engine::TextAnchor::MiddleRight);
  amount.GetRectTransform()->SetAnchoredPosition({45, 0});
  engine::SetFields(coins.GetGameObject().AddComponent<UI::MoneyPanel>(), {{"_text", amount}});

  // The unlock offer, over a dimmed map.
  engine::Image& fade = engine::ui::CreateImage("Fade", root, {1080, 1920}, {0, 0, 0, 0});
  // Anchors at opposite corners with a zero size delta make the fade follow the root's size, which
  // replaces the 1080 by 1920 given at creation.
  fade.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
  fade.GetRectTransform()->SetSizeDelta({0, 0});
  fade.GetGameObject().SetActive(false);
  engine::Image& panel = Panel("UnlockPanel", root, {760, 620}, kPanel, kPanelEdge, 60);
  engine::RectTransform& panelRect = *panel.GetRectTransform();
  // The panel starts at the offset that UnlockLevelPanel itself defines, so its resting place and
  // the component's idea of it come from one constant.
  panelRect.SetAnchoredPosition({0, Map::UnlockLevelPanel::ABOVE});
  Label("Title", panelRect, {700, 90}, "LOCKED LEVEL", 64, Color::White())
      .GetRectTransform()
      ->SetAnchoredPosition({0, 220});
  Label("Offer", panelRect, {700, 70}, "Open it now for", 44, {0.85f, 0.85f, 1, 1})
      .GetRectTransform()
      ->SetAnchoredPosition({0, 120});
  IconImage("Coin", panelRect, Art::Icon::Coin, 100, {-110, 20});
  // Left-aligned from x = -50, just right of the coin that ends at -60, so the gap stays the same
  // however many digits the price has.
  engine::Text& price = Label("Price", panelRect, {260, 100}, "0", 72, {1, 0.85f, 0.3f, 1});
  price.SetAlignment(engine::TextAnchor::MiddleLeft);
  price.GetRectTransform()->SetAnchoredPosition({80, 20});

  // The two offers sit side by side: 320 wide at -170 and 170, they leave 20 between them and 50
  // to the panel's edges.
  engine::Button& buy = FaceButton("BuyButton", panelRect, {320, 130}, kBuy, 50);
  buy.GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-170, -170});
  Label("Text", *buy.GetGameObject().GetComponent<engine::RectTransform>(), {300, 100}, "BUY", 56,
        Color::White());
  engine::Button& advert = FaceButton("RewardedButton", panelRect, {320, 130}, kAdvert, 50);
  engine::RectTransform& advertRect = *advert.GetGameObject().GetComponent<engine::RectTransform>();
  advertRect.SetAnchoredPosition({170, -170});
  IconImage("Play", advertRect, Art::Icon::Play, 64, {-100, 0});
  Label("Text", advertRect, {200, 100}, "FREE", 56, Color::White())
      .GetRectTransform()
      ->SetAnchoredPosition({30, 0});
  engine::Button& close = FaceButton("CloseButton", panelRect, {110, 110}, kClose, 55);
  Place(*close.GetGameObject().GetComponent<engine::RectTransform>(), kTopRight, {0.5f, 0.5f},
        {-20, -20});
  IconImage("Cross", *close.GetGameObject().GetComponent<engine::RectTransform>(), Art::Icon::Cross,
            64);

  // The component lives on an object of its own and is given the panel and the fade as fields, so
  // hiding either of those does not switch off the component.
  GameObject& offer = scene.CreateObject("UnlockLevelPanel", &root.GetTransform());
  auto& unlock = offer.AddComponent<Map::UnlockLevelPanel>();
  engine::SetFields(
      unlock,
      {{"_panel", panelRect}, {"_fade", fade}, {"_price", price}, {"_cameraMoving", scrolling}});
  // The three buttons share this handle by copy; each click tests it before the call.
  engine::Handle<Map::UnlockLevelPanel> handle(&unlock);
  buy.OnClick.Subscribe([handle] {
    if (handle) handle->Buy();
  });
  advert.OnClick.Subscribe([handle] {
    if (handle) handle->Rewarded();
  });
  close.OnClick.Subscribe([handle] {
    if (handle) handle->Close();
  });
  return {&unlock};
}

}  // namespace

// The order matters: levels take path nodes and the walker, the walker and CameraMoving take the
// full level list, and the interface takes CameraMoving. Moving a step ahead of what it refers to
// leaves it nothing to point at.
void BuildMap(engine::Scene& scene) {
  engine::Camera& camera = BuildView(scene);
  BuildMeadow(scene);
  MapBlocks::BuildScenery(scene);
  PathParts path = BuildPath(scene);
  Map::MiniPlayer& walker = BuildWalker(scene);
  engine::SetFields(walker, {{"_pathFinder", *path.finder}});

  std::vector<engine::FieldValue> levels;
  Map::LevelButon* previous = nullptr;
  for (int i = 0; i < MapLayout::LEVEL_COUNT; ++i) {
    // LockPrice counts levels from 1 while the loop counts from 0, so i = 4 asks for level 5 and
    // gets 1000; level 1 gets 0 and therefore no lock.
    const int price = MapLayout::LockPrice(i + 1);
    MapBlocks::LevelParts parts = MapBlocks::BuildLevel(scene, i, price);
    // Each level refers to the one before it through _previsiorLevel, which is null for the first,
    // so the loop has to run in ascending order.
    auto& button = parts.root->AddComponent<Map::LevelButon>();
    engine::SetFields(button, {{"_levelName", parts.root->Name()},
                               {"_stars", *parts.stars},
                               {"_glass", *parts.glass},
                               {"_pathNode", *path.levelNodes[static_cast<std::size_t>(i)]},
                               {"_previsiorLevel", previous},
                               {"_startButton", parts.startButton->GetGameObject()},
                               {"_prizePanel", parts.prizePanel},
                               {"_prizeRect", *parts.prizeRect},
                               {"_miniPlayer", walker},
                               {"_normalState", parts.normalState},
                               {"_destroyedState", parts.destroyedState},
                               {"_destroyParticle", parts.destroyParticle},
                               {"_destroyLoopParticle", parts.destroyLoopParticle}});
    engine::Handle<Map::LevelButon> level(&button);
    parts.startButton->OnClick.Subscribe([level] {
      if (level) level->StartLevel();
    });
    // Price and lock button are set only where a lock exists; other levels keep LevelButon's own
    // defaults for these two fields.
    if (parts.lockButton) {
      engine::SetFields(button,
                        {{"_price", price}, {"_lockButton", parts.lockButton->GetGameObject()}});
      auto& lock = parts.lockButton->GetGameObject().AddComponent<Map::UnlockLevelButton>();
      parts.lockButton->OnClick.Subscribe([lock = engine::Handle(&lock)] {
        if (lock) lock->TryUnlock();
      });
    }
    levels.emplace_back(button);
    previous = &button;
  }
  // Walker and levels refer to each other. The levels took the walker inside the loop, and this
  // closes the circle with the list in level order.
  engine::SetFields(walker, {{"_levels", levels}});
  auto& scrolling = camera.GetGameObject().AddComponent<Map::CameraMoving>();
  engine::SetFields(scrolling, {{"_levels", levels}});
  BuildInterface(scene, scrolling);
}

// The strings identify the types in scene files, so they must stay as spelled, odd spellings
// included, even if a C++ class is renamed. The list also covers types that BuildMap does not add
// directly, such as Map::GlassFragment and Map::LookAtCamera.
void RegisterMapComponentTypes(engine::ComponentTypes& types) {
  types.Register<Map::LevelButon>("Map::LevelButon");
  types.Register<Map::UnlockLevelButton>("Map::UnlockLevelButton");
  types.Register<Map::UnlockLevelPanel>("Map::UnlockLevelPanel");
  types.Register<Map::Glass>("Map::Glass");
  types.Register<Map::GlassFragment>("Map::GlassFragment");
  types.Register<Map::CameraMoving>("Map::CameraMoving");
  types.Register<Map::MiniPlayer>("Map::MiniPlayer");
  types.Register<Map::ReturnToLabaratory>("Map::ReturnToLabaratory");
  types.Register<Map::LookAtCamera>("Map::LookAtCamera");
  types.Register<Map::PathFinding::Node>("Map::PathFinding::Node");
  types.Register<Map::PathFinding::Graph>("Map::PathFinding::Graph");
  types.Register<Map::PathFinding::PathFinder>("Map::PathFinding::PathFinder");
}

}  // namespace Scenes
