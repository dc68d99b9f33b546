/*
 * Keeps shader values by name in maps and translates them into the SurfaceState that mesh draws
 * carry. Setters that alter a material call Changed, and Surface compares version_ with
 * surfaceVersion_ to decide whether the cached state must be rebuilt. A property block holds names
 * and values of its own; they are laid over a copy of the material's state, so the material itself
 * is not altered. The block's values are applied afresh on each call.
 */
#include "engine/render/material.h"

namespace engine {
namespace {

BlendFactor FactorFrom(float v, BlendFactor fallback) {
  // Rounds to the nearest factor: 4.6 becomes 5.1 and is cut to 5. A value of 11 is out of range
  // and gives the fallback.
  const int i = static_cast<int>(v + 0.5f);
  return (i >= 0 && i <= 10) ? static_cast<BlendFactor>(i) : fallback;
}

// Surface values a property block may replace.
void ApplySurfaceValue(SurfaceState& s, std::string_view name, const Vector4& v) {
  // Other names are passed over, so a block cannot change blending, culling, depth writes or the
  // queue.
  if (name == "_Color")
    s.color = Color::FromVector(v);
  else if (name == "_Emission" || name == "_EmissionColor")
    s.emission = Color::FromVector(v);
  else if (name == "_MainTex_ST")
    s.mainTexST = v;
  else if (name == "_Cutoff")
    s.cutoff = v.x;
  else if (name == "_DepthFactor")
    s.depthFactor = v.x;
  else if (name == "_SoftEdge")
    s.softEdge = v.x;
}
}  // namespace

// These entries make HasProperty true from the start. They also matter to Surface, since a missing
// name reads as zero: without _ZWrite, depth writes would be off.
Material::Material(std::string shader) : shader_(std::move(shader)) {
  vectors_["_Color"] = Vector4(1);
  vectors_["_Emission"] = Vector4(0, 0, 0, 1);
  vectors_["_MainTex_ST"] = Vector4(1, 1, 0, 0);
  vectors_["_Mode"] = Vector4(0);
  vectors_["_SrcBlend"] = Vector4(1, 0, 0, 0);
  vectors_["_DstBlend"] = Vector4(0);
  vectors_["_ZWrite"] = Vector4(1, 0, 0, 0);
  vectors_["_Cull"] = Vector4(2, 0, 0, 0);
  vectors_["_Cutoff"] = Vector4(0.5f, 0, 0, 0);
}

// The cached surface and both version numbers are left out, so they start afresh in the copy.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      vectors_(other.vectors_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {}

std::shared_ptr<Material> Material::Create(const Color& color, std::string shader) {
  auto m = std::make_shared<Material>(std::move(shader));
  m->SetColor(color);
  return m;
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  Changed();
}

void Material::SetAlpha(float alpha) {
  Color c = GetColor();
  c.a = alpha;
  SetColor(c);
}

bool Material::HasProperty(std::string_view name) const {
  return vectors_.find(name) != vectors_.end() || textures_.find(name) != textures_.end();
}

float Material::GetFloat(std::string_view name) const { return GetVector(name).x; }

// Only x changes in an existing entry: on _Color this sets red and keeps green, blue and alpha. A
// new entry gets zeros in the rest.
void Material::SetFloat(std::string_view name, float value) {
  auto it = vectors_.find(name);
  if (it == vectors_.end())
    vectors_.emplace(std::string(name), Vector4(value, 0, 0, 0));
  else
    it->second.x = value;
  Changed();
}

int Material::GetInt(std::string_view name) const {
  const float f = GetFloat(name);
  // The cast cuts towards zero, so half is added away from zero first: 1.7 gives 2 and -1.7 gives
  // -2.
  return static_cast<int>(f < 0 ? f - 0.5f : f + 0.5f);
}

Color Material::GetColor(std::string_view name) const { return Color::FromVector(GetVector(name)); }

void Material::SetColor(std::string_view name, const Color& color) {
  SetVector(name, color.ToVector());
}

Vector4 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4(0) : it->second;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
  auto it = vectors_.find(name);
  if (it == vectors_.end())
    vectors_.emplace(std::string(name), value);
  else
    it->second = value;
  Changed();
}

TexturePtr Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

// A null texture is stored as well: GetTexture then returns null, but HasProperty still finds the
// name.
void Material::SetTexture(std::string_view name, TexturePtr texture) {
  auto it = textures_.find(name);
  if (it == textures_.end())
    textures_.emplace(std::string(name), std::move(texture));
  else
    it->second = std::move(texture);
  Changed();
}

TexturePtr Material::MainTexture() const {
  // _Texture wins over _MainTex; a null one counts as not set.
  if (TexturePtr t = GetTexture("_Texture")) return t;
  return GetTexture("_MainTex");
}

Vector2 Material::MainTextureScale() const {
  Vector4 st = GetVector("_MainTex_ST");
  return {st.x, st.y};
}

void Material::SetMainTextureScale(const Vector2& scale) {
  Vector4 st = GetVector("_MainTex_ST");
  // The vector holds the scale in x, y and the offset in z, w, so the offset is read first and
  // written back unchanged.
  SetVector("_MainTex_ST", {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::MainTextureOffset() const {
  Vector4 st = GetVector("_MainTex_ST");
  return {st.z, st.w};
}

void Material::SetMainTextureOffset(const Vector2& offset) {
  Vector4 st = GetVector("_MainTex_ST");
  SetVector("_MainTex_ST", {st.x, st.y, offset.x, offset.y});
}

void Material::EnableKeyword(std::string_view keyword) {
  // emplace reports whether the keyword is new; enabling it twice leaves the cached surface valid.
  if (keywords_.emplace(keyword).second) Changed();
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  Changed();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keywords_.find(keyword) != keywords_.end();
}

int Material::RenderQueue() const {
  return renderQueue_ < 0 ? render_queue::kGeometry : renderQueue_;
}

void Material::SetRenderQueue(int queue) {
  // -1 stands for no queue of its own, which RenderQueue reads as kGeometry; lower values are
  // folded into it, while 0 is a real queue.
  renderQueue_ = queue < -1 ? -1 : queue;
  Changed();
}

// The reference is to the cache, which a later call overwrites once a value has changed; copy the
// state to keep it.
const SurfaceState& Material::Surface() const {
  if (surfaceVersion_ == version_) return surface_;
  SurfaceState s;
  for (const auto& [name, v] : vectors_) ApplySurfaceValue(s, name, v);
  s.texture = MainTexture();
  s.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
  s.premultiply = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  s.lit = shader_ != shader_names::kUnlit;
  s.blend.src = FactorFrom(GetFloat("_SrcBlend"), BlendFactor::One);
  s.blend.dst = FactorFrom(GetFloat("_DstBlend"), BlendFactor::Zero);
  s.blend.zWrite = GetFloat("_ZWrite") > 0.5f;
  const int cull = GetInt("_Cull");
  s.blend.cull = (cull >= 0 && cull <= 2) ? static_cast<CullMode>(cull) : CullMode::Back;
  s.queue = RenderQueue();
  surface_ = std::move(s);
  surfaceVersion_ = version_;
  return surface_;
}

SurfaceState Material::Surface(const MaterialPropertyBlock& block) const {
  SurfaceState s = Surface();
  ApplyPropertyBlock(s, block);
  return s;
}

void ApplyPropertyBlock(SurfaceState& s, const MaterialPropertyBlock& block) {
  for (const auto& [name, v] : block.Vectors()) ApplySurfaceValue(s, name, v);
  // Same precedence as MainTexture, but a block's _MainTex replaces even a texture the material
  // took from _Texture. With neither set, the texture already in the state stays.
  if (TexturePtr t = block.GetTexture("_Texture"))
    s.texture = t;
  else if (TexturePtr m = block.GetTexture("_MainTex"))
    s.texture = m;
}

// ---- MaterialPropertyBlock ----

void MaterialPropertyBlock::Clear() {
  vectors_.clear();
  textures_.clear();
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
  return vectors_.find(name) != vectors_.end() || textures_.find(name) != textures_.end();
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const { return GetVector(name).x; }

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
  // Unlike Material::SetFloat this replaces the whole vector, so y, z and w become zero.
  SetVector(name, Vector4(value, 0, 0, 0));
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  return Color::FromVector(GetVector(name));
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
  SetVector(name, color.ToVector());
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4(0) : it->second;
}

void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
  auto it = vectors_.find(name);
  if (it == vectors_.end())
    vectors_.emplace(std::string(name), value);
  else
    it->second = value;
}

TexturePtr MaterialPropertyBlock::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void MaterialPropertyBlock::SetTexture(std::string_view name, TexturePtr texture) {
  auto it = textures_.find(name);
  if (it == textures_.end())
    textures_.emplace(std::string(name), std::move(texture));
  else
    it->second = std::move(texture);
}

}  // namespace engine
