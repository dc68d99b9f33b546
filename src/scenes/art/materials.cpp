/*
 * Creates materials on first use and returns the cached one for the same look afterwards. The key
 * is the exact colour plus one extra number, so a changed material changes for all its users.
 * Painter lets model code ask for a colour without knowing whether it gets a solid or a hologram
 * material.
 */
#include "scenes/art/materials.h"

#include <tuple>

#include "scenes/art/world_cache.h"

namespace Scenes::Art {

using engine::Color;

namespace {

// One table of the world's cache for each kind of material.
struct FlatMaterials {};
struct GlowingMaterials {};
struct SeeThroughMaterials {};
struct LightMaterials {};

using ColorKey = std::tuple<float, float, float, float, float>;
// extra holds what else tells two looks apart: the glow strength or the lit flag. Without it, lit
// and unlit glass of one colour would share a shader.
ColorKey KeyOf(const Color& c, float extra = 0) { return {c.r, c.g, c.b, c.a, extra}; }

// dst decides the blend: OneMinusSrcAlpha covers the background by the alpha, One leaves it whole
// and adds to it.
void MakeBlended(engine::Material& m, engine::BlendFactor dst) {
  m.SetInt("_SrcBlend", static_cast<int>(engine::BlendFactor::SrcAlpha));
  m.SetInt("_DstBlend", static_cast<int>(dst));
  m.SetInt("_ZWrite", 0);
  m.EnableKeyword("_ALPHABLEND_ON");
  m.SetRenderQueue(engine::render_queue::kTransparent);
}

// White becomes (0.6, 1, 1) and black (0.35, 0.8, 1); the part's own blue and alpha are ignored.
engine::MaterialPtr HologramMaterial(const Color& c) {
  // Every part in the projector's blue, a little of its own shade kept so the shape reads.
  const Color tint{0.35f + 0.25f * c.r, 0.8f + 0.2f * c.g, 1.0f, 0.55f};
  return SeeThrough(tint, false);
}

}  // namespace

engine::MaterialPtr Flat(const Color& color) {
  return Once<FlatMaterials>(KeyOf(color), [&] { return engine::Material::Create(color); });
}

engine::MaterialPtr Glowing(const Color& color, float glow) {
  return Once<GlowingMaterials>(KeyOf(color, glow), [&] {
    auto m = engine::Material::Create(color);
    // A channel of 0.5 with a glow of 0.6 emits 0.3.
    m->SetColor("_Emission", {color.r * glow, color.g * glow, color.b * glow, 1});
    return m;
  });
}

engine::MaterialPtr SeeThrough(const Color& color, bool lit) {
  return Once<SeeThroughMaterials>(KeyOf(color, lit ? 1.0f : 0.0f), [&] {
    auto m = engine::Material::Create(
        color, lit ? engine::shader_names::kStandard : engine::shader_names::kUnlit);
    MakeBlended(*m, engine::BlendFactor::OneMinusSrcAlpha);
    m->SetInt("_Cull", static_cast<int>(engine::CullMode::Off));
    return m;
  });
}

engine::MaterialPtr Light(const Color& color) {
  return Once<LightMaterials>(KeyOf(color), [&] {
    auto m = engine::Material::Create(color, engine::shader_names::kUnlit);
    MakeBlended(*m, engine::BlendFactor::One);
    m->SetInt("_Cull", static_cast<int>(engine::CullMode::Off));
    return m;
  });
}

Painter RealPaint() { return Painter{&Flat}; }
Painter HologramPaint() { return Painter{&HologramMaterial}; }

}  // namespace Scenes::Art
