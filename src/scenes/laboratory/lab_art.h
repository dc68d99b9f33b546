#pragma once
// The laboratory's building blocks: flat-coloured materials, shared unit meshes, model parts made
// of primitives, particle effects and the interface's drawn sprites.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/mesh.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace Scenes::Lab {

// ---- materials ----
// Lit and opaque, one shared material per colour.
engine::MaterialPtr Flat(const engine::Color& color);
// Lit, glowing with its own colour on top of the light.
engine::MaterialPtr Glowing(const engine::Color& color, float glow = 0.6f);
// See-through (glass, holograms): alpha-blended, drawn after the opaque geometry.
engine::MaterialPtr SeeThrough(const engine::Color& color, bool lit = true);
// Light itself: unlit and added onto what is behind it.
engine::MaterialPtr Light(const engine::Color& color);

// How a model's parts get their materials: real colours, or one look for every part (holograms).
struct Painter {
  engine::MaterialPtr (*paint)(const engine::Color&) = &Flat;
  engine::MaterialPtr operator()(const engine::Color& c) const { return paint(c); }
};
Painter RealPaint();
Painter HologramPaint();

// ---- meshes (unit sized, scaled by the part's transform) ----
enum class Shape { Box, Sphere, Cylinder, Capsule, Cone, Quad, Plane };
engine::MeshPtr UnitMesh(Shape shape);

// A child object drawing one primitive. Scale is the primitive's size: a unit box becomes a box
// of that size, a sphere a sphere of that diameter, a cylinder or cone one of that diameter
// (x, z) and height (y), a capsule one of that diameter and half that height.
engine::GameObject& Part(engine::Transform& parent, const std::string& name, Shape shape,
                         const engine::MaterialPtr& material, const engine::Vector3& position,
                         const engine::Vector3& scale, const engine::Vector3& euler = {0, 0, 0});
// An empty child at a pose.
engine::GameObject& Anchor(engine::Transform& parent, const std::string& name,
                           const engine::Vector3& position = {0, 0, 0},
                           const engine::Vector3& euler = {0, 0, 0},
                           const engine::Vector3& scale = {1, 1, 1});

// ---- particle effects ----
struct EffectLook {
  engine::Color from = engine::Color::White();
  engine::Color to{1, 1, 1, 0};
  engine::BillboardShape shape = engine::BillboardShape::SoftDisc;
  bool additive = true;
};
// A looping glow: `rate` particles a second rising out of a sphere of `radius`.
engine::ParticleSystem& Aura(engine::GameObject& object, const EffectLook& look, float radius,
                             float rate, float size, float speed, float lifetime);
// A one-shot burst of `count` particles thrown out of a sphere; not played until asked.
engine::ParticleSystem& Burst(engine::GameObject& object, const EffectLook& look, float radius,
                              int count, float size, float speed, float lifetime,
                              float gravity = 0.0f);
// Crackling sparks that jump round a point (the slots' lightning).
engine::ParticleSystem& Sparks(engine::GameObject& object, const engine::Color& color,
                               float radius);

// ---- interface sprites (white shapes tinted by the image colour unless they carry colours) ----
engine::SpritePtr RoundedBox(int width, int height, int radius);
engine::SpritePtr Disc();
enum class Icon {
  Gear,
  Coin,
  Star,
  StarEmpty,
  Chest,
  Cards,
  Gift,
  Flask,
  Cross,
  Back,
  Hand,
  Play,
  Question
};
engine::SpritePtr IconSprite(Icon icon);

// A monster's card picture: its face on a card of its colour, with the features that tell it
// apart.
struct CardLook {
  enum Feature : unsigned {
    Horns = 1u << 0,
    Ears = 1u << 1,
    Wings = 1u << 2,
    Tentacles = 1u << 3,
    Cap = 1u << 4,
    Fangs = 1u << 5,
    Beak = 1u << 6,
    Bandages = 1u << 7,
  };
  engine::Color card;
  engine::Color face;
  engine::Color eyes{1, 1, 1, 1};
  int eyeCount = 2;
  unsigned features = 0;
};
engine::SpritePtr MonsterCard(const CardLook& look);

}  // namespace Scenes::Lab
