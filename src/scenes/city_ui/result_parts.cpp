/*
 * Small builders that the result screens are put together from. Each creates its objects under the
 * parent it is given, sets their starting look and returns references or pointers to the parts a
 * caller has to fill, animate or wire. No click is subscribed here and no panel component added;
 * that is left to the caller. BuildShell comes first, since its card is the parent for the title
 * and the rows.
 */
#include "scenes/city_ui/result_parts.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "scenes/art/icons.h"
#include "scenes/city_ui/city_palette.h"
#include "scenes/prefabs/ui_parts.h"

namespace Scenes::CityUi {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using namespace UiParts;

// The panel is returned active, so a caller that wants it hidden switches it off once it is wired.
// The card is invisible until something scales it up.
Shell BuildShell(const char* name, RectTransform& root, float cardHeight) {
  RectTransform& panel = engine::ui::CreateElement(name, root, {0, 0});
  panel.Stretch();
  Image& veil = engine::ui::CreateImage("Fade", panel, {0, 0}, kVeil);
  veil.GetRectTransform()->Stretch();
  veil.SetRaycastTarget(true);  // the finished level waits behind it
  Image& card = Panel("Card", panel, {kCardWidth, cardHeight}, kCard, kGold, 70);
  // Taps on the card fall through to the veil, which stops them.
  card.SetRaycastTarget(false);
  card.GetTransform().SetLocalScale(engine::Vector3(0));
  return {&panel, card.GetRectTransform()};
}

Text& Title(RectTransform& card, float y, const char* text, const char* key, const Color& color) {
  Text& title = Label("Title", card, {880, 130}, text, 92, color, key);
  title.GetRectTransform()->SetAnchoredPosition({0, y});
  return title;
}

KillRow BuildKillRow(RectTransform& card, const char* name, float y, const char* text,
                     const char* key, const Color& color, const RowFigure& figure) {
  RectTransform& row = engine::ui::CreateElement(name, card, {kRowWidth, 120}, {0, y});
  // Built before "Back" so that it lies behind it; being 24 larger each way, it shows as a border
  // 12 wide.
  Image& glow = Panel("Glow", row, {kRowWidth + 24, 144}, kGlow, kGold, 60);
  glow.SetRaycastTarget(false);
  glow.GetGameObject().SetActive(false);
  Panel("Back", row, {kRowWidth, 120}, kRow, kPanelEdge, 50).SetRaycastTarget(false);
  // The callback returns the figure's transform so that the row can place it, 60 in from the left
  // edge whatever was drawn.
  figure(row).SetAnchoredPosition({-360, 0});
  Text& kind = Label("Name", row, {360, 90}, text, 50, color, key);
  kind.SetAlignment(engine::TextAnchor::MiddleLeft);
  kind.GetRectTransform()->SetAnchoredPosition({-120, 0});
  Text& count = Label("Count", row, {150, 90}, "0", 60, kText);
  // Right-aligned, as is the share, so the right ends stay at 200 and 410 while the digits grow to
  // the left.
  count.SetAlignment(engine::TextAnchor::MiddleRight);
  count.GetRectTransform()->SetAnchoredPosition({125, 0});
  Text& percent = Label("Percent", row, {170, 90}, "0%", 60, kGold);
  percent.SetAlignment(engine::TextAnchor::MiddleRight);
  percent.GetRectTransform()->SetAnchoredPosition({325, 0});
  // In the order of KillRow's fields. Count and percent have the same type, so exchanging them
  // would compile unnoticed.
  return {&row, &count, &percent, &glow.GetGameObject()};
}

Text& BuildMoneyRow(RectTransform& card, float y) {
  RectTransform& row = engine::ui::CreateElement("Money", card, {kRowWidth, 150}, {0, y});
  IconImage("Coin", row, Art::Icon::Coin, 130, {-130, 0});
  Text& money = Label("Value", row, {360, 140}, "0", 110, kGold);
  // The number grows away from the coin, which keeps its place as the total counts up.
  money.SetAlignment(engine::TextAnchor::MiddleLeft);
  money.GetRectTransform()->SetAnchoredPosition({130, 0});
  return money;
}

engine::Button& LabelledButton(const char* name, RectTransform& parent, const Vector2& size,
                               const Vector2& position, const Color& color, const char* text,
                               const char* key) {
  engine::Button& button = FaceButton(name, parent, size, color, 70);
  RectTransform& rect = engine::ui::RectOf(button.GetGameObject());
  rect.SetAnchoredPosition(position);
  // The label stays 20 inside the button's ends and 10 inside its top and bottom: 600 x 130 on a
  // button of 640 x 150. A button has to be larger than 40 x 20 to leave it any room.
  Label("Label", rect, size - Vector2(40, 20), text, 66, kText, key);
  return button;
}

NoThanks BuildNoThanks(RectTransform& parent, const Vector2& position) {
  static const Color kRefuse{0.36f, 0.33f, 0.5f, 1};
  RectTransform& noThanks = engine::ui::CreateElement("NoThanks", parent, {480, 110}, position);
  // The group sits on the holder above the button, so one alpha fades the face and the label
  // together. It keeps its default state here; the offer that receives it does the hiding.
  auto& group = noThanks.GetGameObject().AddComponent<engine::CanvasGroup>();
  engine::Button& refuse = FaceButton("Button", noThanks, {480, 110}, kRefuse, 55);
  Label("Label", engine::ui::RectOf(refuse.GetGameObject()), {440, 90}, "No, thanks", 52, kText,
        "NO_THANKS");
  return {&group, &refuse};
}

}  // namespace Scenes::CityUi
