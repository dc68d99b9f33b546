/*
 * Answers questions about a component through its owning object and passes changes of its enabled
 * state on to ObjectModel. Scene and world lookups give null without an owner, while the
 * transform, time and tag calls need one. The two detail functions supply the type numbers and the
 * remembered answers that the header's IsA reads.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/object_model.h"
#include "engine/core/world.h"

namespace engine {

// Counts from 1, so 0 stays free for a component whose type is not yet known.
std::uint32_t detail::NextComponentTypeId() {
  static std::uint32_t last = 0;
  return ++last;
}

// New slots are filled with Unknown: storing type 7 in an empty table makes eight entries, of
// which seven are still unasked.
void detail::RememberMatch(std::vector<TypeMatch>& matches, std::uint32_t typeId, bool isA) {
  if (matches.size() <= typeId) matches.resize(typeId + 1, TypeMatch::Unknown);
  matches[typeId] = isA ? TypeMatch::Yes : TypeMatch::No;
}

// Only the enabled flag is carried over; owner, type number, lifecycle flags and list slots start
// from their defaults.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Scene* Component::GetScene() const { return owner_ ? &owner_->GetScene() : nullptr; }
World* Component::GetWorld() const { return owner_ ? &owner_->GetWorld() : nullptr; }
const Time& Component::GetTime() const { return owner_->GetWorld().GetTime(); }

const std::string& Component::Tag() const { return owner_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ && ObjectModel::IsLive(*owner_);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the owner check, so a component without an object still keeps the setting.
  enabled_ = enabled;
  if (!owner_) return;
  if (enabled)
    ObjectModel::BringAlive(*this);
  else
    ObjectModel::Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    Log::Error(Log::Cat("Routine couldn't be started because the component on \"",
                        owner_ ? owner_->Name() : std::string("?"), "\" is inactive"));
    return {};
  }
  // Id() marks the routine as this component's, and StopAllRoutines passes the same id.
  return GetWorld()->Routines().Start(std::move(routine), Id());
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (World* w = GetWorld()) w->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (World* w = GetWorld()) w->Routines().StopAll(Id());
}

}  // namespace engine
