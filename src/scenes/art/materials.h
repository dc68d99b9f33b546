#pragma once
// Flat-coloured materials for low-poly models, one shared material per look in each world.

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace Scenes::Art {

// Lit and opaque.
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

}  // namespace Scenes::Art
