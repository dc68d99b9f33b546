/*
 * Registers three drop prefabs, each a builder that makes a new object under the given parent. A
 * builder assembles a model from flat-coloured primitives, hangs particle effects on child objects
 * and hands those effects to the drop component by field name. The two coin drops share one
 * builder and differ in name and scale, while the chest has its own and takes the glitter alone.
 */
#include "scenes/city/drop_prefabs.h"

#include "engine/core/fields.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "game/city/destructibles/chest_drop.h"
#include "game/city/destructibles/money_drop.h"
#include "scenes/art/effects.h"
#include "scenes/city/city_art.h"

namespace Scenes::City {

using engine::Color;
using engine::GameObject;
using Game::DestroyableObjects::ChestDrop;
using Game::DestroyableObjects::MoneyDrop;

namespace {

const Color kGold{1.0f, 0.8f, 0.18f};
const Color kGoldDark{0.85f, 0.58f, 0.1f};
const Color kChestWood{0.55f, 0.32f, 0.14f};

// The glitter the drop falls with, and the coins it throws up (their number set by the drop).
engine::ParticleSystem& Glitter(GameObject& drop, float scale) {
  GameObject& effect = drop.GetScene().CreateObject("DropEffect", &drop.GetTransform());
  return Art::Burst(effect, {{1, 0.95f, 0.5f, 1}, {1, 0.8f, 0.2f, 0}}, 0.3f * scale, 14,
                    0.12f * scale, 1.6f, 0.7f);
}

engine::ParticleSystem& Coins(GameObject& drop, float scale) {
  GameObject& effect = drop.GetScene().CreateObject("Coins", &drop.GetTransform());
  return Art::Burst(effect, {kGold, {1, 0.85f, 0.3f, 0}, engine::BillboardShape::SoftDisc, false},
                    0.15f * scale, 1, 0.16f * scale, 2.4f, 0.9f, 1.0f);
}

GameObject& BuildMoneyDrop(engine::Scene& scene, engine::Transform* parent, const char* name,
                           float scale) {
  GameObject& drop = scene.CreateObject(name, parent);
  Part(drop.GetTransform(), "Coin", Shape::Cylinder, Flat(kGold), {0, 0.5f * scale, 0},
       {0.32f * scale, 0.06f * scale, 0.32f * scale}, {90, 0, 0});
  // The rim is wider than the coin but thinner, so it shows as a dark ring round a raised gold
  // face. At scale 1 the coin spans z -0.03 to 0.03 and the rim -0.015 to 0.025, which leaves the
  // coin proud on both sides.
  Part(drop.GetTransform(), "Rim", Shape::Cylinder, Flat(kGoldDark), {0, 0.5f * scale, 0.005f},
       {0.36f * scale, 0.04f * scale, 0.36f * scale}, {90, 0, 0});
  // The field names must match those MoneyDrop lists, since the effects are connected by string.
  engine::SetFields(drop.AddComponent<MoneyDrop>(),
                    {{"_moneyDropParticle", Glitter(drop, scale)},
                     {"_moneyDropSubParticle", Coins(drop, scale)}});
  return drop;
}

GameObject& BuildChestDrop(engine::Scene& scene, engine::Transform* parent) {
  GameObject& drop = scene.CreateObject(ChestDrop::PREFAB, parent);
  engine::Transform& t = drop.GetTransform();
  Part(t, "Box", Shape::Box, Flat(kChestWood), {0, 0.35f, 0}, {0.5f, 0.3f, 0.34f});
  Part(t, "Lid", Shape::Box, Flat(kChestWood), {0, 0.55f, 0}, {0.52f, 0.12f, 0.36f});
  Part(t, "Band", Shape::Box, Flat(kGold), {0, 0.42f, 0}, {0.54f, 0.06f, 0.38f});
  // The band's front face is at z -0.19, so a lock 0.04 deep centred there stands 0.02 out of it.
  Part(t, "Lock", Shape::Box, Flat(kGold), {0, 0.45f, -0.19f}, {0.08f, 0.1f, 0.04f});
  engine::SetFields(drop.AddComponent<ChestDrop>(), {{"_chestDropParticle", Glitter(drop, 1.4f)}});
  return drop;
}

}  // namespace

void RegisterDropPrefabs(engine::Resources& resources) {
  resources.RegisterPrefab(MoneyDrop::PREFAB,
                           [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
                             return BuildMoneyDrop(scene, parent, MoneyDrop::PREFAB, 1);
                           });
  // The lambda fixes the name and the 0.7 scale, because a registered builder receives only the
  // scene and the parent.
  resources.RegisterPrefab(MoneyDrop::STICKMEN_PREFAB,
                           [](engine::Scene& scene, engine::Transform* parent) -> GameObject& {
                             return BuildMoneyDrop(scene, parent, MoneyDrop::STICKMEN_PREFAB, 0.7f);
                           });
  resources.RegisterPrefab(ChestDrop::PREFAB, BuildChestDrop);
}

}  // namespace Scenes::City
