#pragma once
// What a tower-defence attacker carries when it flattens whatever it drives into: a tank. A
// destructible it touches (the attacker tagged "Enemy") shows its crashed version and goes,
// without a prize and without moving the level's progress. The tank derives from it beside its
// component base (the engine finds such an interface on a component: GetComponent<Crusher>).

namespace Game::DestroyableObjects {

class Crusher {
 public:
  virtual ~Crusher() = default;
};

}  // namespace Game::DestroyableObjects
