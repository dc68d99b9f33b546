/*
 * Builds the win screen's timeline as one animator state, "Count", that scales the card's parts
 * and calls the screen's steps at fixed times. Times are seconds from the start of the state, and
 * the tracks and cues share the same constants, so picture and payment move together. The finished
 * controller is cached and shared, hence const.
 */
#include "scenes/td_ui/td_ui_animations.h"

#include <string>
#include <utility>

#include "game/tower_defence/screens/win_screen.h"
#include "scenes/art/keyed_curves.h"
#include "scenes/art/world_cache.h"
#include "scenes/city_ui/city_ui_animations.h"

namespace Scenes::TdUi {

using Art::ScaleThrough;
using engine::AnimatorController;
using TD::GameUI::WinScreen;

namespace {

// An empty tag whose type alone tells this cache entry from others.
struct WinScreenControllers {};

// Each counter pays its coins after its delay; the next step waits until they are seen.
constexpr float MONEY_AT = 0.45f, FIRST_AT = 0.9f, SECOND_AT = 2.1f, THIRD_AT = 3.3f;
// The count must outlast the offer's cue: 5.3 lies just inside 5.4.
constexpr float CARD_AT = 4.7f, OFFER_AT = 5.3f, COUNT_LENGTH = 5.4f;

// A row's coin, popped in as its bonus reaches the coin label and kept.
engine::AnimationTrack CoinPop(const char* row, float at) {
  // Keys are time and scale: zero until at, 1.35 after 0.15 s, then 1 from 0.3 s on.
  return ScaleThrough({{0, 0}, {at, 0}, {at + 0.15f, 1.35f}, {at + 0.3f, 1}})
      .At(std::string("Card/") + row + "/CoinEffect");
}

}  // namespace

std::shared_ptr<const AnimatorController> WinScreenController() {
  return Art::Once<WinScreenControllers>([] {
    auto c = std::make_shared<AnimatorController>();
    // Each glow comes 0.2 s before the next step, at 1.9, 3.1 and 4.5.
    const std::pair<float, void (WinScreen::*)()> steps[] = {
        {MONEY_AT, &WinScreen::StartMoneyProgress},
        {FIRST_AT, &WinScreen::StartFirstCounter},
        {SECOND_AT - 0.2f, &WinScreen::EnableFirstGlow},
        {SECOND_AT, &WinScreen::StartSecondCounter},
        {THIRD_AT - 0.2f, &WinScreen::EnableSecondGlow},
        {THIRD_AT, &WinScreen::StartThirdCounter},
        {CARD_AT - 0.2f, &WinScreen::EnableThirdGlow},
        {CARD_AT, &WinScreen::GiveCard},
        {OFFER_AT, &WinScreen::ShowRewardedButton}};
    engine::AnimatorState& count = c->AddState("Count", COUNT_LENGTH);
    count.AddTrack(CityUi::CardPop().At("Card"))
        .AddTrack(CityUi::Held(0).At("Card/NextButton"))
        .AddTrack(CoinPop("Swat", FIRST_AT + WinScreen::FIRST_COINS_DELAY))
        .AddTrack(CoinPop("Tanks", SECOND_AT + WinScreen::SECOND_COINS_DELAY))
        .AddTrack(CoinPop("Cars", THIRD_AT + WinScreen::THIRD_COINS_DELAY))
        .AddTrack(ScaleThrough({{0, 0}, {CARD_AT, 0}, {CARD_AT + 0.2f, 1.2f}, {CARD_AT + 0.4f, 1}})
                      .At("Card/Monster"));
    for (auto [time, step] : steps) count.AddCue(time, "Step", CityUi::Step(step));
    // Takes the state by name, so this string must match AddState's.
    CityUi::AddDoubledCoinsEnd(*c, "Count");
    return c;
  });
}

}  // namespace Scenes::TdUi
