/*
 * Builds the laboratory's screen interface in code and returns handles to the parts that other
 * code moves, fills or listens to. BuildInterface makes one canvas for the HUD and passes its
 * root, with a shared Interface, to four builders in turn; the tutorial and the new-ingredient
 * panel then make canvases of their own with higher sorting orders. The builders write handles and
 * read none back, so within a canvas their order matters for drawing: siblings made later lie over
 * earlier ones. No click handlers are attached here, and the popups start inactive or at scale
 * zero until the holder of the handles brings them in.
 */
#include "scenes/laboratory/lab_interface.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_factory.h"
#include "scenes/art/icons.h"
#include "scenes/art/sprites.h"
#include "scenes/city_ui/location_bar_widget.h"
#include "scenes/laboratory/lab_animations.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::Lab {

using Art::Disc;
using Art::Icon;
using Art::IconSprite;
using Art::RoundedBox;
using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UiParts;

namespace {

// The orders decide which canvas covers which: the tutorial lies over the HUD, and the
// new-ingredient panel over both. A canvas meant to go between two of these needs a number between
// theirs.
constexpr int HUD_ORDER = 0;
constexpr int TUTORIAL_ORDER = 20;
constexpr int PRESENTATION_ORDER = 30;

const Color kPanel{0.09f, 0.07f, 0.2f, 0.88f};
const Color kPanelEdge{0.45f, 0.35f, 0.95f, 1};
const Color kText{1, 1, 1, 1};
// Dark ink for lettering on the light dialogs, the offer card and the ribbon, where the white of
// kText would be hard to read.
const Color kInkText{0.12f, 0.1f, 0.2f, 1};
const Color kMix{0.25f, 0.8f, 0.3f, 1};
const Color kClear{0.92f, 0.25f, 0.3f, 1};
const Color kShop{1.0f, 0.62f, 0.15f, 1};
const Color kCollection{0.6f, 0.35f, 0.95f, 1};
const Color kRound{0.2f, 0.16f, 0.42f, 1};

// Hangs the read-outs from the top edge. Their heights have to fit together: the level panel
// starts 20 down and is 150 high, so it ends at 170; the stars start at 210, are 120 high and end
// at 330.
void BuildReadouts(RectTransform& root, Interface& ui) {
  // Gold, top right.
  engine::Image& coins = Panel("CoinsPanel", root, {290, 110}, kPanel, kPanelEdge, 55);
  RectTransform& coinsRect =
      Place(*coins.GetRectTransform(), kTopRight, {1, 1}, {-30, Interface::COINS_Y});
  IconImage("Coin", coinsRect, Icon::Coin, 90, {-92, 0});
  engine::Text& amount = Label("Amount", coinsRect, {170, 90}, "0", 56, kText);
  amount.SetAlignment(engine::TextAnchor::MiddleRight);
  amount.GetRectTransform()->SetAnchoredPosition({45, 0});
  ui.coinsPanel = &coinsRect;
  ui.coins = &amount;

  // The current location's levels, top middle.
  engine::Image& progress = Panel("LevelProgress", root, {430, 150}, kPanel, kPanelEdge, 40);
  RectTransform& progressRect =
      Place(*progress.GetRectTransform(), kTop, {0.5f, 1}, {0, Interface::PROGRESS_Y});
  // The bar is 400 wide in a panel of 430, which leaves 15 on either side. The handle stored below
  // is to the panel, so moving it carries the bar along.
  CityUi::BuildLocationBar(progressRect, 400);
  ui.progressBar = &progressRect;

  // Tower-defence stars, under the level.
  engine::Image& stars = Panel("TDStars", root, {330, 120}, kPanel, kPanelEdge, 50);
  RectTransform& starsRect =
      Place(*stars.GetRectTransform(), kTop, {0.5f, 1}, {0, Interface::TD_STARS_Y});
  for (int i = 0; i < 3; ++i) {
    // Centres the three stars on the panel and lifts the middle one: i = 0, 1, 2 gives x = -96, 0,
    // 96 and y = -2, 6, -2.
    const Vector2 at{(i - 1) * 96.0f, i == 1 ? 6.0f : -2.0f};
    IconImage("StarSlot" + std::to_string(i), starsRect, Icon::StarEmpty, 88, at);
    engine::Image& on = IconImage("Star" + std::to_string(i), starsRect, Icon::Star, 88, at);
    // The handle is to the filled star, which lies over its empty slot, so switching it off
    // uncovers the slot. Nothing here switches one off: three stars show until the holder of the
    // handles sets them.
    ui.starsOn[static_cast<std::size_t>(i)] = &on.GetGameObject();
  }
  ui.tdStars = &starsRect;
}

// Places the buttons along the left and right edges. The right-hand column is measured from the
// middle of the edge: the chest covers y 215 to 385, the collection 0 to 180 and the daily reward
// -195 to -45. Changing a size or a y here can close the gaps of 35 and 45 between them.
void BuildSideButtons(RectTransform& root, Interface& ui) {
  engine::Button& settings = FaceButton("SettingsButton", root, {140, 140}, kRound, 70);
  Place(engine::ui::RectOf(settings.GetGameObject()), kTopLeft, {0, 1},
        {Interface::SETTINGS_X, Interface::SETTINGS_Y});
  IconImage("Gear", engine::ui::RectOf(settings.GetGameObject()), Icon::Gear, 96);
  // Two handles with nearly the same name: settingButton is the rect, for sliding the button
  // about, and settingsButton is the button itself, for its clicks. The collection button below is
  // stored the same way.
  ui.settingButton = &engine::ui::RectOf(settings.GetGameObject());
  ui.settingsButton = &settings;

  engine::Button& shop = FaceButton("ShopButton", root, {190, 180}, kShop, 50);
  RectTransform& shopRect =
      Place(engine::ui::RectOf(shop.GetGameObject()), kLeft, {0, 0.5f}, {0, Interface::SHOP_Y});
  IconImage("Flask", shopRect, Icon::Flask, 104, {10, 22});
  Label("Label", shopRect, {180, 50}, "Shop", 38, kText, "SHOP")
      .GetRectTransform()
      ->SetAnchoredPosition({10, -58});
  // Just the rect is stored, as for the shop's close button, the chest and the daily reward. Code
  // that needs the button has to fetch it from the rect's game object.
  ui.shopButton = &shopRect;

  engine::Button& back = FaceButton("CloseShopButton", root, {170, 150}, kShop, 50);
  // Starts out of sight: with its right edge as pivot and x at 200, the button, 170 wide, lies
  // from 30 to 200 beyond the screen's edge. A wider button needs a larger hidden x. It shares
  // SHOP_Y with the shop button, so the two sit at one height.
  RectTransform& backRect = Place(engine::ui::RectOf(back.GetGameObject()), kRight, {1, 0.5f},
                                  {Interface::CLOSE_SHOP_HIDDEN_X, Interface::SHOP_Y});
  IconImage("Arrow", backRect, Icon::Back, 96);
  ui.closeShopButton = &backRect;

  engine::Button& chest = FaceButton("BonusChestButton", root, {170, 170}, kRound, 60);
  RectTransform& chestRect = Place(engine::ui::RectOf(chest.GetGameObject()), kRight, kCentre,
                                   {Interface::BONUS_CHEST_X, 300});
  IconImage("Chest", chestRect, Icon::Chest, 124);
  ui.bonusChest = &chestRect;

  engine::Button& collection = FaceButton("CollectionButton", root, {190, 180}, kCollection, 50);
  RectTransform& collectionRect =
      Place(engine::ui::RectOf(collection.GetGameObject()), kRight, {1, 0.5f}, {0, 90});
  IconImage("Cards", collectionRect, Icon::Cards, 110, {-10, 20});
  Label("Label", collectionRect, {180, 50}, "Collection", 32, kText, "COLLECTION")
      .GetRectTransform()
      ->SetAnchoredPosition({-10, -58});
  ui.collectionsButton = &collectionRect;
  ui.collectionButton = &collection;
  // The marker that an upgrade is available, on the button's top corner.
  engine::Image& marker =
      Panel("UpgradeMarker", collectionRect, {64, 64}, {0.95f, 0.2f, 0.2f, 1}, Color::White(), 32);
  // Keeps the marker from catching taps meant for the collection button under it.
  marker.SetRaycastTarget(false);
  // Measured from the button's centre. The button reaches 95 left and 90 up, so a marker of 64
  // centred here overhangs the left edge by 17 and the top by 14.
  marker.GetRectTransform()->SetAnchoredPosition({-80, 72});
  Label("Mark", *marker.GetRectTransform(), {60, 60}, "!", 46, kText);
  auto& markerAnimator = marker.GetGameObject().AddComponent<engine::Animator>(MarkerController());
  // Hidden by scale and not by deactivation, so the object and its animator stay active while the
  // marker can't be seen.
  marker.GetTransform().SetLocalScale(engine::Vector3(0));
  ui.collectionPopup = &markerAnimator;

  engine::Button& daily = FaceButton("DailyRewardButton", root, {150, 150}, kRound, 75);
  RectTransform& dailyRect = Place(engine::ui::RectOf(daily.GetGameObject()), kRight, {1, 0.5f},
                                   {Interface::DAILY_X, -120});
  IconImage("Gift", dailyRect, Icon::Gift, 110);
  ui.dailyRewardedButton = &dailyRect;
}

// Builds the two controls side by side, 170 above the bottom edge. The mix button is 440 wide and
// ends at x 220; the clear button is centred on 340 and starts at 270, which leaves 50 between
// them.
void BuildControls(RectTransform& root, Interface& ui) {
  engine::Button& mix = FaceButton("MixButton", root, {440, 170}, kMix, 80);
  RectTransform& mixRect =
      Place(engine::ui::RectOf(mix.GetGameObject()), kBottom, kCentre, {0, 170});
  Label("Label", mixRect, {400, 130}, "MIX", 96, kText, "MIX");
  auto& mixAnimator = mix.GetGameObject().AddComponent<engine::Animator>(ControlController());
  // Both controls begin at scale zero, so neither shows until something scales it up. Each has an
  // animator of its own and can be brought in separately.
  mixRect.GetTransform().SetLocalScale(engine::Vector3(0));
  ui.mixButton = &mix;
  ui.mixControl = &mixAnimator;

  engine::Button& clear = FaceButton("ClearButton", root, {140, 140}, kClear, 70);
  RectTransform& clearRect =
      Place(engine::ui::RectOf(clear.GetGameObject()), kBottom, kCentre, {340, 170});
  IconImage("Cross", clearRect, Icon::Cross, 90);
  auto& clearAnimator = clear.GetGameObject().AddComponent<engine::Animator>(ControlController());
  clearRect.GetTransform().SetLocalScale(engine::Vector3(0));
  ui.clearButton = &clear;
  ui.clearControl = &clearAnimator;
}

// Adds what comes and goes during play: the offer and the two banners. The offer fits right under
// the shop button, which is centred on y 10 and 180 high and so ends at -80; the offer is centred
// on -230 and 300 high and so begins at -80.
void BuildOffersAndBanner(RectTransform& root, Interface& ui) {
  // The new-mix offer, left under the shop button; its root is scaled by the offer itself, the
  // card inside pulses while it is shown.
  RectTransform& offer =
      Place(engine::ui::CreateElement("NewMix", root, {220, 300}), kLeft, {0, 0.5f}, {24, -230});
  engine::Button& card = FaceButton("Card", offer, {220, 300}, {1, 0.93f, 0.6f, 1}, 30);
  engine::Image& picture = engine::ui::CreateImage("Icon", engine::ui::RectOf(card.GetGameObject()),
                                                   {180, 180}, Color::White());
  picture.SetSprite(IconSprite(Icon::Question));
  // The tint is set apart from the sprite. Code that swaps in another picture through newMixIcon
  // has to think of the colour too, or a coloured sprite is drawn with this dark ink.
  picture.SetColor(kInkText);
  picture.SetRaycastTarget(false);
  picture.GetRectTransform()->SetAnchoredPosition({0, 32});
  Label("Label", engine::ui::RectOf(card.GetGameObject()), {200, 50}, "New mix", 38, kInkText,
        "NEW_MIX")
      .GetRectTransform()
      ->SetAnchoredPosition({0, -102});
  IconImage("Advert", engine::ui::RectOf(card.GetGameObject()), Icon::Play, 70, {80, 125});
  auto& pulse = card.GetGameObject().AddComponent<engine::Animator>(PulseController());
  // The pulse starts switched off, so the card keeps still until the offer is shown and the
  // animator is enabled through newMixPulse.
  pulse.SetEnabled(false);
  ui.newMix = &offer.GetGameObject();
  ui.newMixPulse = &pulse;
  ui.newMixIcon = &picture;
  ui.newMixButton = &card;

  // The monster's name, across the top of the capsule.
  engine::Image& ribbon =
      Panel("MonsterName", root, {780, 170}, {1.0f, 0.8f, 0.25f, 1}, {0.7f, 0.35f, 0.05f, 1}, 60);
  RectTransform& ribbonRect = Place(*ribbon.GetRectTransform(), kTop, kCentre, {0, -250});
  ribbon.SetRaycastTarget(false);
  engine::Text& name = Label("Name", ribbonRect, {740, 140}, "", 96, kInkText);
  auto& banner = ribbon.GetGameObject().AddComponent<engine::Animator>(BannerController());
  // The ribbon starts inactive with an empty name, so the text has to be filled in and the object
  // activated before there is anything to see.
  ribbon.GetGameObject().SetActive(false);
  ui.banner = &banner;
  ui.bannerText = &name;

  // A failed mix, in the banner's place: the interface is away while it shows.
  engine::Image& fail =
      Panel("MixFailed", root, {780, 220}, {0.85f, 0.12f, 0.16f, 1}, {1, 0.85f, 0.3f, 1}, 60);
  // Centred on the same y of -250 as the name ribbon but 220 high against 170, so it would cover
  // the ribbon if both were active.
  RectTransform& failRect = Place(*fail.GetRectTransform(), kTop, kCentre, {0, -250});
  fail.SetRaycastTarget(false);
  Label("Title", failRect, {740, 120}, "MIX FAILED!", 96, kText, "MIX_FAILED")
      .GetRectTransform()
      ->SetAnchoredPosition({0, 30});
  Label("Hint", failRect, {740, 60}, "No monster comes from this pair", 36, {1, 0.88f, 0.8f, 1},
        "MIX_FAILED_HINT")
      .GetRectTransform()
      ->SetAnchoredPosition({0, -62});
  ui.failBanner = &fail.GetGameObject().AddComponent<engine::Animator>(BannerController());
  fail.GetGameObject().SetActive(false);
}

// The tutorial dialogs stay clear of the side buttons (the bonus chest on the right) and, high
// under the read-outs, of what they talk about: the hologram a pair shows beside the capsule, the
// collection button's marker.
const Vector2 kDialogSize{720, 260};
// The dialog's top edge, 10 below the stars, which end at 330. At 260 high the dialog reaches down
// to 600, and on a canvas 1080 wide its 720 leave 180 at each side, just where the bonus chest
// begins.
constexpr float kDialogTop = -340;
const Vector2 kDialogTextSize{660, 230};
constexpr int kDialogFont = 46;

// Builds the tutorial on its own canvas over the HUD. Both dialogs, both fingers and the block
// start inactive; each is switched on separately through its handle.
void BuildTutorial(engine::Scene& scene, engine::Camera& camera, Interface& ui) {
  engine::Canvas& canvas = CameraCanvas(scene, "TutorialCanvas", camera, TUTORIAL_ORDER);
  RectTransform& root = engine::ui::RectOf(canvas.GetGameObject());

  // An almost clear sheet over the whole canvas. It is made first, so dialogs and fingers draw
  // above it, and unlike them it keeps its raycast target, so while active it catches taps meant
  // for the HUD below.
  engine::Image& block = engine::ui::CreateImage("Block", root, {1080, 1920}, {0, 0, 0, 0.01f});
  block.GetRectTransform()->Stretch();
  block.GetGameObject().SetActive(false);
  ui.block = &block.GetGameObject();

  engine::Image& dialog =
      Panel("TutorialDialog", root, kDialogSize, {1, 1, 1, 0.96f}, kPanelEdge, 50);
  Place(*dialog.GetRectTransform(), kTop, {0.5f, 1}, {0, kDialogTop});
  dialog.SetRaycastTarget(false);
  auto& group = dialog.GetGameObject().AddComponent<engine::CanvasGroup>();
  // The panel's own raycast flag doesn't reach its children. The group covers the texts as well,
  // so taps pass through the whole dialog to the buttons behind it.
  group.SetBlocksRaycasts(false);
  engine::Text& first = Label("FirstMixText", *dialog.GetRectTransform(), kDialogTextSize,
                              "Tap the fangs and the fire, then press MIX!", kDialogFont, kInkText,
                              "TUTORIAL_FIRST_MIX");
  first.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  engine::Text& next = Label("NewMixText", *dialog.GetRectTransform(), kDialogTextSize,
                             "A new ingredient! Tap the stone to try it.", kDialogFont, kInkText,
                             "TUTORIAL_NEW_INGREDIENT");
  next.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  // The two texts fill the same rect, so one at a time may be active. The first-mix text is the
  // one left on; showing the other means swapping them.
  next.GetGameObject().SetActive(false);
  dialog.GetGameObject().SetActive(false);
  ui.dialog = &group;
  ui.firstMixText = &first.GetGameObject();
  ui.newMixText = &next.GetGameObject();

  // The finger over the mix control, pointing down at it.
  RectTransform& finger =
      Place(engine::ui::CreateElement("MixFinger", root, {150, 150}), kBottom, kCentre, {150, 330});
  RectTransform& tip = engine::ui::CreateElement("Tip", finger, {150, 150});
  engine::Image& hand = IconImage("Hand", tip, Icon::Hand, 150);
  hand.GetTransform().SetLocalEulerAngles({0, 0, 200});
  // The animator sits on the outer element, which holds the place over the button, while the
  // hand's own turn is kept on the innermost one. The finger's box ends at y 255, exactly where
  // the top of the mix button lies (170 + 85).
  finger.GetGameObject().AddComponent<engine::Animator>(FingerController(30.0f));
  finger.GetGameObject().SetActive(false);
  ui.mixFinger = &finger.GetGameObject();

  // The upgrade guide: its own dialog and a finger pointing right, at the collection button.
  engine::Image& guide =
      Panel("CollectionDialog", root, kDialogSize, {1, 1, 1, 0.96f}, kPanelEdge, 50);
  // Takes the same place as the tutorial dialog, so the two must not be shown together.
  Place(*guide.GetRectTransform(), kTop, {0.5f, 1}, {0, kDialogTop});
  guide.SetRaycastTarget(false);
  auto& guideGroup = guide.GetGameObject().AddComponent<engine::CanvasGroup>();
  guideGroup.SetBlocksRaycasts(false);
  Label("Text", *guide.GetRectTransform(), kDialogTextSize,
        "You have a card! Open the collection to upgrade your monster.", kDialogFont, kInkText,
        "TUTORIAL_UPGRADE")
      .SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
  guide.GetGameObject().SetActive(false);
  ui.collectionDialog = &guideGroup;

  RectTransform& pointer = Place(engine::ui::CreateElement("CollectionFinger", root, {150, 150}),
                                 kRight, kCentre, {-300, 90});
  // Turning the outer element turns the tip and the hand with it, so the hand is built exactly as
  // for the mix control and the same kind of animator serves both.
  pointer.GetTransform().SetLocalEulerAngles({0, 0, -90});
  RectTransform& pointerTip = engine::ui::CreateElement("Tip", pointer, {150, 150});
  IconImage("Hand", pointerTip, Icon::Hand, 150).GetTransform().SetLocalEulerAngles({0, 0, 200});
  pointer.GetGameObject().AddComponent<engine::Animator>(FingerController(30.0f));
  pointer.GetGameObject().SetActive(false);
  ui.collectionFinger = &pointer.GetGameObject();
}

// Builds the new-ingredient panel on the topmost canvas. A single animator on the panel covers the
// backdrop and the window, and the name stays empty until the caller sets it.
void BuildPresentation(engine::Scene& scene, engine::Camera& camera, Interface& ui) {
  engine::Canvas& canvas = CameraCanvas(scene, "NewIngradientCanvas", camera, PRESENTATION_ORDER);
  RectTransform& root = engine::ui::RectOf(canvas.GetGameObject());
  RectTransform& panel = engine::ui::CreateElement("NewIngradientPanel", root, {1080, 1920});
  panel.Stretch();
  // The dark backdrop is itself the close button. It is made before the window so that it lies
  // behind it, and it is stretched so that a tap anywhere outside the window closes too.
  engine::Button& backdrop =
      engine::ui::CreateButton("Backdrop", panel, {1080, 1920}, "", {0, 0, 0, 0.72f});
  engine::ui::RectOf(backdrop.GetGameObject()).Stretch();
  RectTransform& window = engine::ui::CreateElement("Window", panel, {820, 980});
  engine::Image& frame =
      Panel("Frame", window, {820, 980}, {0.16f, 0.1f, 0.32f, 1}, {1, 0.8f, 0.25f, 1}, 70);
  // The frame and the glow give up raycasts so that a tap on the window falls through to the
  // backdrop. A new image in the window needs the same, or it makes a spot that doesn't close the
  // panel.
  frame.SetRaycastTarget(false);
  Label("Title", window, {760, 110}, "New ingredient!", 70, {1, 0.85f, 0.3f, 1}, "NEW_INGREDIENT")
      .GetRectTransform()
      ->SetAnchoredPosition({0, 380});
  engine::Image& glow =
      engine::ui::CreateImage("Glow", window, {560, 560}, {0.55f, 0.4f, 1, 0.35f});
  glow.SetSprite(Disc());
  glow.SetRaycastTarget(false);
  // The glow covers y -260 to 300, between the title, which starts at 325, and the name, which
  // ends at -270.
  glow.GetRectTransform()->SetAnchoredPosition({0, 20});
  engine::Text& name = Label("Name", window, {760, 120}, "", 90, kText);
  name.GetRectTransform()->SetAnchoredPosition({0, -330});
  Label("Hint", window, {760, 60}, "Tap to continue", 36, {0.8f, 0.75f, 1, 1}, "TAP_TO_CONTINUE")
      .GetRectTransform()
      ->SetAnchoredPosition({0, -430});
  auto& animator = panel.GetGameObject().AddComponent<engine::Animator>(PresentationController());
  panel.GetGameObject().SetActive(false);
  ui.presentation = &panel.GetGameObject();
  ui.presentationName = &name;
  ui.presentationAnimator = &animator;
  ui.presentationClose = &backdrop;
}

}  // namespace

engine::Canvas& CameraCanvas(engine::Scene& scene, const std::string& name, engine::Camera& camera,
                             int order) {
  engine::Canvas& canvas =
      engine::ui::CreateCanvas(scene, name, engine::RenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&camera);
  canvas.SetSortingOrder(order);
  // Expand lets the canvas grow past its reference size but never shrink below it, so fixed sizes
  // still fit on other screen shapes and edge-anchored parts move outwards. The scaler is used
  // without a check, so CreateCanvas has to supply one.
  canvas.GetGameObject().GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
      engine::CanvasScaler::ScreenMatchMode::Expand);
  return canvas;
}

// The four HUD builders share one root, so a part added to a later one is drawn over the earlier
// ones. The result is returned by value; a handle that no builder sets stays at its default.
Interface BuildInterface(engine::Scene& scene, engine::Camera& camera) {
  Interface ui;
  engine::Canvas& canvas = CameraCanvas(scene, "LabaratoryCanvas", camera, HUD_ORDER);
  RectTransform& root = engine::ui::RectOf(canvas.GetGameObject());
  BuildReadouts(root, ui);
  BuildSideButtons(root, ui);
  BuildControls(root, ui);
  BuildOffersAndBanner(root, ui);
  BuildTutorial(scene, camera, ui);
  BuildPresentation(scene, camera, ui);
  return ui;
}

}  // namespace Scenes::Lab
