/*
 * Turns contacts into at most one knock-down or burn per object. A collision or a fire trigger
 * first passes the shared guards (already destroyed, game frozen, kind of damage not enabled),
 * then GivePrize settles progress and money, and ReplaceWith swaps in the ruined version and
 * destroys the object. A crushing enemy skips GivePrize. _isDestroyed ties the paths together:
 * once it is set, both contact handlers return at once.
 */
#include "game/city/destructibles/destroyable_object.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/resources/resources.h"
#include "game/city/destructibles/crusher.h"
#include "game/city/destructibles/money_drop.h"
#include "game/city/level/level_manager.h"
#include "game/city/player/base_character.h"
#include "game/tower_defence/td_level_state.h"
#include "game/ui/progress_bar.h"

namespace Game::DestroyableObjects {

namespace {

// The monster a contact came from: the body's object carries it; a part of the monster without
// a body of its own finds it above itself.
const Game::Player::BaseCharacter* MonsterOf(const engine::Collision& collision) {
  if (collision.bodyObject)
    if (auto* monster = collision.bodyObject->GetComponent<Game::Player::BaseCharacter>())
      return monster;
  return collision.object ? collision.object->GetComponentInParent<Game::Player::BaseCharacter>()
                          : nullptr;
}

}  // namespace

bool DestroyableObject::IsFrozen() {
  return LevelManager::IsPaused() || TD::LevelState::IsPaused() || TD::LevelState::IsFinished();
}

void DestroyableObject::Start() {
  UI::ProgressBar::AddElement(GetGameObject(), _isPercentElement);
  UI::ProgressBar::AddCounterElement(UI::ProgressBar::BUILDINGS);
}

void DestroyableObject::OnCollisionEnter(const engine::Collision& collision) {
  if (_isDestroyed || IsFrozen() || !_isCrashableObject) return;
  const engine::GameObject* body = collision.bodyObject;
  // Tested before the monster, and without a size check. Returning here keeps a crushed object out
  // of GivePrize.
  if (body && body->CompareTag(ENEMY_TAG) && body->GetComponent<Crusher>()) {
    ReplaceWith(_crashedObject.Get());
    return;
  }
  const Game::Player::BaseCharacter* monster = MonsterOf(collision);
  if (!monster) return;
  const float size = monster->Size();
  const bool byBody = body && body->CompareTag(PLAYER_TAG) && size >= _sizeForCrash;
  // With _sizeForCrash 3, a monster of size 2 succeeds by attack, as 2 x 1.5 = 3, while its body
  // alone would need size 3.
  const bool byAttack = collision.collider &&
                        collision.collider->CompareTag(PLAYER_ATTACK_COLLIDER_TAG) &&
                        _sizeForCrash <= size * ATTACK_SIZE_FACTOR;
  if (!byBody && !byAttack) return;
  // Set first: the crashed version and the prize must not see the object still standing.
  _isDestroyed = true;
  GivePrize();
  ReplaceWith(_crashedObject.Get());
}

void DestroyableObject::OnTriggerEnter(engine::Collider& other) {
  if (_isDestroyed || IsFrozen() || !_isBurningObject || !other.CompareTag(FIRE_TAG)) return;
  _isDestroyed = true;
  GivePrize();
  ReplaceWith(_burnedObject.Get());
}

void DestroyableObject::ReplaceWith(engine::GameObject* version) {
  // Set here too, because the crusher path arrives without having set it.
  _isDestroyed = true;
  engine::GameObject& self = GetGameObject();
  if (version) {
    version->GetTransform().SetParent(self.GetTransform().Parent(), true);
    version->SetActive(true);
  } else {
    engine::Log::Error(
        engine::Log::Cat("DestroyableObject \"", self.Name(), "\" has no version to leave behind"));
  }
  engine::Destroy(self);
}

void DestroyableObject::GivePrize() {
  engine::GameObject& self = GetGameObject();
  // The object and flag must match those given in Start, where this element was added.
  UI::ProgressBar::CompleteElement(self, _isPercentElement);
  UI::ProgressBar::CompleteCounterElement(UI::ProgressBar::BUILDINGS);

  // A rate of 25 pays on a draw of 24.9 but not on 25. A failed draw still places a drop, started
  // with a count of 0.
  const int count = engine::Random::Range(0.0f, 100.0f) < _moneyDropRate ? _moneyPrize : 0;
  if (MoneyDrop* drop = MoneyDrop::Place(MONEY_DROP_PREFAB, self)) drop->Init(count);
}

}  // namespace Game::DestroyableObjects
