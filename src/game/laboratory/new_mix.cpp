/*
 * Picks a monster that is still closed but can be made from the obtained ingredients, and trades
 * it for a rewarded advert. TryShow draws the candidate and scales the card up, Open starts the
 * advert, and OnRewarded opens the monster, loads its pair into the mixer and hides the offer. The
 * state they share is _info, a catalogue position that also indexes _cards, with -1 meaning no
 * offer.
 */
#include "game/laboratory/new_mix.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/services/analytics.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/progress/monsters_db.h"

namespace Labaratory {

using MainComputer::Ingradient;

namespace {

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  for (const std::string& held : ids)
    if (held == id) return true;
  return false;
}

// The size test comes first, so a pair with fewer than two names counts as not obtained and is
// never indexed out of range.
bool PairObtained(const std::vector<std::string>& pair, const std::vector<std::string>& ids) {
  return pair.size() >= 2 && Holds(ids, pair[0]) && Holds(ids, pair[1]);
}

}  // namespace

void NewMix::Fields(engine::FieldList<NewMix>& f) {
  f.Add("_animator", &NewMix::_animator);
  f.Add("_icon", &NewMix::_icon);
  f.Add("_ingradients", &NewMix::_ingradients);
  f.Add("_mixer", &NewMix::_mixer);
  f.Add("_cards", &NewMix::_cards);
}

// The offer starts at scale zero and stays unseen until TryShow makes it grow.
void NewMix::Awake() { GetTransform().SetLocalScale(engine::Vector3(0.0f)); }

void NewMix::TryShow() {
  std::vector<std::string> obtained;
  for (auto& ingradient : _ingradients)
    if (ingradient && ingradient->IsOpened()) obtained.push_back(ingradient->ID());
  const auto& monsters = MonstersDB::Current().monsters();
  // Candidates are stored as catalogue positions rather than monsters, because the same number is
  // later needed for the card picture and the reward.
  std::vector<int> candidates;
  for (std::size_t i = 0; i < monsters.size(); ++i)
    if (!monsters[i].IsOpened() && monsters[i].recipeInfo.Contains(obtained))
      candidates.push_back(static_cast<int>(i));
  if (!Core::Services::RewardedAdService::IsRewardedReady() || candidates.empty()) return;

  // The upper bound is exclusive: with three candidates the draw is 0, 1 or 2. The list is known
  // not to be empty here.
  _info = candidates[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(candidates.size())))];
  if (engine::Image* icon = _icon.Get())
    if (static_cast<std::size_t>(_info) < _cards.size())
      icon->SetSprite(_cards[static_cast<std::size_t>(_info)]);
  // A shrink left running by Hide would otherwise work against this growth on the same transform.
  engine::tween::Kill(GetTransform());
  engine::tween::Scale(GetTransform(), 1.0f, SCALE_TIME)
      .OnComplete(engine::Bound(*this, [](NewMix& offer) {
        // The animator is switched on only once the growth has ended, and Hide switches it off
        // before shrinking, so it does not run alongside either tween.
        if (offer._animator) offer._animator->SetEnabled(true);
      }));
}

void NewMix::Hide() {
  _info = -1;
  if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
  engine::tween::Kill(GetTransform());
  engine::tween::Scale(GetTransform(), 0.0f, SCALE_TIME);
}

void NewMix::Open() {
  if (_info < 0) return;
  // The position is bound at the tap, so the reward goes to the monster offered then, even if
  // _info changes while the advert runs.
  Core::Services::RewardedAdService::ShowRewarded(engine::Bound(*this, &NewMix::OnRewarded, _info));
}

void NewMix::OnRewarded(int index) {
  const auto& monsters = MonstersDB::Current().monsters();
  if (index < 0 || index >= static_cast<int>(monsters.size())) return;
  Core::Services::Analytics::AdvertEvent(PLACEMENT);
  const MonsterInfo& info = monsters[static_cast<std::size_t>(index)];
  info.Open();

  // The first pair when the player has both of its ingredients, else the second.
  std::vector<std::string> obtained;
  for (auto& ingradient : _ingradients)
    if (ingradient && ingradient->IsOpened()) obtained.push_back(ingradient->ID());
  // The second pair is the fallback and is not checked here. If it has fewer than two names, the
  // loop below selects nothing.
  const std::vector<std::string>& pair = PairObtained(info.recipeInfo.recipe, obtained)
                                             ? info.recipeInfo.recipe
                                             : info.recipeInfo.secondRecipe;
  Ingradient* first = nullptr;
  Ingradient* second = nullptr;
  for (auto& ingradient : _ingradients) {
    if (!ingradient || pair.size() < 2) continue;
    // One object can fill only one slot. For a pair that names the same ID twice, the first match
    // becomes first and the next matching object becomes second.
    if (!first && ingradient->ID() == pair[0])
      first = ingradient.Get();
    else if (!second && ingradient->ID() == pair[1])
      second = ingradient.Get();
  }
  // The mixer is touched only when both ingredients were found; a half-found pair leaves it as it
  // was.
  if (MainComputer::Mixer* mixer = _mixer.Get(); mixer && first && second)
    mixer->SelectTwoIngradients(*first, *second);
  Hide();
}

}  // namespace Labaratory
