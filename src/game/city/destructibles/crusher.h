#pragma once
// What a tower-defence attacker carries when it flattens whatever it drives into: a tank. A
// destructible it touches (the attacker tagged "Enemy") shows its crashed version and goes,
// without a prize and without moving the level's progress. The tank derives from it.

#include "engine/core/component.h"

namespace Game::DestroyableObjects {

class Crusher : public engine::Component {};

}  // namespace Game::DestroyableObjects
