/*
 * Plays the laboratory one tap at a time. Each Tick first runs Report, which logs what changed and
 * remembers the finger, the presented ingredient and the summoned monster. Act then chooses from
 * that memory between closing a panel, following the finger, upgrading a monster and mixing a
 * pair, so Report has to come first. The taps go through TapElement or TapAt, and only one that
 * was really queued starts the pause before the next action. Once a summoned monster's name is
 * recorded, Act is no longer called.
 */
#include "app/autoplay/laboratory_driver.h"

#include <algorithm>
#include <vector>

#include "app/autoplay/progress_log.h"
#include "app/autoplay/taps.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/laboratory/collection/collection_card.h"
#include "game/laboratory/collection/collection_panel.h"
#include "game/laboratory/collection/info_panel.h"
#include "game/laboratory/collection/upgrade_card_animation.h"
#include "game/laboratory/labaratory_cat_scene.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/mixer/mix_anim.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/progress/monsters_db.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"

namespace app::autoplay {

using Labaratory::MainComputer::Ingradient;
using Labaratory::MainComputer::Mixer;

namespace {

constexpr const char* kMixButton = "MixButton";
constexpr const char* kCollectionButton = "CollectionButton";
constexpr const char* kUpgradeButton = "UpgradeButton";
constexpr const char* kCloseButton = "CloseButton";
constexpr const char* kMixFinger = "MixFinger";
constexpr const char* kIngradientFinger = "Finger";  // under each ingredient's home on the belt
constexpr const char* kMonitor = "MonitorText";
constexpr const char* kTutorialDialog = "TutorialDialog";
constexpr const char* kBanner = "MonsterName";
constexpr const char* kBannerText = "Name";
constexpr const char* kPresentation = "NewIngradientPanel";
constexpr const char* kPresentationName = "Window/Name";
constexpr const char* kPresentationClose = "Backdrop";
constexpr const char* kDailyGet = "DailyRewardedCanvas/DailyRewardedPanel/Panel/GetButton";

// Gives an empty string alike for a missing object, a path that leads nowhere and an object
// without a Text, so callers can read empty as "nothing to see".
std::string TextOf(engine::GameObject* object, const char* path = nullptr) {
  if (!object) return {};
  if (path) {
    engine::Transform* child = object->GetTransform().Find(path);
    object = child ? &child->GetGameObject() : nullptr;
  }
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

// Where the camera shows the ingredient's middle; nullopt when it is not on the screen.
std::optional<engine::Vector2> ScreenPointOf(const Ingradient& ingradient) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera || !ingradient.GetGameObject().ActiveInHierarchy()) return std::nullopt;
  engine::Vector3 centre = ingradient.GetTransform().Position();
  // The collider's centre stands in for the pivot, which need not lie in the middle of the
  // ingredient.
  if (auto* box = ingradient.GetComponent<engine::BoxCollider>()) centre = box->GetBounds().center;
  const engine::Vector3 p = camera->WorldToScreenPoint(centre);
  const engine::Rect screen = camera->PixelRect();
  // A depth of zero or less is not in front of the camera, so its x and y are no place to tap,
  // even if they fall inside the screen.
  if (p.z <= 0 || p.x < screen.x || p.y < screen.y || p.x > screen.x + screen.width ||
      p.y > screen.y + screen.height)
    return std::nullopt;
  return engine::Vector2{p.x, p.y};
}

std::vector<Ingradient*> Ingradients(engine::World& world) {
  return world.FindObjectsOfType<Ingradient>();
}

Ingradient* FindIngradient(engine::World& world, const std::string& id) {
  for (Ingradient* i : Ingradients(world))
    if (i->ID() == id) return i;
  return nullptr;
}

}  // namespace

void LaboratoryDriver::Tick(BotContext& bot) {
  if (!visitStarted_) {
    // The belt takes this decision when the laboratory comes alive.
    visitStarted_ = true;
    // Decided once a visit. With upgradeFirst_ set, a null upgradeFor_ means the tutorial's free
    // upgrade and a non-null one the monster to upgrade for gold; GoUpgrade tells the two cases
    // apart by this.
    upgradeFirst_ = ::Tutorial::UpgradeTutorial() && !::Tutorial::NewIngradientMixTutorial();
    // Past the tutorials, a visit that can afford an upgrade makes one before it mixes.
    if (!upgradeFirst_ && !::Tutorial::UpgradeTutorial() &&
        !::Tutorial::NewIngradientMixTutorial()) {
      upgradeFor_ = AffordableUpgrade();
      upgradeFirst_ = upgradeFor_ != nullptr;
    }
  }
  Report(bot);
  if (summoned_.empty()) Act(bot);
}

// What the laboratory shows that a player would notice.
void LaboratoryDriver::Report(BotContext& bot) {
  const std::string monitor = TextOf(bot.world.Find(kMonitor));
  // An empty monitor is not remembered, so a message that blanks and comes back unchanged is
  // logged once.
  if (!monitor.empty() && monitor != monitor_) {
    monitor_ = monitor;
    bot.log.Line("monitor: " + monitor);
  }
  const std::string finger = FingerTarget(bot);
  // Unlike the monitor, an empty finger is stored too: Act must see that it is gone, and the same
  // finger shown again later is logged anew.
  if (finger != finger_) {
    finger_ = finger;
    if (!finger.empty())
      bot.log.Line("tutorial: a finger points at " +
                   (finger == kMixButton ? std::string("MIX") : finger));
  }
  engine::GameObject* panel = bot.world.Find(kPresentation);
  const std::string presented = Shown(panel) ? TextOf(panel, kPresentationName) : "";
  // The time restarts with each change of the name, and Act counts PRESENTATION_LOOK from it: a
  // name first seen at 10.0 s is tapped away from 11.5 s on.
  if (presented != presented_) {
    presented_ = presented;
    presentedAt_ = bot.world.GetTime().UnscaledTime();
    if (!presented.empty()) bot.log.Line("new ingredient: " + presented);
  }
  engine::GameObject* banner = bot.world.Find(kBanner);
  const std::string name = Shown(banner) ? TextOf(banner, kBannerText) : "";
  // Only the first name shown is taken. The next scene is read in the same step, from the mix
  // animation that has preloaded it.
  if (!name.empty() && summoned_.empty()) {
    summoned_ = name;
    auto* anim = bot.world.FindObjectOfType<Labaratory::MixAnim>();
    next_ = anim ? anim->PreloadedScene() : "";
    bot.log.Line("monster summoned: " + name + (next_.empty() ? "" : ", next level " + next_));
  }
}

std::string LaboratoryDriver::FingerTarget(BotContext& bot) const {
  // The finger on MIX is looked for first and wins over one that points at an ingredient.
  if (Shown(bot.world.Find(kMixFinger))) return kMixButton;
  for (Ingradient* i : Ingradients(bot.world)) {
    engine::Transform* home = i->ItemParent();
    engine::Transform* finger = home ? home->Find(kIngradientFinger) : nullptr;
    if (finger && finger->GetGameObject().ActiveInHierarchy()) return i->ID();
  }
  return {};
}

void LaboratoryDriver::Act(BotContext& bot) {
  const double now = bot.world.GetTime().UnscaledTime();
  if (now < nextActionAt_) return;
  bool acted = false;
  auto* mixer = bot.world.FindObjectOfType<Mixer>();
  // The order of the branches is the priority: what covers the laboratory goes first, then the
  // moments in which the bot only waits, then the finger, the upgrade and last a free mix. The two
  // empty branches are needed, as without them the later ones would tap during an animation. With
  // the tutorial dialog up and neither a finger nor an upgrade to follow, nothing is tapped.
  if (!presented_.empty()) {
    if (now - presentedAt_ >= PRESENTATION_LOOK) acted = TapButton(bot, kPresentationClose);
  } else if (Shown(bot.world.Find(kDailyGet))) {
    // The daily gift panel stands over the laboratory until today's gift is taken.
    acted = TapButton(bot, kDailyGet);
  } else if (mixer && mixer->IsAnimating()) {
    // A tap now would only be refused.
  } else if (bot.world.FindObjectOfType<Labaratory::LabaratoryCatScene>()) {
    // The entrance is still playing (the camera flies in, the tutorial is yet to start).
  } else if (!finger_.empty()) {
    acted = FollowFinger(bot);
  } else if (upgradeFirst_) {
    acted = GoUpgrade(bot, now);
  } else if (!Shown(bot.world.Find(kTutorialDialog))) {
    acted = PlayPair(bot);
  }
  // A refused tap leaves the time alone, so the action is tried again on the next frame and not
  // after a pause.
  if (acted) nextActionAt_ = now + ACTION_PAUSE;
}

// The upgrade tutorial: the player is to upgrade a monster in the collection before mixing again.
// The bot opens the collection, opens the card the tutorial's finger points at, upgrades it,
// looks at the upgrade and closes the card and the collection again; one tap an action.
bool LaboratoryDriver::GoUpgrade(BotContext& bot, double now) {
  using namespace Labaratory::Collection;
  // Still to do: the tutorial's free upgrade, or the one bought for gold this visit.
  const bool pending = upgradeFor_ ? upgradeAskedAt_ < 0 : ::Tutorial::UpgradeTutorial();
  // The screens are checked from the innermost outwards (upgrade animation, card, collection,
  // laboratory), and the step is read off the scene at each call, not counted. Closing therefore
  // walks back through the same branches once nothing is pending.
  if (auto* overlay = bot.world.FindObjectOfType<UI::UpgradeCardAnimation>();
      overlay && overlay->IsShowing()) {
    // UPGRADE_LOOK runs from the tap on UPGRADE, not from the moment the animation appears: tapped
    // at 20.0 s, it is closed from 22.0 s on. Without such a tap the animation is left alone.
    if (upgradeAskedAt_ < 0 || now - upgradeAskedAt_ < UPGRADE_LOOK) return false;
    return TapElement(bot, &overlay->GetGameObject(), "the upgraded card");
  }
  if (auto* info = bot.world.FindObjectOfType<InfoPanel>(); info && info->IsOpen()) {
    // The card is closed when the upgrade is done, and also when it shows a monster other than the
    // one to be paid for.
    if (!pending || (upgradeFor_ && info->Monster() != upgradeFor_))
      return TapNamed(bot, info->GetGameObject(), kCloseButton, "close the card");
    if (!TapNamed(bot, info->GetGameObject(), kUpgradeButton, "UPGRADE")) return false;
    // For an upgrade bought with gold this ends the pending state; the tutorial's free one stays
    // pending until the tutorial itself says otherwise. The tap is only queued for the next frame,
    // so the lines below still read the old level and price: a monster at level 2 is logged as
    // going to level 3.
    upgradeAskedAt_ = now;
    if (upgradeFor_)
      bot.log.Line("laboratory: upgrades " + upgradeFor_->name + " to level " +
                   std::to_string(upgradeFor_->CurrentLevel() + 1) + " for " +
                   std::to_string(upgradeFor_->MoneyForUpdate()) + " gold");
    return true;
  }
  auto* collection = bot.world.FindObjectOfType<CollectionPanel>();
  if (collection && collection->IsOpen()) {
    if (!pending) return TapNamed(bot, collection->GetGameObject(), kCloseButton, "close");
    // A gold upgrade finds its card by the monster, the tutorial's by the finger shown on it.
    for (CollectionCard* card : bot.world.FindObjectsOfType<CollectionCard>())
      if (upgradeFor_ ? card->MonsterInfo() == upgradeFor_ : card->IsFingerShown())
        return TapElement(bot, &card->GetGameObject(), "a monster's card");
  } else if (!pending) {
    // Done: the belt answers again.
    upgradeFirst_ = false;
    // Tick chooses an upgrade only at the start of a visit, so from here on Act goes on to mixing
    // pairs.
    upgradeFor_ = nullptr;
    return false;
  } else if (TapButton(bot, kCollectionButton)) {
    if (!sentToCollection_ && !upgradeFor_)
      bot.log.Line("laboratory: the upgrade tutorial sends the player to the collection");
    sentToCollection_ = true;
    return true;
  }
  // Reached when the collection is open without a card to choose, or closed with its button out of
  // reach. UPGRADE_WAIT counts from the first such call, and the reason is set once for Blocked()
  // to report.
  if (stuckSince_ < 0) stuckSince_ = now;
  if (now - stuckSince_ >= UPGRADE_WAIT && blocked_.empty())
    blocked_ = "the laboratory's upgrade tutorial offers nothing the bot can tap";
  return false;
}

// The strict comparison keeps the earlier monster on a tie: of levels 2, 4 and 4 the first 4 wins.
// GoUpgrade compares the result by address with the monster of a card, so it must point at the
// database's own entry, not at a copy.
const ::MonsterInfo* LaboratoryDriver::AffordableUpgrade() {
  const ::MonsterInfo* best = nullptr;
  for (const ::MonsterInfo& info : MonstersDB::Current().monsters()) {
    if (!info.IsOpened() || info.CurrentLevel() >= ::MonsterInfo::MAX_LEVEL ||
        info.CardCount() < info.CardCountForUpdate() || Wallet::Money() < info.MoneyForUpdate())
      continue;
    if (!best || info.CurrentLevel() > best->CurrentLevel()) best = &info;
  }
  return best;
}

// Taps the shown button of that name (or the button under an element of that name) inside the
// panel.
bool LaboratoryDriver::TapNamed(BotContext& bot, const engine::GameObject& panel, const char* name,
                                const std::string& what) {
  for (engine::Button* button : panel.GetComponentsInChildren<engine::Button>()) {
    engine::GameObject& object = button->GetGameObject();
    const engine::Transform* parent = object.GetTransform().Parent();
    // A match that cannot be tapped does not end the search, so a hidden or covered button does
    // not hide a reachable one of the same name.
    if (object.Name() == name || (parent && parent->GetGameObject().Name() == name))
      if (TapElement(bot, &object, what)) return true;
  }
  return false;
}

bool LaboratoryDriver::FollowFinger(BotContext& bot) {
  // finger_ holds either the MIX button's name or an ingredient's ID, as FingerTarget returned it.
  if (finger_ == kMixButton) return TapButton(bot, kMixButton);
  Ingradient* target = FindIngradient(bot.world, finger_);
  return target && TapIngradient(bot, *target);
}

bool LaboratoryDriver::PlayPair(BotContext& bot) {
  auto* mixer = bot.world.FindObjectOfType<Mixer>();
  if (!mixer || mixer->IsAnimating()) return false;
  const auto& recipe = mixer->Recipe();
  const bool left = static_cast<bool>(recipe[0]), right = static_cast<bool>(recipe[1]);
  // With both slots full only MIX is left to press. The pair is forgotten only once that tap is
  // queued, so a refused one is tried again.
  if (left && right) {
    if (!mixer->IsShowedUI() || !TapButton(bot, kMixButton)) return false;
    pair_ = {};
    return true;
  }
  // The pair is kept from frame to frame until it is mixed; choosing again at each call could put
  // halves of two different pairs into the slots.
  if (pair_[0].empty()) ChoosePair(bot);
  if (pair_[0].empty()) return false;
  // The one of the pair that is not in a slot yet.
  for (const std::string& id : pair_) {
    const bool placed = std::any_of(recipe.begin(), recipe.end(),
                                    [&](const auto& slot) { return slot && slot->ID() == id; });
    // At most one ingredient is tapped a call; the other follows after the pause, once the first
    // is found in a slot.
    if (placed) continue;
    Ingradient* ingradient = FindIngradient(bot.world, id);
    return ingradient && TapIngradient(bot, *ingradient);
  }
  return false;
}

// Two ingredients on the screen that make a monster, a new one when there is one.
void LaboratoryDriver::ChoosePair(BotContext& bot) {
  std::vector<std::string> onScreen;
  // An ingredient counts only if it is opened, not selected already and in the camera's view.
  for (Ingradient* i : Ingradients(bot.world))
    if (i->IsOpened() && !i->IsSelected() && ScreenPointOf(*i)) onScreen.push_back(i->ID());
  auto has = [&](const std::string& id) {
    return std::find(onScreen.begin(), onScreen.end(), id) != onScreen.end();
  };
  std::vector<std::array<std::string, 2>> fresh, known;
  for (const MonsterInfo& monster : MonstersDB::Current().monsters()) {
    // The first of the two recipes that fits is taken and the break ends the search, so a monster
    // that can be made both ways is not twice as likely to be drawn. A recipe of one ingredient
    // twice is passed over, since PlayPair tells the two halves apart by ID.
    for (const auto* pair : {&monster.recipeInfo.recipe, &monster.recipeInfo.secondRecipe}) {
      if (pair->size() < 2 || !has((*pair)[0]) || !has((*pair)[1]) || (*pair)[0] == (*pair)[1])
        continue;
      (monster.IsOpened() ? known : fresh).push_back({(*pair)[0], (*pair)[1]});
      break;
    }
  }
  const auto& pool = fresh.empty() ? known : fresh;
  // An empty pool must leave here, as the size() - 1 below would wrap around. The empty pair makes
  // PlayPair choose again at its next call.
  if (pool.empty()) {
    pair_ = {};
    return;
  }
  // Both bounds are included: a pool of three draws 0, 1 or 2.
  pair_ = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random_)];
  bot.log.Line("bot: tries " + pair_[0] + " and " + pair_[1]);
}

bool LaboratoryDriver::TapIngradient(BotContext& bot, Ingradient& ingradient) {
  auto point = ScreenPointOf(ingradient);
  return point && TapAt(bot, *point, ingradient.GetGameObject(), ingradient.ID());
}

bool LaboratoryDriver::TapButton(BotContext& bot, const char* name) {
  // This compares pointers, not text, so "MIX" is logged only when the caller passes kMixButton
  // itself.
  return TapElement(bot, bot.world.Find(name), name == kMixButton ? "MIX" : name);
}

}  // namespace app::autoplay
