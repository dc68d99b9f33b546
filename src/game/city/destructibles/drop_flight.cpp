/*
 * Carries a drop from where it fell to its holder as a chain of tweens. FlyTo waits, Leave
 * re-parents the drop and moves it, and the end of the flight runs the caller's callback, plays
 * the sound and schedules the destruction. _tween is overwritten at each stage, so it holds the
 * current one. PlaceCopy and Missing serve the Place template, which builds the drop beforehand.
 */
#include "game/city/destructibles/drop_flight.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "game/core/audio/audio_controller.h"

namespace Game::DestroyableObjects {

engine::GameObject* DropFlight::PlaceCopy(const char* prefab, const engine::GameObject& at) {
  engine::Resources* resources = at.GetWorld().Get<engine::Resources>();
  if (!resources) {
    engine::Log::Error(engine::Log::Cat("No resources to build \"", prefab, "\" from"));
    return nullptr;
  }
  const engine::Transform& place = at.GetTransform();
  engine::GameObject* made = resources->InstantiatePrefab(prefab, at.GetScene(), place.Parent());
  // Set after creation, in world terms, so the copy stands where `at` stands whatever the shared
  // parent's own pose.
  if (made) made->GetTransform().SetPositionAndRotation(place.Position(), place.Rotation());
  return made;
}

// Destroys the useless copy, so that a wrong prefab leaves nothing standing in the scene.
void DropFlight::Missing(const char* prefab, engine::GameObject& made) {
  engine::Log::Error(engine::Log::Cat("\"", prefab, "\" carries no drop"));
  engine::Destroy(made);
}

void DropFlight::FlyTo(Holder holder, std::function<void()> arrived) {
  _tween = engine::tween::DelayedCall(EFFECT_TIME, [this, holder, arrived = std::move(arrived)] {
             Leave(holder, arrived);
           }).SetTarget(*this);
}

void DropFlight::Leave(Holder holder, std::function<void()> arrived) {
  engine::Transform& self = GetTransform();
  const engine::Vector3 from = self.Position();
  engine::GameObject* parent = holder.parent();
  self.SetParent(parent ? &parent->GetTransform() : nullptr, true);
  // The start is fixed and the end is asked for at each step: at t = 0.5 the drop is halfway
  // between `from` and the holder's position at that moment.
  _tween = engine::tween::Value(
               [this, from, holder](float t) {
                 GetTransform().SetPosition(glm::mix(from, holder.position(), t));
               },
               0, 1, FLIGHT_TIME)
               .SetTarget(*this)
               .OnComplete([this, arrived = std::move(arrived)] {
                 // `arrived` must hold a callable, since calling an empty std::function throws.
                 arrived();
                 PlayArrivalSound();
                 _tween = engine::tween::DelayedCall(LINGER_TIME, [this] {
                            engine::Destroy(GetGameObject());
                          }).SetTarget(*this);
               });
}

void DropFlight::PlayArrivalSound() {
  using Core::Audio::AudioController;
  // With 4 players found a fifth is still made; with 5 this arrival stays silent.
  if (static_cast<int>(AudioController::FindPlayers(ARRIVAL_SOUND).size()) > ARRIVAL_SOUND_LIMIT)
    return;
  if (Core::Audio::AudioPlayer* player = AudioController::CreatePlayer(ARRIVAL_SOUND))
    player->SetCustomVolume(ARRIVAL_VOLUME).Play();
}

}  // namespace Game::DestroyableObjects
