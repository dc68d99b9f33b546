#pragma once
// Materials: a shader name, named properties and keywords, and the render queue. The renderer
// reads the properties the game sets:
//   "_Color"        base colour (alpha is the opacity when blending)
//   "_Emission"     colour added after lighting
//   "_MainTex_ST"   texture tiling (x, y) and offset (z, w)
//   "_MainTex", "_Texture"  the base texture ("_Texture" wins when both are set)
//   "_DepthFactor"  extra opacity factor of see-through surfaces such as glass (1 when unset)
//   "_Cutoff"       alpha-test threshold (0.5 when unset)
//   "_SoftEdge"     world distance over which a see-through surface fades in in front of the
//                   opaque geometry behind it, when its camera renders a depth texture (0: off)
//   "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite", "_Cull"  the blend and depth state
//   keywords "_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"
// Blending always follows "_SrcBlend"/"_DstBlend" (One/Zero draws opaque); the render queue decides
// the pass: below 2500 front to back with the opaque geometry, from 2500 on back to front after it.
// Integers are stored as floats, so GetFloat reads what SetInt wrote and the other way round.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// The numbers "_SrcBlend" and "_DstBlend" hold.
enum class BlendFactor {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

// "_Cull": which faces are not drawn.
enum class CullMode { Off = 0, Front = 1, Back = 2 };

namespace render_queue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
// Queues from here on are drawn back to front after the opaque ones.
inline constexpr int kFirstTransparent = 2501;
}  // namespace render_queue

namespace shader_names {
inline constexpr const char* kStandard = "Standard";  // lit by the directional and ambient light
inline constexpr const char* kUnlit = "Unlit";        // colour and texture only
}  // namespace shader_names

// Everything the renderer needs from a material (and a property block) to draw it.
struct BlendState {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::Zero;
  bool zWrite = true;
  bool zTest = true;
  CullMode cull = CullMode::Back;
  bool operator==(const BlendState&) const = default;
};

struct SurfaceState {
  Color color = Color::White();
  Color emission = Color::Black();
  Vector4 mainTexST{1, 1, 0, 0};
  TexturePtr texture;  // may be empty
  float cutoff = 0.5f;
  float depthFactor = 1.0f;
  float softEdge = 0;
  bool alphaTest = false;
  bool premultiply = false;
  bool lit = true;
  BlendState blend;
  int queue = render_queue::kGeometry;
  bool operator==(const SurfaceState&) const = default;
};

class MaterialPropertyBlock;

class Material {
 public:
  explicit Material(std::string shader = shader_names::kStandard);
  // A copy carries every property, keyword and the queue; it is a separate material afterwards.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  static std::shared_ptr<Material> Create(const Color& color,
                                          std::string shader = shader_names::kStandard);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader);

  // "_Color" and its opacity: the shortcuts tweens and fades use.
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(const Color& color) { SetColor("_Color", color); }
  float Alpha() const { return GetColor().a; }
  void SetAlpha(float alpha);

  bool HasProperty(std::string_view name) const;
  // Unknown names read as 0 (or the zero vector, or no texture).
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  int GetInt(std::string_view name) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  TexturePtr GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, TexturePtr texture);
  // The base texture ("_Texture", else "_MainTex").
  TexturePtr MainTexture() const;
  void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }
  // Tiling and offset of "_MainTex_ST".
  Vector2 MainTextureScale() const;
  void SetMainTextureScale(const Vector2& scale);
  Vector2 MainTextureOffset() const;
  void SetMainTextureOffset(const Vector2& offset);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& Keywords() const { return keywords_; }

  // The queue set with SetRenderQueue, or 2000 (the geometry queue) when none was set (-1).
  int RenderQueue() const;
  void SetRenderQueue(int queue);

  // The state the renderer draws with, recomputed only after a change.
  const SurfaceState& Surface() const;
  // The state with a property block's values taking the place of the material's own.
  SurfaceState Surface(const MaterialPropertyBlock& block) const;

  // Bumped on every change.
  std::uint64_t Version() const { return version_; }

 private:
  void Changed() { ++version_; }

  std::string name_;
  std::string shader_;
  std::map<std::string, Vector4, std::less<>> vectors_;  // floats in x
  std::map<std::string, TexturePtr, std::less<>> textures_;
  std::set<std::string, std::less<>> keywords_;
  int renderQueue_ = -1;
  std::uint64_t version_ = 1;
  mutable std::uint64_t surfaceVersion_ = 0;
  mutable SurfaceState surface_;
};

using MaterialPtr = std::shared_ptr<Material>;

// Per-renderer overrides of material properties, without making new materials. Only the surface
// values (colours, tiling, textures, floats) are overridden; the blend state stays the material's.
class MaterialPropertyBlock {
 public:
  bool IsEmpty() const { return vectors_.empty() && textures_.empty(); }
  void Clear();
  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  TexturePtr GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, TexturePtr texture);

  const std::map<std::string, Vector4, std::less<>>& Vectors() const { return vectors_; }
  const std::map<std::string, TexturePtr, std::less<>>& Textures() const { return textures_; }

 private:
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
};

// Puts a block's surface values over a surface state.
void ApplyPropertyBlock(SurfaceState& surface, const MaterialPropertyBlock& block);

}  // namespace engine
