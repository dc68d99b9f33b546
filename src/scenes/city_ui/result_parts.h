#pragma once
// The pieces the result panels of the levels are made of, laid out for 1080 x 1920 and read at
// half that: the panel over a dark veil with its card, the card's title, a row of kills, the
// running coin total and a button with its label. The city's win and fail panels and the tower
// defence's screens are built from them.

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Scenes::CityUi {

inline const engine::Color kVeil{0, 0, 0, 0.62f};
inline const engine::Color kGlow{1, 0.8f, 0.2f, 0.45f};
inline const engine::Color kLost{1, 0.42f, 0.36f, 1};
inline const engine::Color kNext{0.45f, 0.35f, 0.95f, 1};

inline constexpr float kCardWidth = 940;
inline constexpr float kRowWidth = 840;

// The panel's object over the whole screen with its veil "Fade", and its card, named "Card" for
// the timeline, built at scale 0 for the timeline to pop in.
struct Shell {
  engine::RectTransform* panel;
  engine::RectTransform* card;
};
Shell BuildShell(const char* name, engine::RectTransform& root, float cardHeight);

engine::Text& Title(engine::RectTransform& card, float y, const char* text, const char* key,
                    const engine::Color& color);

// A line of kills named `name`: a glow behind it (hidden; shown for a full kill), the figure that
// `figure` draws in the row (placed at its left), the kind's name, the number killed and the
// share.
struct KillRow {
  engine::RectTransform* row;
  engine::Text* count;
  engine::Text* percent;
  engine::GameObject* glow;
};
using RowFigure = std::function<engine::RectTransform&(engine::RectTransform& row)>;
KillRow BuildKillRow(engine::RectTransform& card, const char* name, float y, const char* text,
                     const char* key, const engine::Color& color, const RowFigure& figure);

// The running coin total "Money": a big coin and the number beside it.
engine::Text& BuildMoneyRow(engine::RectTransform& card, float y);

// A button with its label.
engine::Button& LabelledButton(const char* name, engine::RectTransform& parent,
                               const engine::Vector2& size, const engine::Vector2& position,
                               const engine::Color& color, const char* text, const char* key);

// The refuse button of an offer, "NoThanks" at `position`: a group, for the offer to hold back
// and fade in, holding a muted button "Button" that reads "No, thanks".
struct NoThanks {
  engine::CanvasGroup* group;
  engine::Button* button;
};
NoThanks BuildNoThanks(engine::RectTransform& parent, const engine::Vector2& position);

}  // namespace Scenes::CityUi
