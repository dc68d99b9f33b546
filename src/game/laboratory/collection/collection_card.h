#pragma once
// One monster's card in the collection: locked (a darkened picture and a lock) until the monster
// has been made, then its level and its cards towards the next level, with a marker while an
// upgrade is possible, or "MAX" at the top level. The card redraws itself on every change of the
// catalogue and, tapped, opens the info panel with its monster.
//
// During the upgrade tutorial only the cards whose finger shows (made monsters holding the
// tutorial's card) open; the first one opened puts every finger away (OnNeedDisableFinger).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/render/sprite.h"

class MonsterInfo;

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Labaratory::Collection {

class InfoPanel;

class CollectionCard : public engine::Component {
 public:
  static constexpr const char* MAX_TEXT = "MAX";

  // Scene-set fields, each under its member's name; `_cards` are the card pictures in catalogue
  // order.
  static void Fields(engine::FieldList<CollectionCard>& f);

  // Copied from the collection's template card; a copy starts with no monster and no
  // subscriptions of its own.
  CollectionCard() = default;
  CollectionCard(const CollectionCard&) = default;
  CollectionCard& operator=(const CollectionCard&) = delete;

  void Init(const ::MonsterInfo& info);
  void UpdateState();
  // The card's tap.
  void Open();
  void DisableFinger();

  const ::MonsterInfo* MonsterInfo() const { return _own.info; }
  bool IsFingerShown() const;

  // Every card puts its finger away.
  static inline engine::Event<> OnNeedDisableFinger;
  // For tests: drops every subscriber.
  static void Reset();

  void OnDestroy() override;

 private:
  void StopListening();

  engine::Handle<engine::GameObject> _lockedCard;
  engine::Handle<engine::Image> _lockedMonsterIcon;
  engine::Handle<engine::GameObject> _normalCard;
  engine::Handle<engine::Image> _monsterIcon;
  engine::Handle<engine::Text> _levelText;
  engine::Handle<engine::GameObject> _lockSprite;
  engine::Handle<engine::Animator> _upgradeAnimator;
  engine::Handle<engine::GameObject> _progressObject;
  engine::Handle<engine::Image> _progressFill;
  engine::Handle<engine::Text> _progressText;
  engine::Handle<engine::GameObject> _upgradeIcon;
  engine::Handle<InfoPanel> _infoPanel;
  engine::Handle<engine::GameObject> _finger;
  std::vector<engine::SpritePtr> _cards;

  // What belongs to this card alone and is not copied with it.
  struct Own {
    Own() = default;
    Own(const Own&) {}
    Own& operator=(const Own&) = delete;
    const ::MonsterInfo* info = nullptr;
    engine::EventToken changedToken{};
    engine::EventToken fingerToken{};
    engine::EventToken clickToken{};
  };
  Own _own;

  static inline const engine::StaticReset _staticReset{&Reset};
};

}  // namespace Labaratory::Collection
