/*
 * Builds the shop corner in the laboratory's world, the chest presentation and the buttons that
 * lead to them. BuildShop loads the shop's content, places the corner before the shop camera,
 * fills the shelf with flasks for those listed ingredients that have both a record and a belt
 * object, stands four card offers on the counter, then wires the open, back and chest buttons.
 * BuildBonusChest makes an overlay whose animators drive the game logic: cues on their timelines
 * call the chest's and the prize's methods. Meshes and animation controllers are built once and
 * shared, so they hold no reference to a particular object.
 */
#include "scenes/laboratory/shop_panel.h"

#include <cmath>
#include <optional>
#include <tuple>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/laboratory/back_button.h"
#include "game/laboratory/collection_open_button.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/laboratory/new_mix.h"
#include "game/laboratory/shop/bonus_chest.h"
#include "game/laboratory/shop/bonus_chest_button.h"
#include "game/laboratory/shop/card_offer.h"
#include "game/laboratory/shop/ingradients_buttons.h"
#include "game/laboratory/shop/shop_data.h"
#include "game/laboratory/shop/shop_ingradient.h"
#include "game/laboratory/shop/time_bonus_complect.h"
#include "game/progress/monsters_db.h"
#include "game/ui/message_writer.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/materials.h"
#include "scenes/art/parts.h"
#include "scenes/art/sprites.h"
#include "scenes/art/unit_meshes.h"
#include "scenes/art/world_cache.h"
#include "scenes/laboratory/lab_animations.h"
#include "scenes/laboratory/lab_interface.h"
#include "scenes/laboratory/lab_models.h"
#include "scenes/laboratory/lab_world.h"
#include "scenes/prefabs/reward_widgets.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::Lab {

using Art::Anchor;
using Art::Flat;
using Art::Part;
using Art::Shape;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Labaratory::BonusChest::BonusChest;
using Labaratory::BonusChest::BonusChestButton;
using Labaratory::BonusChest::BonusChestRewarded;
using Labaratory::MainComputer::Ingradient;
using Labaratory::MainComputer::IngradientRecord;
using namespace Labaratory::Shop;
using namespace UiParts;

namespace {

// ---- where the shop corner stands ----

// The corner faces the shop camera from this far along its view, on the floor.
constexpr float kCornerDistance = 2.6f;
// Shelf slots, in the corner's frame (x across the view, y up): two rows of four.
constexpr float kShelfRows[2] = {1.47f, 0.97f};
// The columns are 0.4 apart and a flask's collider is 0.32 wide, which leaves 0.08 between
// neighbours, so a tap cannot fall on two flasks of one row.
constexpr float kSlotX[4] = {-0.6f, -0.2f, 0.2f, 0.6f};
// The card offers on the counter below the shelf.
constexpr float kOfferX[4] = {-0.6f, -0.2f, 0.2f, 0.6f};
// This is both the height the counter is built to and the height the offers stand at, so changing
// it moves them together.
constexpr float kOfferY = 0.28f;
// At 0.37 wide on a spacing of 0.4 the cards keep a gap of 0.03. Their faces' pixel size is also
// derived from this, but the positions of titles and prices on them are fixed pixel values and
// would need adjusting by hand.
const Vector2 kOfferSize{0.37f, 0.5f};
// World-space labels: a thousandth of a unit per interface pixel.
constexpr float kLabelScale = 0.001f;

const Color kWood{0.42f, 0.27f, 0.17f};
const Color kWoodDark{0.3f, 0.19f, 0.12f};
const Color kFrost{0.78f, 0.9f, 1.0f, 0.62f};
const Color kLid{0.55f, 0.8f, 1.0f, 0.85f};
const Color kInk{1, 1, 1, 1};
const Color kDarkInk{0.12f, 0.1f, 0.2f, 1};
const Color kPill{0.1f, 0.07f, 0.2f, 0.9f};
const Color kGold{1.0f, 0.78f, 0.2f, 1};

Transform& T(GameObject& o) { return o.GetTransform(); }

// The corner's pose: facing the shop camera, its front towards the camera (models face -z).
void PlaceCorner(Transform& corner) {
  // Only the camera's yaw is used, so the distance is measured level with the floor however far
  // the camera looks down. A yaw of 90 degrees gives the direction (1, 0, 0) and puts the corner
  // 2.6 further along x.
  const float yaw = OpenIngradientsButton::SHOP_CAMERA_ROTATION.y * engine::math::kDeg2Rad;
  const Vector3 along{std::sin(yaw), 0, std::cos(yaw)};
  Vector3 at = OpenIngradientsButton::SHOP_CAMERA_POSITION + along * kCornerDistance;
  // The camera's height is dropped after the offset is added, which puts the corner's origin on
  // the floor; all heights in the corner are measured from there.
  at.y = 0;
  corner.SetLocalPosition(at);
  // With the camera's own yaw, the corner's z axis points away from the viewer, so smaller z
  // values in its frame are nearer to the camera. The labels and card faces rely on this to stand
  // in front of their bodies.
  corner.SetLocalEulerAngles({0, OpenIngradientsButton::SHOP_CAMERA_ROTATION.y, 0});
}

// A canvas placed in the world under `parent`, `size` interface pixels, drawn by the main camera.
RectTransform& WorldCanvas(engine::Scene& scene, const std::string& name, Transform& parent,
                           const Vector2& size, const Vector3& position) {
  // The canvas is moved to the default layer while it is still empty, so the recursive call does
  // not reach the children added later. Parenting with false keeps local values as they are, and
  // position and scale are then set in the parent's frame. A size of 340 by 100 pixels comes out
  // as 0.34 by 0.1 units.
  engine::Canvas& canvas = engine::ui::CreateCanvas(scene, name, engine::RenderMode::WorldSpace);
  canvas.GetGameObject().SetLayerRecursively(engine::Layers::kDefault);
  T(canvas.GetGameObject()).SetParent(&parent, false);
  RectTransform& rect = engine::ui::RectOf(canvas.GetGameObject());
  rect.SetSizeDelta(size);
  T(canvas.GetGameObject()).SetLocalPosition(position);
  T(canvas.GetGameObject()).SetLocalScale(Vector3(kLabelScale));
  return rect;
}

// One mesh of unit primitives, each its own sub-mesh (and so its own material).
engine::MeshPtr Compound(std::initializer_list<std::tuple<Shape, Vector3, Vector3>> parts) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Compound";
  // The list is emptied first so that sub-mesh i is exactly part i. The renderer's material list
  // depends on that match.
  mesh->submeshes.clear();
  for (const auto& [shape, offset, scale] : parts) {
    const engine::Mesh& unit = *Art::UnitMesh(shape);
    // Indices of a unit mesh start from 0, so each part's are raised by the number of vertices
    // already stored. If the first part has 24 vertices, index 3 of the second becomes 27. The
    // base must be read before this part's vertices are added.
    const auto base = static_cast<std::uint32_t>(mesh->positions.size());
    for (std::size_t i = 0; i < unit.positions.size(); ++i) {
      mesh->positions.push_back(unit.positions[i] * scale + offset);
      // Normals are divided by the scale, not multiplied, because stretching a surface tilts its
      // normals the opposite way; normalizing restores unit length. No scale component may be 0.
      // Normals and texture coordinates are copied only when the unit has them, so the parts of
      // one mesh must agree on that, or these arrays would stop lining up with the positions.
      if (!unit.normals.empty()) mesh->normals.push_back(glm::normalize(unit.normals[i] / scale));
      if (!unit.uvs.empty()) mesh->uvs.push_back(unit.uvs[i]);
    }
    std::vector<std::uint32_t> triangles;
    for (const auto& sub : unit.submeshes)
      for (std::uint32_t index : sub) triangles.push_back(base + index);
    mesh->submeshes.push_back(std::move(triangles));
  }
  // The bounds depend on the final positions, so this comes after the last part.
  mesh->RecalculateBounds();
  return mesh;
}

// The flask's glass: the frosted jar (its first material fades by "_DepthFactor") and its lid
// (the second fades by opacity).
engine::MeshPtr FlaskGlass() {
  // The empty struct serves only as a type unique to this function, which keeps this mesh apart
  // from other things made through Once. All flasks share the one mesh, so it must not be altered
  // for a single flask.
  struct FlaskGlassMeshes {};
  return Art::Once<FlaskGlassMeshes>([] {
    return Compound({{Shape::Cylinder, {0, 0.17f, 0}, {0.27f, 0.34f, 0.27f}},
                     {Shape::Sphere, {0, 0.345f, 0}, {0.29f, 0.09f, 0.29f}}});
  });
}

// A pill with an icon and a text, for a flask's label or an offer's price; the text is returned,
// the pill is its parent.
engine::Text& PillLabel(RectTransform& parent, const std::string& name, const Vector2& size,
                        const std::string& text, std::optional<Art::Icon> icon,
                        const Vector2& position = {0, 0}) {
  // The last argument, half the height, rounds the ends fully. The pill does not take raycasts, so
  // it cannot swallow a tap meant for what lies behind it.
  engine::Image& pill = Panel(name, parent, size, kPill, kGold, static_cast<int>(size.y / 2));
  pill.SetRaycastTarget(false);
  RectTransform& rect = *pill.GetRectTransform();
  rect.SetAnchoredPosition(position);
  // The icon takes four fifths of the height and the text gets the remaining width, shifted right
  // to make room. For a 320 by 96 pill the icon is 76.8 wide and centred at x -110.08, and the
  // text is 243.2 wide, moved by 34.56. Without an icon the size is 0, so the text fills the pill
  // and stays centred.
  const float iconSize = icon ? size.y * 0.8f : 0.0f;
  if (icon) IconImage("Icon", rect, *icon, iconSize, {-size.x / 2 + iconSize * 0.65f, 0});
  engine::Text& label = Label("Text", rect, {size.x - iconSize, size.y}, text,
                              static_cast<int>(size.y * 0.62f), kInk);
  label.GetRectTransform()->SetAnchoredPosition({iconSize * 0.45f, 0});
  return label;
}

// Works only for a text made by PillLabel, whose direct parent is the pill. Putting another level
// between them would make callers show or hide the wrong object.
GameObject& PanelOf(engine::Text& text) { return text.GetTransform().Parent()->GetGameObject(); }

// ---- the shelf ----

void BuildShelf(Transform& corner) {
  // Each plank is 0.04 thick and centred 0.02 below its row, so its top lies exactly at the row's
  // height, where the flasks stand. The side walls, centred at 0.93 and 0.05 thick, overlap the
  // planks' ends at 0.91 slightly, which leaves no gap.
  Part(corner, "ShelfBack", Shape::Box, Flat(kWoodDark), {0, 1.45f, 0.2f}, {1.82f, 1.3f, 0.04f});
  for (float y : kShelfRows)
    Part(corner, "Plank", Shape::Box, Flat(kWood), {0, y - 0.02f, 0.02f}, {1.82f, 0.04f, 0.4f});
  for (int side : {-1, 1})
    Part(corner, "Side", Shape::Box, Flat(kWood), {side * 0.93f, 1.45f, 0.02f},
         {0.05f, 1.3f, 0.4f});
  Part(corner, "Counter", Shape::Box, Flat(kWood), {0, kOfferY / 2 - 0.02f, -0.05f},
       {2.0f, kOfferY, 0.5f});
  Part(corner, "CounterTop", Shape::Box, Flat(kWoodDark), {0, kOfferY - 0.01f, -0.05f},
       {2.04f, 0.03f, 0.54f});
}

// Slots run from 0 to 7, four to a row with the upper row first: slot 5 gives column 1 and row 1,
// that is x -0.2 and y 0.97. The model, glass, collider and labels all hang under one flask
// object, so they move together.
ShopIngradient& BuildFlask(engine::Scene& scene, Transform& corner, const IngradientRecord& record,
                           const engine::Handle<Ingradient>& ingradient, std::size_t slot) {
  const Vector3 at{kSlotX[slot % 4], kShelfRows[slot / 4], 0};
  GameObject& flask = Anchor(corner, "Flask_" + record.id, at);
  GameObject& model = BuildIngradientModel(T(flask), record.id);
  T(model).SetLocalPosition({0, 0.05f, 0});

  GameObject& glass = Anchor(T(flask), "Glass");
  glass.AddComponent<engine::MeshFilter>().SetSharedMesh(FlaskGlass());
  auto& glassRenderer = glass.AddComponent<engine::MeshRenderer>();
  // The glass fades by its depth factor, so it needs one of its own to start from.
  auto frost = std::make_shared<engine::Material>(*Art::SeeThrough(kFrost));
  // The copy keeps this flask's fading from changing the material that other users of SeeThrough
  // may hold. The starting value must be set here for the shop component to have something to fade
  // from.
  frost->SetFloat(ShopIngradient::DEPTH_FACTOR, 1.0f);
  // The order follows the sub-meshes of FlaskGlass: first the jar, then the lid. Swapping them
  // would put the depth factor on the lid.
  glassRenderer.SetSharedMaterials({frost, Art::SeeThrough(kLid)});

  // The collider sits on the flask's root, the same object as the ShopIngradient component, and is
  // raised by half its height so that it starts at the plank.
  auto& collider = flask.AddComponent<engine::BoxCollider>();
  collider.SetSize({0.32f, 0.4f, 0.32f});
  collider.SetCenter({0, 0.2f, 0});

  // The labels on the plank's edge, under the flask.
  RectTransform& labels = WorldCanvas(scene, "Labels", T(flask), {340, 100}, {0, -0.07f, -0.23f});
  // The three pills are centred on the same spot and would cover one another if shown together.
  // The component therefore gets each pill's object as well as its text, so that it can switch the
  // whole label and not just the words.
  engine::Text& level = PillLabel(labels, "LevelPanel", {250, 96}, "", std::nullopt);
  engine::Text& day = PillLabel(labels, "DayPanel", {200, 96}, "", Art::Icon::Gift);
  engine::Text& price = PillLabel(labels, "BuyPanel", {320, 96}, "", Art::Icon::Coin);

  auto& shop = flask.AddComponent<ShopIngradient>();
  engine::SetFields(shop, {{"_ingradient", ingradient},
                           {"_levelPanel", PanelOf(level)},
                           {"_levelText", level},
                           {"_dayPanel", PanelOf(day)},
                           {"_dayText", day},
                           {"_buyPanel", PanelOf(price)},
                           {"_priceText", price},
                           {"_colbaGlass", glassRenderer}});
  return shop;
}

// ---- the card offers ----

struct OfferFace {
  GameObject* object;
  RectTransform* face;
};

// The card's origin is its bottom edge, with body, collider and face raised by half the height, so
// the 8 degree tilt turns it about its foot on the counter. The face is placed at z -0.02, just
// before the body's front at -0.015, to keep the two from flickering through each other. The
// returned pointers refer to objects the scene owns.
OfferFace BuildOfferCard(engine::Scene& scene, Transform& corner, const std::string& name,
                         std::size_t slot, const Color& color, const std::string& title) {
  GameObject& card = Anchor(corner, name, {kOfferX[slot], kOfferY, -0.12f}, {-8, 0, 0});
  Part(T(card), "Body", Shape::Box, Flat(color), {0, kOfferSize.y / 2, 0},
       {kOfferSize.x, kOfferSize.y, 0.03f});
  auto& collider = card.AddComponent<engine::BoxCollider>();
  collider.SetSize({kOfferSize.x, kOfferSize.y, 0.06f});
  collider.SetCenter({0, kOfferSize.y / 2, 0});
  RectTransform& face =
      WorldCanvas(scene, "Face", T(card), kOfferSize / kLabelScale, {0, kOfferSize.y / 2, -0.02f});
  Label("Title", face, {360, 80}, title, 56, kInk)
      .GetRectTransform()
      ->SetAnchoredPosition({0, 195});
  return {&card, &face};
}

void BuildOffers(engine::Scene& scene, Transform& corner,
                 const std::vector<engine::SpritePtr>& cards, UI::CardReward& reveal) {
  // The faces are 500 pixels high and measured from the centre, so a 100 pixel pill here covers
  // -225 to -125 and stays within the lower edge at -250.
  const Vector2 pricePlace{0, -175};

  OfferFace free =
      BuildOfferCard(scene, corner, "FreeRewardedCard", 0, {0.2f, 0.55f, 0.95f}, "FREE CARD");
  IconImage("Icon", *free.face, Art::Icon::Cards, 210, {0, 20});
  PillLabel(*free.face, "Price", {240, 100}, "AD", Art::Icon::Play, pricePlace);
  // All four offers are given the same card reveal, so they share one presentation on screen.
  engine::SetFields(free.object->AddComponent<FreeRewardedCard>(), {{"_rewardedAnim", reveal}});

  OfferFace special =
      BuildOfferCard(scene, corner, "FreeRewardedSpecialCard", 1, {0.62f, 0.3f, 0.95f}, "SPECIAL");
  // The front image gets no picture here. The component receives both sides and the list of cards,
  // so that the two can be given the same one.
  engine::Image& front = engine::ui::CreateImage("Front", *special.face, {250, 250});
  front.SetRaycastTarget(false);
  front.GetRectTransform()->SetAnchoredPosition({0, 20});
  PillLabel(*special.face, "Price", {240, 100}, "AD", Art::Icon::Play, pricePlace);
  // The same card on the back, seen from behind.
  RectTransform& back = WorldCanvas(scene, "Back", special.object->GetTransform(), {270, 270},
                                    {0, kOfferSize.y / 2, 0.02f});
  // Turned half round so that the picture faces away from the front and is not mirrored for
  // someone looking from behind. Its canvas stands at z 0.02, just outside the body's back at
  // 0.015.
  T(back.GetGameObject()).SetLocalEulerAngles({0, 180, 0});
  engine::Image& rear = engine::ui::CreateImage("BackImage", back, {270, 270});
  rear.SetRaycastTarget(false);
  engine::SetFields(special.object->AddComponent<FreeRewardedSpecialCard>(),
                    {{"_rewardedAnim", reveal},
                     {"_frontSprite", front},
                     {"_bacSprite", rear},
                     {"_cards", cards}});

  OfferFace coins =
      BuildOfferCard(scene, corner, "CoinsRewardedCard", 2, {0.95f, 0.55f, 0.15f}, "CARD");
  IconImage("Icon", *coins.face, Art::Icon::Cards, 210, {0, 20});
  // The label is taken from the constant of the offer's own class, so the price shown follows any
  // change to it.
  PillLabel(*coins.face, "Price", {300, 100}, std::to_string(CoinsRewardedCard::PRICE),
            Art::Icon::Coin, pricePlace);
  engine::SetFields(coins.object->AddComponent<CoinsRewardedCard>(), {{"_rewardedAnim", reveal}});

  OfferFace bonus =
      BuildOfferCard(scene, corner, "TimeBonusComplect", 3, {0.25f, 0.75f, 0.4f}, "BONUS");
  IconImage("Coin", *bonus.face, Art::Icon::Coin, 130, {-70, 80});
  IconImage("Cards", *bonus.face, Art::Icon::Cards, 130, {70, 80});
  Label("Gold", *bonus.face, {380, 70}, "+" + std::to_string(TimeBonusComplect::GOLD), 56, kGold)
      .GetRectTransform()
      ->SetAnchoredPosition({0, -40});
  // The timer takes the place the price has on the other cards and starts empty; its text is left
  // to the component.
  engine::Text& timer = PillLabel(*bonus.face, "Timer", {300, 100}, "", std::nullopt, pricePlace);
  engine::SetFields(bonus.object->AddComponent<TimeBonusComplect>(),
                    {{"_rewardedAnim", reveal}, {"_timer", timer}});
}

// ---- the chest presentation ----

void CallChest(GameObject& root, void (BonusChest::*step)()) {
  // The controller is shared between chests, so a cue cannot remember one of them. It gets the
  // animated root instead and looks the component up there, which means the chest component must
  // sit on the same object as its animator. If it is absent, the cue does nothing.
  if (auto* chest = root.GetComponent<BonusChest>()) (chest->*step)();
}

void CallPrize(GameObject& root, void (BonusChestRewarded::*step)()) {
  if (auto* prize = root.GetComponent<BonusChestRewarded>()) (prize->*step)();
}

// Cues stand a little before the end of their state: one at the very end may be passed over when
// a long frame takes the state's way out first.
std::shared_ptr<const engine::AnimatorController> ChestController() {
  struct ChestControllers {};
  return Art::Once<ChestControllers>([] {
    using Art::ScaleThrough;
    using Art::Through;
    auto c = std::make_shared<engine::AnimatorController>();
    // OPEN and HIDE each name both a trigger and the state it leads to, so one constant keeps the
    // two in step.
    c->AddTrigger(BonusChest::OPEN);
    c->AddTrigger(BonusChest::HIDE);
    // The chest pops in past its full size and settles at 1, the value Idle starts from, so the
    // change of state shows no jump. The "Chest" path must match the child's name in
    // BuildBonusChest. The prize cue at 0.55 comes once the chest has almost settled.
    c->AddState("Appear", 0.6f)
        .AddTrack(ScaleThrough({{0, 0}, {0.35f, 1.15f}, {0.5f, 0.95f}, {0.6f, 1}}).At("Chest"))
        .AddCue(0.55f, "GivePrize", [](GameObject& root, const engine::AnimationCue&) {
          CallChest(root, &BonusChest::GivePrize);
        });
    c->AddState("Idle", 1.2f, true)
        .AddTrack(ScaleThrough({{0, 1}, {0.6f, 1.04f}, {1.2f, 1}}).At("Chest"));
    // The chest rocks 9 degrees either way, then 6, and is upright again at 0.4, where the prize
    // is given. The remaining 0.1 seconds keep that cue clear of the state's end.
    c->AddState(BonusChest::OPEN, 0.5f)
        .AddTrack(engine::AnimationTrack::EulerAngles(
                      {}, {}, Through({{0, 0}, {0.1f, 9}, {0.2f, -9}, {0.3f, 6}, {0.4f, 0}}))
                      .At("Chest"))
        .AddCue(0.4f, "GivePrize", [](GameObject& root, const engine::AnimationCue&) {
          CallChest(root, &BonusChest::GivePrize);
        });
    // Close is called at 0.33 of 0.35 seconds, when the chest has shrunk to almost nothing, so the
    // shrinking is seen before the presentation closes.
    c->AddState(BonusChest::HIDE, 0.35f)
        .AddTrack(ScaleThrough({{0, 1}, {0.35f, 0}}).At("Chest"))
        .AddCue(0.33f, "Close", [](GameObject& root, const engine::AnimationCue&) {
          CallChest(root, &BonusChest::Close);
        });
    c->AddState("Hidden", 1.0f, true);
    c->AddTransition("Appear", "Idle").AtExitTime(1);
    c->AddTransition(BonusChest::OPEN, "Idle").AtExitTime(1);
    c->AddTransition(BonusChest::HIDE, "Hidden").AtExitTime(1);
    // These two can interrupt any state, so a chest can be opened again from Idle or hidden while
    // it is still appearing. The exit-time transitions above cover only the natural end of each
    // state.
    c->AddAnyStateTransition(BonusChest::OPEN).IfTrigger(BonusChest::OPEN);
    c->AddAnyStateTransition(BonusChest::HIDE).IfTrigger(BonusChest::HIDE);
    return c;
  });
}

std::shared_ptr<const engine::AnimatorController> PrizeController() {
  struct PrizeControllers {};
  return Art::Once<PrizeControllers>([] {
    using Art::ScaleThrough;
    auto c = std::make_shared<engine::AnimatorController>();
    // The cues must keep this order: skipping is allowed from 0.05, the prize is given at 0.7
    // while the card stands at full size, and skipping ends at 1.6, before the card starts to
    // shrink at 1.7. Close follows at 1.95, shortly before the state ends at 2.0.
    c->AddState(BonusChestRewarded::SHOW_STATE, 2.0f)
        .AddTrack(ScaleThrough({{0, 0}, {0.3f, 1.1f}, {0.4f, 1}, {1.7f, 1}, {2.0f, 0}}).At("Card"))
        .AddCue(0.05f, "EnebleSkip",
                [](GameObject& root, const engine::AnimationCue&) {
                  CallPrize(root, &BonusChestRewarded::EnebleSkip);
                })
        .AddCue(0.7f, "GivePrize",
                [](GameObject& root, const engine::AnimationCue&) {
                  CallPrize(root, &BonusChestRewarded::GivePrize);
                })
        .AddCue(1.6f, "DisableSkip",
                [](GameObject& root, const engine::AnimationCue&) {
                  CallPrize(root, &BonusChestRewarded::DisableSkip);
                })
        .AddCue(1.95f, "Close", [](GameObject& root, const engine::AnimationCue&) {
          CallPrize(root, &BonusChestRewarded::Close);
        });
    // A resting state with no tracks or cues. Without it, nothing would follow the show state to
    // keep its cues from being the animator's last stop.
    c->AddState("Given", 1.0f, true);
    c->AddTransition(BonusChestRewarded::SHOW_STATE, "Given").AtExitTime(1);
    return c;
  });
}

BonusChestRewarded& BuildPrize(RectTransform& root) {
  RectTransform& prize = engine::ui::CreateElement("Prize", root, {1080, 1920});
  prize.Stretch();
  // The name and the place directly under the prize matter: the controller scales the child called
  // "Card", and everything drawn on the card shrinks and grows with it.
  RectTransform& card = engine::ui::CreateElement("Card", prize, {640, 760}, {0, 260});
  Panel("Frame", card, {640, 760}, {0.16f, 0.1f, 0.32f, 1}, {1, 0.8f, 0.25f, 1}, 60)
      .SetRaycastTarget(false);

  // The money and monster layouts lie over each other on one card: the coin at y 90 and the
  // picture at y 110 overlap. Their objects are handed to the component separately so that it can
  // choose what to show.
  engine::Image& coin = IconImage("MoneyIcon", card, Art::Icon::Coin, 300, {0, 90});
  engine::Text& count = Label("Count", card, {600, 150}, "", 130, kGold);
  count.GetRectTransform()->SetAnchoredPosition({0, -190});

  engine::Image& picture = engine::ui::CreateImage("CardImage", card, {300, 300});
  picture.SetRaycastTarget(false);
  picture.GetRectTransform()->SetAnchoredPosition({0, 110});
  engine::Text& name = Label("Name", card, {600, 90}, "", 70, kInk);
  name.GetRectTransform()->SetAnchoredPosition({0, 310});

  RectTransform& progress = engine::ui::CreateElement("Progress", card, {480, 64}, {0, -85});
  Panel("Bar", progress, {480, 64}, kPill, kGold, 32).SetRaycastTarget(false);
  engine::Image& fill = engine::ui::CreateImage("Fill", progress, {464, 48}, {0.3f, 0.9f, 0.4f, 1});
  fill.SetRaycastTarget(false);
  // A filled image is cut off at a fraction instead of being resized, so the bar can grow sideways
  // while its 464 by 48 rectangle stays inside the 480 by 64 frame.
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  engine::Text& cardsText = Label("Cards", progress, {440, 60}, "", 46, kInk);
  engine::Image& upgrade =
      Panel("UpgradeIcon", card, {160, 70}, {0.25f, 0.8f, 0.3f, 1}, Color::White(), 35);
  upgrade.SetRaycastTarget(false);
  upgrade.GetRectTransform()->SetAnchoredPosition({185, 230});
  Label("Up", *upgrade.GetRectTransform(), {150, 64}, "UP!", 46, kInk);
  Label("Hint", card, {600, 50}, "Tap to speed up", 34, {0.8f, 0.75f, 1, 1})
      .GetRectTransform()
      ->SetAnchoredPosition({0, -330});

  // Interface time: a level's slow motion or pause does not hold the prizes.
  prize.GetGameObject().AddComponent<engine::Animator>(PrizeController()).SetUseUnscaledTime(true);
  auto& rewarded = prize.GetGameObject().AddComponent<BonusChestRewarded>();
  std::vector<engine::SpritePtr> cards;
  // One picture per monster in catalogue order, so a monster's index finds its card.
  for (const MonsterInfo& info : MonstersDB::Current().monsters())
    cards.push_back(MonsterCardPicture(info.name));
  engine::SetFields(rewarded,
                    {{"_animator", *prize.GetGameObject().GetComponent<engine::Animator>()},
                     {"_moneyIcon", coin.GetGameObject()},
                     {"_monsterImageCard", picture},
                     {"_nameCard", name},
                     {"_progress", progress.GetGameObject()},
                     {"_monsterCardsProgress", fill},
                     {"_monsterCardsProgressText", cardsText},
                     {"_monsterUpgradeIcon", upgrade.GetGameObject()},
                     {"_countText", count},
                     {"_cards", cards}});
  // Hidden only after the animator and all fields are in place, so the prize is complete when it
  // is first switched on.
  prize.GetGameObject().SetActive(false);
  return rewarded;
}

// ---- the laboratory's buttons ----

engine::Button& ButtonOf(const engine::Handle<RectTransform>& rect) {
  // Neither the handle nor the component is tested, so this may be used only for a live interface
  // element that carries a button.
  return *rect->GetGameObject().GetComponent<engine::Button>();
}

engine::Animator& ShopMarker(RectTransform& shopButton) {
  engine::Image& marker =
      Panel("ShopMarker", shopButton, {64, 64}, {0.95f, 0.2f, 0.2f, 1}, Color::White(), 32);
  marker.SetRaycastTarget(false);
  marker.GetRectTransform()->SetAnchoredPosition({80, 72});
  Label("Mark", *marker.GetRectTransform(), {60, 60}, "!", 46, kInk);
  // The marker starts at scale 0 and is therefore invisible until its animator enlarges it; the
  // "!" is its child and scales along.
  marker.GetTransform().SetLocalScale(Vector3(0));
  return marker.GetGameObject().AddComponent<engine::Animator>(MarkerController());
}

}  // namespace

// Returns the root switched off, fully wired, so the caller decides when the presentation starts.
// The parent may be null, in which case the canvas stays where CreateCanvas put it.
GameObject& BuildBonusChest(engine::Scene& scene, Transform* parent) {
  engine::Canvas& canvas =
      engine::ui::CreateCanvas(scene, "BonusChest", engine::RenderMode::ScreenSpaceOverlay);
  canvas.SetSortingOrder(40);
  GameObject& root = canvas.GetGameObject();
  if (parent) T(root).SetParent(parent, false);
  RectTransform& rect = engine::ui::RectOf(root);

  engine::Image& backdrop =
      engine::ui::CreateImage("Backdrop", rect, {1080, 1920}, {0, 0, 0, 0.72f});
  backdrop.GetRectTransform()->Stretch();
  // The animation tracks look for this child by the name "Chest" under the root. The backdrop is a
  // sibling and so keeps its size while the chest scales.
  RectTransform& chest = engine::ui::CreateElement("Chest", rect, {480, 480}, {0, -420});
  IconImage("Icon", chest, Art::Icon::Chest, 480);

  auto& animator = root.AddComponent<engine::Animator>(ChestController());
  // The chest runs on the same unscaled clock as the prize, so the two stay in step during a pause
  // or slow motion.
  animator.SetUseUnscaledTime(true);
  BonusChestRewarded& prize = BuildPrize(rect);
  auto& presentation = root.AddComponent<BonusChest>();
  engine::SetFields(presentation, {{"_mainAnimator", animator}, {"_rewarded", prize}});
  root.SetActive(false);
  return root;
}

// Needs a finished room and interface: the camera, the shop, close and bonus chest buttons are
// dereferenced without checks, and both the shop and the chest buttons must carry a button
// component.
void BuildShop(engine::Scene& scene, const LabWorld& world, const Interface& ui,
               const std::vector<IngradientRecord>& records, const ShopLinks& links) {
  // If there are no resources, the content stays empty: the shelf gets no flasks and no ingredient
  // is featured, but the offers, buttons and chest are still built.
  ShopContent content;
  if (engine::Resources* resources = scene.GetWorld().Get<engine::Resources>())
    content = ShopData::Load(*resources, records);
  else
    engine::Log::Error("Shop: no resources to read the shop from");

  std::vector<engine::SpritePtr> cards;
  for (const MonsterInfo& info : MonstersDB::Current().monsters())
    cards.push_back(MonsterCardPicture(info.name));

  // The corner.
  GameObject& corner = scene.CreateObject("ShopCorner");
  PlaceCorner(T(corner));
  BuildShelf(T(corner));
  // One hint for the shelf, over the floor under the counter.
  auto* hud = ui.shopButton->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>();
  UI::IngradientsTip& tip = BuildIngradientsTip(*hud, {860, 240}, {0, -560});
  std::vector<engine::Handle<ShopIngradient>> flasks;
  engine::Handle<Ingradient> featured;
  for (std::size_t slot = 0; slot < content.shelf.size(); ++slot) {
    const std::string& id = content.shelf[slot];
    engine::Handle<Ingradient> ingradient;
    for (const auto& candidate : world.ingradients)
      if (candidate && candidate->ID() == id) ingradient = candidate;
    const IngradientRecord* record = nullptr;
    for (const IngradientRecord& r : records)
      if (r.id == id) record = &r;
    // A flask needs both the live ingredient and its record, so an id lacking either is passed
    // over. The slot number comes from the shelf list and not from the flasks built, so the place
    // stays empty: if the third id is unknown, the fourth still stands in slot 3.
    if (!ingradient || !record) continue;
    ShopIngradient& flask = BuildFlask(scene, T(corner), *record, ingradient, slot);
    engine::SetFields(flask, {{"_ingradientsTip", tip}});
    flasks.emplace_back(&flask);
    // Set only once the flask has been built, so a featured id that was skipped leaves the handle
    // empty.
    if (id == content.featured) featured = ingradient;
  }
  BuildOffers(scene, T(corner), cards, links.cardReveal);
  // The conveyor gets the list after the loop has finished, so it holds every flask that was
  // built, in shelf order and without gaps.
  engine::SetFields(links.conveyor, {{"_shopIngradients", flasks}});

  // The shop and back buttons.
  GameObject& camera = world.camera->GetGameObject();
  // The open and back buttons refer to each other, so both are added before either is wired.
  auto& open = ui.shopButton->GetGameObject().AddComponent<OpenIngradientsButton>();
  auto& back = ui.closeShopButton->GetGameObject().AddComponent<CloseIngradientsButton>();
  engine::SetFields(open, {{"_current", ui.shopButton},
                           {"_popup", ShopMarker(*ui.shopButton)},
                           {"_bonusChest", ui.bonusChest},
                           {"_dailyRewardedButton", ui.dailyRewardedButton},
                           {"_collectionsButton", links.collection},
                           {"_backButton", back},
                           {"_newMix", links.newMix},
                           {"_camera", camera},
                           {"_mixer", links.mixer},
                           {"_featured", featured}});
  engine::SetFields(back, {{"_ingradientsTip", tip},
                           {"_current", ui.closeShopButton},
                           {"_shopButton", open},
                           {"_camera", camera},
                           {"_mixer", links.mixer}});
  // The back button's component already exists and is passed in; this adds the one link that has
  // to wait for the shop's close button.
  engine::SetFields(links.backButton, {{"_shop", back}});
  engine::Handle<OpenIngradientsButton> openHandle(&open);
  ButtonOf(ui.shopButton).OnClick.Subscribe([openHandle] {
    if (openHandle) openHandle->Click();
  });
  engine::Handle<CloseIngradientsButton> backHandle(&back);
  ButtonOf(ui.closeShopButton).OnClick.Subscribe([backHandle] {
    if (backHandle) backHandle->Click();
  });

  // The free chest beside the mixer.
  GameObject& chest = BuildBonusChest(scene);
  RectTransform& chestButton = *ui.bonusChest;
  engine::Image& pill = Panel("TimerPanel", chestButton, {160, 56}, kPill, kGold, 28);
  pill.SetRaycastTarget(false);
  pill.GetRectTransform()->SetAnchoredPosition({0, -78});
  engine::Text& timer = Label("Timer", *pill.GetRectTransform(), {150, 56}, "", 40, kInk);
  auto& pulse = chestButton.GetGameObject().AddComponent<engine::Animator>(PulseController());
  // The pulse is off to begin with, so the button stands still until something enables the
  // animator, which the chest button receives as "_pulseAnim".
  pulse.SetEnabled(false);
  auto& bonus = chestButton.GetGameObject().AddComponent<BonusChestButton>();
  // The chest's root is inactive at this point, but its component can still be fetched and linked.
  // The lookup is not tested, so BuildBonusChest must keep that component on the root it returns.
  engine::SetFields(bonus, {{"_pulseAnim", pulse},
                            {"_timer", timer},
                            {"_timerPanel", pill.GetGameObject()},
                            {"_chest", *chest.GetComponent<BonusChest>()},
                            {"_mixer", links.mixer}});
  engine::Handle<BonusChestButton> bonusHandle(&bonus);
  ButtonOf(ui.bonusChest).OnClick.Subscribe([bonusHandle] {
    if (bonusHandle) bonusHandle->Click();
  });
}

}  // namespace Scenes::Lab
