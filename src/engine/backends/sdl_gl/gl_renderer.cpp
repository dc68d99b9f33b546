/*
 * Draws a RenderFrame with OpenGL. Draw() uploads the frame's loose vertices, lets the batcher
 * group the items, uploads one instance record per batched mesh item, and then runs the camera
 * passes followed by the overlay. Within a pass, opaque batches come first, then the depth texture
 * is copied or bound if the camera wants one, then transparent batches and screen items. Meshes
 * and textures are uploaded on first use, cached by address, refreshed when their version changes
 * and released by Collect(). A failed shader build is kept in error_, which Ready() reports and
 * which makes Draw() do nothing.
 */
#include "engine/backends/sdl_gl/gl_renderer.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <tuple>

#include "engine/backends/sdl_gl/window_core.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Shader bodies shared by desktop GL 3.3 and GLES 3.0; only the first lines differ. ES needs the
// precisions said (samplers default to low precision, and the depth read must not lose bits).
constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";

// The lit shaders come in two builds. Meshes with normals get their light worked out per vertex:
// the art is faceted, every face has corners of its own that share its normal, so the light on a
// corner is the light on the whole face, and the rasteriser carries one colour instead of a
// position and a normal to every pixel. Meshes without normals (FACETED) light each pixel with
// the normal of its triangle, found from the screen-space slopes of its position.
constexpr const char* kFacetedDefine = "#define FACETED\n";

// The attribute locations must match the ones set in MeshFor() and BindInstances(). A mat4 takes
// four locations and a mat3 three, so the instance data fills 4 to 7 and 8 to 10. Texture
// coordinates are scaled by ST.xy and shifted by ST.zw: a coordinate of 0.25 with scale 2 and
// shift 0.5 becomes 1.0. The light direction points the way the light travels, hence the minus
// sign in the dot product. An unlit surface gets a light of 1, which leaves its colour alone.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
// Per instance: every copy of a mesh with one surface is one draw.
layout(location = 4) in mat4 a_model;
layout(location = 8) in mat3 a_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec4 u_mainTexST;
#ifdef FACETED
out vec3 v_world;
#else
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform float u_lit;
out vec3 v_light;
#endif
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
#ifdef FACETED
  v_world = world.xyz;
#else
  v_light = vec3(1.0);
  if (u_lit > 0.5) {
    vec3 n = normalize(a_normalMatrix * a_normal);
    v_light = u_ambient + u_lightColor * max(dot(n, -u_lightDirection), 0.0);
  }
#endif
  v_uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
  v_color = a_color;
  gl_Position = u_viewProjection * world;
}
)";

// EyeDepth turns a depth value back into distance from the camera. With near 1 and far 3, a depth
// of 0.5 gives 2 for an orthographic camera but 6 / 4 = 1.5 for a perspective one. The soft edge
// fades alpha by the gap to the scene behind: a gap of 0.25 with u_softEdge 0.5 halves it. The
// fade comes before the alpha test, so it can push a pixel under the cutoff. Premultiplying comes
// last and so scales the emission too.
constexpr const char* kLitFragment = R"(
#ifdef FACETED
in vec3 v_world;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_eye;
uniform float u_lit;
#else
in vec3 v_light;
#endif
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_alphaTest;
uniform float u_cutoff;
uniform float u_premultiply;
uniform float u_depthFactor;
// The camera's depth texture of its opaque geometry, for soft edges (u_softEdge 0: not used).
uniform sampler2D u_sceneDepth;
uniform float u_softEdge;
uniform vec4 u_depthViewport;  // the pass in window pixels: x, y, width, height
uniform vec3 u_clip;           // near, far, 1 when orthographic
out vec4 o_color;
float EyeDepth(float d) {
  if (u_clip.z > 0.5) return u_clip.x + d * (u_clip.y - u_clip.x);
  float ndc = d * 2.0 - 1.0;
  return 2.0 * u_clip.x * u_clip.y / (u_clip.y + u_clip.x - ndc * (u_clip.y - u_clip.x));
}
void main() {
  vec4 base = texture(u_texture, v_uv) * u_color * v_color;
  base.a *= u_depthFactor;
  if (u_softEdge > 0.0) {
    vec2 at = (gl_FragCoord.xy - u_depthViewport.xy) / u_depthViewport.zw;
    float gap = EyeDepth(texture(u_sceneDepth, at).r) - EyeDepth(gl_FragCoord.z);
    base.a *= clamp(gap / u_softEdge, 0.0, 1.0);
  }
  if (u_alphaTest > 0.5 && base.a < u_cutoff) discard;
  vec3 rgb = base.rgb;
#ifdef FACETED
  if (u_lit > 0.5) {
    // The triangle's own normal, turned towards the viewer.
    vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(n, u_eye - v_world) < 0.0) n = -n;
    rgb *= u_ambient + u_lightColor * max(dot(n, -u_lightDirection), 0.0);
  }
#else
  rgb *= v_light;
#endif
  rgb += u_emission;
  if (u_premultiply > 0.5) rgb *= base.a;
  o_color = vec4(rgb, base.a);
}
)";

// Takes positions as they are, with no model matrix, so sprite and interface vertices must already
// be in the space of the view-projection they are drawn with. Locations 0, 2 and 3 match the
// layout the constructor gives dynamicVao_; location 1, the normal of the mesh layout, is unused.
constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  o_color = texture(u_texture, v_uv) * v_color;
}
)";

// The depth of opaque geometry only: no colour, no light.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
void main() {
  gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
)";

// Nothing to output: the rasteriser writes the depth by itself.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// The return after the switch covers a value outside the enumeration. It has no default label, so
// a compiler can warn when a new factor is not handled.
GLenum Factor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::DstColor:
      return GL_DST_COLOR;
    case BlendFactor::SrcColor:
      return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
      return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
      return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;
}

// The texture unit the camera's depth texture is bound to while a pass draws.
constexpr int kSceneDepthUnit = 1;

// One interleaved vertex as MeshFor() uploads it: twelve floats, 48 bytes, with the normal at byte
// 12, the texture coordinate at 24 and the colour at 32.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

constexpr GLuint kModelLocation = 4;   // four columns
constexpr GLuint kNormalLocation = 8;  // three columns

}  // namespace

// Uniform locations start at -1, which is also what OpenGL returns for a name the linked program
// does not use. Setting a uniform at -1 is ignored, so DrawMeshBatch() can set the same list on
// both lit programs although, for example, the eye position exists only in the faceted one.
struct GlRenderer::Program {
  GLuint id = 0;
  GLint viewProjection = -1, mainTexST = -1, texture = -1, color = -1, emission = -1,
        lightDirection = -1, lightColor = -1, ambient = -1, eye = -1, lit = -1, alphaTest = -1,
        cutoff = -1, premultiply = -1, depthFactor = -1, sceneDepth = -1, softEdge = -1,
        depthViewport = -1, clip = -1;
};

// The uploaded form of a mesh. The weak pointer lets the mesh die while its buffers wait for
// Collect(), and together with the version it tells MeshFor() whether the upload is still current.
struct GlRenderer::GpuMesh {
  std::weak_ptr<const Mesh> source;
  std::uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::vector<std::pair<std::size_t, GLsizei>> submeshes;  // byte offset, index count
  bool hasNormals = false;
};

// What the shaders read per instance, from the frame's instance buffer.
struct GlRenderer::InstanceData {
  float model[16];
  float normal[9];
};

// The same scheme for textures: the upload is current while source and version both match.
struct GlRenderer::GpuTexture {
  std::weak_ptr<const Texture> source;
  std::uint64_t version = 0;
  GLuint id = 0;
};

// Sets up what lasts for the renderer's lifetime: programs, the vertex array for loose vertices,
// the instance buffer and a white texture. If the programs fail to build it stops there, and the
// caller has to ask Ready() before using the renderer.
GlRenderer::GlRenderer(std::shared_ptr<DesktopWindow::Core> window, std::unique_ptr<TtfFont> font)
    : window_(std::move(window)), font_(std::move(font)) {
  const gl::Api& g = window_->gl;
  if (!BuildPrograms()) return;
  g.GenVertexArrays(1, &dynamicVao_);
  g.GenBuffers(1, &dynamicVbo_);
  // The vertex array records the layout together with the buffer bound at this moment, so Draw()
  // can refill the buffer later without describing the layout again.
  g.BindVertexArray(dynamicVao_);
  g.BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  g.EnableVertexAttribArray(0);
  g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  g.EnableVertexAttribArray(2);
  g.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  g.EnableVertexAttribArray(3);
  g.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
  g.BindVertexArray(0);
  g.GenBuffers(1, &instanceVbo_);

  // Stands in for a missing texture: sampling white leaves the product of surface and vertex
  // colour unchanged, so the shaders need no untextured variant.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  g.GenTextures(1, &whiteTexture_);
  g.BindTexture(GL_TEXTURE_2D, whiteTexture_);
  g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Something valid on the depth unit until a camera binds its depth texture there.
  g.ActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
  g.BindTexture(GL_TEXTURE_2D, whiteTexture_);
  g.ActiveTexture(GL_TEXTURE0);
  MatchWindowDepth();
}

// Deleting OpenGL objects needs the function table in window_, which this object shares and so
// still holds here. Handles are tested because the constructor may have stopped early, and
// programs because a failed build leaves later ones without an id.
GlRenderer::~GlRenderer() {
  const gl::Api& g = window_->gl;
  for (auto& [key, m] : meshes_) {
    g.DeleteBuffers(1, &m->vbo);
    g.DeleteBuffers(1, &m->ibo);
    g.DeleteVertexArrays(1, &m->vao);
  }
  for (auto& [key, t] : textures_) g.DeleteTextures(1, &t->id);
  if (whiteTexture_) g.DeleteTextures(1, &whiteTexture_);
  if (depthTexture_) g.DeleteTextures(1, &depthTexture_);
  if (depthFramebuffer_) g.DeleteFramebuffers(1, &depthFramebuffer_);
  if (dynamicVbo_) g.DeleteBuffers(1, &dynamicVbo_);
  if (instanceVbo_) g.DeleteBuffers(1, &instanceVbo_);
  if (dynamicVao_) g.DeleteVertexArrays(1, &dynamicVao_);
  for (Program* p : {lit_.get(), faceted_.get(), sprite_.get(), depth_.get()})
    if (p && p->id) g.DeleteProgram(p->id);
}

bool GlRenderer::Ready(std::string& error) const {
  error = error_;
  return error_.empty();
}

FontRasterizer* GlRenderer::Fonts() { return font_ && font_->IsOpen() ? font_.get() : nullptr; }

Vector2 GlRenderer::SurfaceSize() const { return window_->DrawableSize(); }

// Builds the four programs and stops at the first failure, leaving its message in error_. A
// shader's source is passed in three parts, header, defines and body, because the #version line
// has to come first and the two lit builds differ only in the define between them.
bool GlRenderer::BuildPrograms() {
  const gl::Api& g = window_->gl;
  const char* header = g.es ? kEsHeader : kDesktopHeader;
  const char* kind = g.es ? "OpenGL ES 3.0" : "OpenGL 3.3";
  auto compile = [&](GLenum type, const char* name, const char* defines, const char* body,
                     GLuint& out) {
    out = g.CreateShader(type);
    const char* sources[3] = {header, defines, body};
    g.ShaderSource(out, 3, sources, nullptr);
    g.CompileShader(out);
    GLint ok = 0;
    g.GetShaderiv(out, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      g.GetShaderInfoLog(out, sizeof log, nullptr, log);
      error_ = Log::Cat("the ", type == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader of \"",
                        name, "\" does not compile on ", kind, ": ", log);
    }
    return ok != 0;
  };
  auto link = [&](const char* name, const char* vs, const char* fs, Program& p,
                  const char* defines = "") {
    GLuint v = 0, f = 0;
    // The fragment shader is not compiled if the vertex shader failed, so the message in error_
    // stays that of the first fault and f may still be 0 below.
    const bool compiled = compile(GL_VERTEX_SHADER, name, defines, vs, v) &&
                          compile(GL_FRAGMENT_SHADER, name, defines, fs, f);
    if (compiled) {
      p.id = g.CreateProgram();
      g.AttachShader(p.id, v);
      g.AttachShader(p.id, f);
      g.LinkProgram(p.id);
    }
    // A linked program keeps its compiled code, so the shader objects are no longer needed. While
    // attached they are just marked, and they go away with the program.
    if (v) g.DeleteShader(v);
    if (f) g.DeleteShader(f);
    if (!compiled) return false;
    GLint ok = 0;
    g.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      g.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
      error_ = Log::Cat("the shader \"", name, "\" does not link on ", kind, ": ", log);
      return false;
    }
    auto at = [&](const char* name) { return g.GetUniformLocation(p.id, name); };
    p.viewProjection = at("u_viewProjection");
    p.mainTexST = at("u_mainTexST");
    p.texture = at("u_texture");
    p.color = at("u_color");
    p.emission = at("u_emission");
    p.lightDirection = at("u_lightDirection");
    p.lightColor = at("u_lightColor");
    p.ambient = at("u_ambient");
    p.eye = at("u_eye");
    p.lit = at("u_lit");
    p.alphaTest = at("u_alphaTest");
    p.cutoff = at("u_cutoff");
    p.premultiply = at("u_premultiply");
    p.depthFactor = at("u_depthFactor");
    p.sceneDepth = at("u_sceneDepth");
    p.softEdge = at("u_softEdge");
    p.depthViewport = at("u_depthViewport");
    p.clip = at("u_clip");
    // Sampler units are part of a program's state and are set on the program in use, so doing it
    // once here is enough: the surface texture on unit 0, the scene depth on its own unit.
    g.UseProgram(p.id);
    g.Uniform1i(p.texture, 0);
    g.Uniform1i(p.sceneDepth, kSceneDepthUnit);
    return true;
  };
  lit_ = std::make_unique<Program>();
  faceted_ = std::make_unique<Program>();
  sprite_ = std::make_unique<Program>();
  depth_ = std::make_unique<Program>();
  return link("lit", kLitVertex, kLitFragment, *lit_) &&
         link("lit faceted", kLitVertex, kLitFragment, *faceted_, kFacetedDefine) &&
         link("sprite", kSpriteVertex, kSpriteFragment, *sprite_) &&
         link("depth", kDepthVertex, kDepthFragment, *depth_);
}

// Returns the mesh's upload, making or refreshing it first when needed. The entry is found by
// address, but it counts as current only if its weak pointer still leads to this mesh and the
// versions agree. That catches a new mesh at the address of a dead one as well as an edited mesh.
// In both cases the existing OpenGL names are reused and just their contents are replaced.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  const gl::Api& g = window_->gl;
  auto& slot = meshes_[mesh.get()];
  if (slot && slot->source.lock() == mesh && slot->version == mesh->Version()) return slot.get();
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    g.GenVertexArrays(1, &slot->vao);
    g.GenBuffers(1, &slot->vbo);
    g.GenBuffers(1, &slot->ibo);
  }
  GpuMesh& m = *slot;
  m.source = mesh;
  m.version = mesh->Version();
  const std::size_t n = mesh->positions.size();
  // An attribute list counts only if it has one entry per position. Meshes without matching
  // normals are later drawn with the faceted program; missing texture coordinates become zero and
  // missing colours white.
  m.hasNormals = mesh->normals.size() == n;
  const bool hasUv = mesh->uvs.size() == n, hasColor = mesh->colors.size() == n;
  std::vector<MeshVertex> vertices(n);
  for (std::size_t i = 0; i < n; ++i) {
    MeshVertex& v = vertices[i];
    std::memcpy(v.position, &mesh->positions[i], sizeof v.position);
    const Vector3 normal = m.hasNormals ? mesh->normals[i] : Vector3(0);
    std::memcpy(v.normal, &normal, sizeof v.normal);
    const Vector2 uv = hasUv ? mesh->uvs[i] : Vector2(0);
    std::memcpy(v.uv, &uv, sizeof v.uv);
    const Color c = hasColor ? mesh->colors[i] : Color::White();
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
  }
  std::vector<std::uint32_t> indices;
  m.submeshes.clear();
  for (const auto& sub : mesh->submeshes) {
    // Submeshes share one index buffer, so each one's start is noted in bytes. If the first has 6
    // indices, the second begins at 6 * 4 = 24.
    m.submeshes.emplace_back(indices.size() * sizeof(std::uint32_t),
                             static_cast<GLsizei>(sub.size()));
    // An index past the last vertex is replaced by 0, so index 9 in a mesh of 8 vertices points at
    // the first vertex instead of outside the buffer.
    for (std::uint32_t i : sub) indices.push_back(i < n ? i : 0);
  }
  g.BindVertexArray(m.vao);
  g.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers its index buffer, so this bind has to come after BindVertexArray().
  // Draws then need to bind just the vertex array.
  g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  g.BufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  const struct {
    GLuint index;
    GLint size;
    std::size_t offset;
  } attributes[] = {{0, 3, offsetof(MeshVertex, position)},
                    {1, 3, offsetof(MeshVertex, normal)},
                    {2, 2, offsetof(MeshVertex, uv)},
                    {3, 4, offsetof(MeshVertex, color)}};
  for (const auto& a : attributes) {
    g.EnableVertexAttribArray(a.index);
    g.VertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(a.offset));
  }
  // The instance columns advance once per instance; each draw points them at its instances.
  for (GLuint i = kModelLocation; i < kNormalLocation + 3; ++i) {
    g.EnableVertexAttribArray(i);
    g.VertexAttribDivisor(i, 1);
  }
  // Unbound so that a later index-buffer bind cannot change this mesh's vertex array.
  g.BindVertexArray(0);
  return &m;
}

// Returns the texture's OpenGL name, uploading it when it is new or its version has changed, and
// the white texture for null. An upload binds to the active texture unit, so callers select unit 0
// first; otherwise it could displace the scene depth on the other unit.
unsigned GlRenderer::TextureFor(const TexturePtr& texture) {
  if (!texture) return whiteTexture_;
  const gl::Api& g = window_->gl;
  auto& slot = textures_[texture.get()];
  if (slot && slot->source.lock() == texture && slot->version == texture->Version())
    return slot->id;
  if (!slot) {
    slot = std::make_unique<GpuTexture>();
    g.GenTextures(1, &slot->id);
  }
  slot->source = texture;
  slot->version = texture->Version();
  g.BindTexture(GL_TEXTURE_2D, slot->id);
  g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture->Pixels().data());
  const GLint filter = texture->Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // No mipmaps are uploaded, so the minifying filter has to be one that does not use them.
  // OpenGL's default does, and would leave the texture incomplete.
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return slot->id;
}

void GlRenderer::Collect() {
  // Uploads whose meshes and textures nobody holds any more are released.
  const gl::Api& g = window_->gl;
  // Expiry is the test, not the last use: a mesh that is still held but not drawn keeps its
  // upload. OpenGL names are plain numbers, so they have to be deleted before the entry is erased.
  std::erase_if(meshes_, [&](auto& entry) {
    if (!entry.second->source.expired()) return false;
    g.DeleteBuffers(1, &entry.second->vbo);
    g.DeleteBuffers(1, &entry.second->ibo);
    g.DeleteVertexArrays(1, &entry.second->vao);
    return true;
  });
  std::erase_if(textures_, [&](auto& entry) {
    if (!entry.second->source.expired()) return false;
    g.DeleteTextures(1, &entry.second->id);
    return true;
  });
}

// Sets blending, depth, culling and winding for the next draw in full, so nothing carries over
// from the draw before. One and Zero together mean plain overwriting, for which blending is
// switched off. With the depth test disabled OpenGL writes no depth either, whatever zWrite says.
void GlRenderer::ApplyBlend(const BlendState& b, bool mirrored) {
  const gl::Api& g = window_->gl;
  if (b.src == BlendFactor::One && b.dst == BlendFactor::Zero) {
    g.Disable(GL_BLEND);
  } else {
    g.Enable(GL_BLEND);
    g.BlendFunc(Factor(b.src), Factor(b.dst));
  }
  if (b.zTest)
    g.Enable(GL_DEPTH_TEST);
  else
    g.Disable(GL_DEPTH_TEST);
  g.DepthMask(b.zWrite ? GL_TRUE : GL_FALSE);
  if (b.cull == CullMode::Off) {
    g.Disable(GL_CULL_FACE);
  } else {
    g.Enable(GL_CULL_FACE);
    g.CullFace(b.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  // Front faces wind clockwise; a mirroring matrix turns them around.
  g.FrontFace(mirrored ? GL_CCW : GL_CW);
}

// Checks the submesh index before the mesh is uploaded, and returns null for a missing mesh, a bad
// index or an empty submesh. Offset and count are meaningful only when the result is not null.
GlRenderer::GpuMesh* GlRenderer::DrawableMesh(const MeshDraw& d, std::size_t& offset,
                                              GLsizei& count) {
  if (!d.mesh || d.submesh < 0 || static_cast<std::size_t>(d.submesh) >= d.mesh->submeshes.size())
    return nullptr;
  GpuMesh* m = MeshFor(d.mesh);
  std::tie(offset, count) = m->submeshes[static_cast<std::size_t>(d.submesh)];
  return count > 0 ? m : nullptr;
}

// Writes one record per batched mesh item in the order of Members(), which is the order that a
// batch's first and count refer to. It has to run after the last Add() of the frame and before the
// first mesh draw.
void GlRenderer::UploadInstances() {
  const gl::Api& g = window_->gl;
  const std::vector<const DrawItem*>& members = batcher_.Members();
  instances_.resize(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Matrix4& model = members[i]->mesh.model;
    // Normals need the inverse transpose so that they stay at right angles to a surface under
    // uneven scaling. A scale of (2, 1, 1) gives factors of (0.5, 1, 1); the shader normalises the
    // result.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    std::memcpy(instances_[i].model, &model[0][0], sizeof instances_[i].model);
    std::memcpy(instances_[i].normal, &normal[0][0], sizeof instances_[i].normal);
  }
  if (instances_.empty()) return;
  g.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
               instances_.data(), GL_STREAM_DRAW);
}

// Points the mesh's instance columns at this batch's records, since OpenGL 3.3 and ES 3.0 have no
// draw call that takes a first instance. A record is 25 floats, 100 bytes, so a batch starting at
// record 3 begins at byte 300; its model column 2 is then at 300 + 32 = 332 and its normal column
// 1 at 300 + 64 + 12 = 376.
GlRenderer::GpuMesh* GlRenderer::BindInstances(const DrawBatch& batch, std::size_t& offset,
                                               GLsizei& count) {
  GpuMesh* m = DrawableMesh(batch.item->mesh, offset, count);
  if (!m) return nullptr;
  const gl::Api& g = window_->gl;
  g.BindVertexArray(m->vao);
  // VertexAttribPointer() takes the buffer bound here. DrawableMesh() may just have uploaded a
  // mesh and left that mesh's vertex buffer bound, so this has to follow it.
  g.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  const std::size_t first = batch.first * sizeof(InstanceData);
  for (GLuint i = 0; i < 4; ++i)
    g.VertexAttribPointer(
        kModelLocation + i, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(first + offsetof(InstanceData, model) + i * 4 * sizeof(float)));
  for (GLuint i = 0; i < 3; ++i)
    g.VertexAttribPointer(
        kNormalLocation + i, 3, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(first + offsetof(InstanceData, normal) + i * 3 * sizeof(float)));
  return m;
}

// Draws a batch with one instanced call, using the surface of the batch's item for all its
// instances. RenderSceneDepth() also calls this for cut-out surfaces, as the discard in the
// fragment shader is what leaves their holes open.
void GlRenderer::DrawMeshBatch(const DrawBatch& batch, const RenderFrame& frame,
                               const Matrix4& viewProjection, const Vector3& eye) {
  std::size_t offset = 0;
  GLsizei count = 0;
  GpuMesh* m = BindInstances(batch, offset, count);
  if (!m) return;
  const gl::Api& g = window_->gl;
  // Chosen by the mesh, not the surface: the lit build reads normals from the vertices, the
  // faceted one derives them for each pixel.
  const Program& p = m->hasNormals ? *lit_ : *faceted_;
  const SurfaceState& s = batch.item->mesh.surface;
  g.UseProgram(p.id);
  ApplyBlend(s.blend, batch.mirrored);
  g.UniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  g.Uniform4f(p.mainTexST, s.mainTexST.x, s.mainTexST.y, s.mainTexST.z, s.mainTexST.w);
  g.Uniform4f(p.color, s.color.r, s.color.g, s.color.b, s.color.a);
  g.Uniform3f(p.emission, s.emission.r, s.emission.g, s.emission.b);
  const FrameLight& l = frame.light;
  g.Uniform3f(p.lightDirection, l.direction.x, l.direction.y, l.direction.z);
  g.Uniform3f(p.lightColor, l.color.r, l.color.g, l.color.b);
  g.Uniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
  g.Uniform3f(p.eye, eye.x, eye.y, eye.z);
  g.Uniform1f(p.lit, s.lit ? 1.0f : 0.0f);
  g.Uniform1f(p.alphaTest, s.alphaTest ? 1.0f : 0.0f);
  g.Uniform1f(p.cutoff, s.cutoff);
  g.Uniform1f(p.premultiply, s.premultiply ? 1.0f : 0.0f);
  g.Uniform1f(p.depthFactor, s.depthFactor);
  g.Uniform1f(p.softEdge, sceneDepthBound_ ? s.softEdge : 0.0f);
  g.ActiveTexture(GL_TEXTURE0);
  g.BindTexture(GL_TEXTURE_2D, TextureFor(s.texture));
  g.DrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset),
                          static_cast<GLsizei>(batch.count));
}

// Draws a run of the vertices that Draw() uploaded at the start of the frame. It begins at the
// item's first vertex and covers the whole batch's count, so merged items must lie one after
// another in frame.vertices. These triangles are treated as not mirrored.
void GlRenderer::DrawVertexBatch(const DrawBatch& batch, const Matrix4& viewProjection) {
  const gl::Api& g = window_->gl;
  const VertexDraw& d = batch.item->vertices;
  g.UseProgram(sprite_->id);
  ApplyBlend(d.blend, false);
  g.UniformMatrix4fv(sprite_->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  g.ActiveTexture(GL_TEXTURE0);
  g.BindTexture(GL_TEXTURE_2D, TextureFor(d.texture));
  g.BindVertexArray(dynamicVao_);
  g.DrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(batch.vertexCount));
}

// Draws the batches from begin up to but not including end, so equal bounds draw nothing. Order is
// kept, which blended surfaces depend on.
void GlRenderer::DrawBatches(std::size_t begin, std::size_t end, const RenderFrame& frame,
                             const Matrix4& view, const Matrix4& projection, const Vector3& eye) {
  const Matrix4 viewProjection = projection * view;
  const std::vector<DrawBatch>& batches = batcher_.Batches();
  for (std::size_t i = begin; i < end; ++i) {
    if (batches[i].item->kind == DrawItem::Kind::Mesh)
      DrawMeshBatch(batches[i], frame, viewProjection, eye);
    else
      DrawVertexBatch(batches[i], viewProjection);
  }
}

// Picks the format for the cameras' depth texture and decides whether the window's depth can be
// copied into it. It asks the default framebuffer for its depth bits, stencil bits and component
// type and looks for a row that agrees in all three. 24 bits with 8 of stencil selects the first
// row. If no row fits, depthCopies_ stays false and depth is drawn in a pass of its own.
void GlRenderer::MatchWindowDepth() {
  const gl::Api& g = window_->gl;
  // A depth blit copies only between identical formats, so the texture takes the window's.
  struct Format {
    GLint depthBits, stencilBits;
    bool floating;
    GLenum internal, format, type, attachment;
  };
  static constexpr Format kFormats[] = {
      {24, 8, false, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8,
       GL_DEPTH_STENCIL_ATTACHMENT},
      {24, 0, false, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
       GL_DEPTH_ATTACHMENT},
      {16, 0, false, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
       GL_DEPTH_ATTACHMENT},
      {32, 0, true, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, GL_DEPTH_ATTACHMENT},
      // What Mesa's software renderer gives a window under X (desktop OpenGL only).
      {32, 0, false, GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
       GL_DEPTH_ATTACHMENT},
      {32, 8, true, GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV,
       GL_DEPTH_STENCIL_ATTACHMENT},
  };
  const Format* chosen = &kFormats[1];  // for a depth pass of its own, any format does
  depthCopies_ = false;
  g.BindFramebuffer(GL_FRAMEBUFFER, 0);
  auto query = [&](GLenum attachment, GLenum name) {
    GLint value = 0;
    g.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, name, &value);
    return value;
  };
  // Sizes may be queried only for an attachment that exists, so its type is asked first, here and
  // for the stencil.
  if (query(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE) {
    const GLint depthBits = query(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const bool floating = query(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_FLOAT;
    const GLint stencilBits = query(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE
                                  ? query(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE)
                                  : 0;
    for (const Format& f : kFormats)
      if (f.depthBits == depthBits && f.stencilBits == stencilBits && f.floating == floating &&
          !(g.es && f.internal == GL_DEPTH_COMPONENT32)) {
        chosen = &f;
        depthCopies_ = true;
        break;
      }
  }
  depthInternalFormat_ = chosen->internal;
  depthFormat_ = chosen->format;
  depthType_ = chosen->type;
  depthAttachment_ = chosen->attachment;
}

// Makes the depth texture and its framebuffer fit the given size and returns whether they can be
// used. The same size as last time costs nothing; another size allocates new storage under the
// same names. On success the window's framebuffer is bound again unless nothing had to be done, in
// which case the binding is left as it was.
bool GlRenderer::PrepareDepthTarget(int width, int height) {
  const gl::Api& g = window_->gl;
  if (depthFailed_) return false;
  if (depthFramebuffer_ && width == depthWidth_ && height == depthHeight_) return true;
  if (!depthFramebuffer_) {
    g.GenFramebuffers(1, &depthFramebuffer_);
    g.GenTextures(1, &depthTexture_);
  }
  g.ActiveTexture(GL_TEXTURE0);
  g.BindTexture(GL_TEXTURE_2D, depthTexture_);
  g.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(depthInternalFormat_), width, height, 0,
               depthFormat_, depthType_, nullptr);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  g.BindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer_);
  g.FramebufferTexture2D(GL_FRAMEBUFFER, depthAttachment_, GL_TEXTURE_2D, depthTexture_, 0);
  // There is no colour attachment, so drawing and reading colour are switched off for this
  // framebuffer. Desktop OpenGL 3.3 may otherwise report it as incomplete.
  const GLenum none = GL_NONE;
  g.DrawBuffers(1, &none);
  g.ReadBuffer(GL_NONE);
  const GLenum status = g.CheckFramebufferStatus(GL_FRAMEBUFFER);
  g.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // Without a depth target the cameras draw as usual and soft edges stay hard.
    depthFailed_ = true;
    Log::Error(Log::Cat("OpenGL: no depth texture for cameras (framebuffer status 0x", std::hex,
                        status, ")"));
    return false;
  }
  // Stored after the completeness check, so that a size counts as ready only when its framebuffer
  // is.
  depthWidth_ = width;
  depthHeight_ = height;
  return true;
}

// Copies the depth of the pass's rectangle in the window to the corner of the depth texture. With
// a viewport at (100, 50), window pixel (130, 90) lands at (30, 40), which is why the fragment
// shader subtracts the viewport's origin. It must run after the opaque batches and before the
// transparent ones. The sizes of both rectangles are equal, as a depth copy cannot filter.
bool GlRenderer::CopySceneDepth(const CameraPass& pass) {
  const gl::Api& g = window_->gl;
  const auto x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
  const auto w = static_cast<GLsizei>(pass.viewport.width),
             h = static_cast<GLsizei>(pass.viewport.height);
  if (!PrepareDepthTarget(w, h)) return false;
  g.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFramebuffer_);
  g.BlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  g.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Asking for errors can stall the driver, so just the first copy is tested. If it failed,
  // depthCopies_ is cleared and later passes go straight to RenderSceneDepth().
  if (!depthCopyTried_) {
    depthCopyTried_ = true;
    if (g.GetError() != GL_NO_ERROR) {
      depthCopies_ = false;
      Log::Info(
          "OpenGL: the window's depth cannot be copied; depth textures get a pass of their own");
      return false;
    }
  }
  return true;
}

// Draws the pass's opaque meshes into the depth texture, for when the window's depth cannot serve.
// It leaves its own viewport set, so the caller has to set the pass's viewport again afterwards.
// The instance records are the ones already uploaded for the frame, so nothing is sent twice.
bool GlRenderer::RenderSceneDepth(const CameraPass& pass, const PassBatches& batches,
                                  const RenderFrame& frame) {
  const gl::Api& g = window_->gl;
  const auto w = static_cast<GLsizei>(pass.viewport.width),
             h = static_cast<GLsizei>(pass.viewport.height);
  if (!PrepareDepthTarget(w, h)) return false;
  g.BindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer_);
  g.Viewport(0, 0, w, h);
  // A clear obeys the depth mask, which an earlier draw may have left off.
  g.DepthMask(GL_TRUE);
  g.Clear(GL_DEPTH_BUFFER_BIT);
  const Matrix4 viewProjection = pass.projection * pass.view;
  for (std::size_t i = batches.opaque; i < batches.transparent; ++i) {
    const DrawBatch& batch = batcher_.Batches()[i];
    // Only what writes depth is "the scene behind" a see-through surface.
    if (batch.item->kind != DrawItem::Kind::Mesh || !batch.item->mesh.surface.blend.zWrite)
      continue;
    const SurfaceState& s = batch.item->mesh.surface;
    if (s.alphaTest) {
      // Cut-out holes come from the texture, which the full shader reads.
      DrawMeshBatch(batch, frame, viewProjection, pass.position);
      continue;
    }
    std::size_t offset = 0;
    GLsizei count = 0;
    if (!BindInstances(batch, offset, count)) continue;
    g.UseProgram(depth_->id);
    // Culling and winding have to match the colour pass, or the depth would hold faces that the
    // picture does not show.
    ApplyBlend(s.blend, batch.mirrored);
    g.UniformMatrix4fv(depth_->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    g.DrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(offset),
                            static_cast<GLsizei>(batch.count));
  }
  g.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// Gives both lit programs the rectangle and clip distances they need to read the depth texture,
// then puts it on its unit. Both are set because a pass may mix meshes with and without normals.
// The flag makes DrawMeshBatch() pass soft edges on from here until UnbindSceneDepth().
void GlRenderer::BindSceneDepth(const CameraPass& pass) {
  const gl::Api& g = window_->gl;
  for (const Program* p : {lit_.get(), faceted_.get()}) {
    g.UseProgram(p->id);
    g.Uniform4f(p->depthViewport, pass.viewport.x, pass.viewport.y, pass.viewport.width,
                pass.viewport.height);
    g.Uniform3f(p->clip, pass.nearClip, pass.farClip, pass.orthographic ? 1.0f : 0.0f);
  }
  g.ActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
  g.BindTexture(GL_TEXTURE_2D, depthTexture_);
  g.ActiveTexture(GL_TEXTURE0);
  sceneDepthBound_ = true;
}

void GlRenderer::UnbindSceneDepth() {
  if (!sceneDepthBound_) return;
  const gl::Api& g = window_->gl;
  // The depth texture is written by the next pass that wants one; it must not be bound then.
  g.ActiveTexture(GL_TEXTURE0 + kSceneDepthUnit);
  g.BindTexture(GL_TEXTURE_2D, whiteTexture_);
  g.ActiveTexture(GL_TEXTURE0);
  sceneDepthBound_ = false;
}

// Draws a whole frame into the back buffer; Present() shows it. Pixel sizes are taken anew each
// time, so a resized window needs no notice, and they are kept for ReadPixels().
void GlRenderer::Draw(const RenderFrame& frame) {
  if (!error_.empty()) return;
  const gl::Api& g = window_->gl;
  const Vector2 size = SurfaceSize();
  width_ = static_cast<int>(size.x);
  height_ = static_cast<int>(size.y);

  // All loose vertices of the frame go up in one buffer, and the vertex draws later pick their
  // ranges from it.
  g.BindVertexArray(dynamicVao_);
  g.BindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size() * sizeof(UiVertex)),
               frame.vertices.empty() ? nullptr : frame.vertices.data(), GL_STREAM_DRAW);
  g.BindVertexArray(0);

  // Every draw of the frame first, so that the instances go up in one buffer. The items are
  // sorted by queue: the opaque ones come first, and the depth they leave is the depth texture
  // the see-through ones after them read.
  batcher_.Clear();
  passBatches_.clear();
  for (const CameraPass& pass : frame.passes) {
    const std::span<const DrawItem> items(pass.items);
    // A binary search for the first transparent item, which gives a right answer only because the
    // items are sorted by queue.
    const auto opaque = static_cast<std::size_t>(
        std::partition_point(
            items.begin(), items.end(),
            [](const DrawItem& i) { return i.queue < render_queue::kFirstTransparent; }) -
        items.begin());
    // The three numbers are batch indices where the parts begin; a part ends where the next
    // begins. The order of these Add() calls is therefore the order that DrawBatches() relies on.
    PassBatches& b = passBatches_.emplace_back();
    b.opaque = batcher_.Add(items.first(opaque), true);
    b.transparent = batcher_.Add(items.subspan(opaque), false);
    b.screen = batcher_.Add(pass.screenItems, false);
  }
  const std::size_t overlay = batcher_.Add(frame.overlay, false);
  UploadInstances();

  g.Disable(GL_SCISSOR_TEST);
  g.Viewport(0, 0, width_, height_);
  // Clearing obeys the depth and colour masks and the scissor, and the last frame may have ended
  // with depth writes off, so they are reset before the clear.
  g.DepthMask(GL_TRUE);
  g.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  g.ClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
  g.ClearDepth(1);
  g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  g.DepthFunc(GL_LEQUAL);

  // Maps window pixels to the screen with the origin at the bottom left, for items that have no
  // camera.
  const Matrix4 screen = glm::ortho(0.0f, size.x, 0.0f, size.y, -10000.0f, 10000.0f);
  for (std::size_t passIndex = 0; passIndex < frame.passes.size(); ++passIndex) {
    const CameraPass& pass = frame.passes[passIndex];
    const PassBatches& batches = passBatches_[passIndex];
    // Screen batches end where the next pass begins, or at the overlay for the last pass. If this
    // pass's screen part starts at 6 and the next pass's opaque part at 9, batches 6 to 8 are
    // drawn.
    const std::size_t passEnd =
        passIndex + 1 < passBatches_.size() ? passBatches_[passIndex + 1].opaque : overlay;
    const auto x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const auto w = static_cast<GLsizei>(pass.viewport.width),
               h = static_cast<GLsizei>(pass.viewport.height);
    // An empty viewport skips the whole pass, its screen items included.
    if (w <= 0 || h <= 0) continue;
    // A pass that clears nothing still has the depth of earlier passes in the window, which is not
    // its own scene, so its depth texture is drawn separately instead of copied.
    const bool copyDepth =
        pass.depthTexture && depthCopies_ && pass.clear != CameraClearFlags::Nothing;
    // Done before the viewport is set, because it uses the depth texture's framebuffer and a
    // viewport of its own.
    const bool drewDepth =
        pass.depthTexture && !copyDepth && RenderSceneDepth(pass, batches, frame);
    g.Viewport(x, y, w, h);
    // A clear ignores the viewport, so the scissor is what keeps this camera from wiping the
    // others' part of the window.
    g.Enable(GL_SCISSOR_TEST);
    g.Scissor(x, y, w, h);
    g.DepthMask(GL_TRUE);
    if (pass.clear == CameraClearFlags::SolidColor) {
      g.ClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
      g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClearFlags::Depth) {
      g.Clear(GL_DEPTH_BUFFER_BIT);
    }
    g.Disable(GL_SCISSOR_TEST);
    DrawBatches(batches.opaque, batches.transparent, frame, pass.view, pass.projection,
                pass.position);
    if (drewDepth) {
      BindSceneDepth(pass);
    } else if (copyDepth) {
      // The copy is taken at this point because the window now holds the depth of the opaque
      // batches and nothing transparent yet. If it fails, the depth is drawn after all and the
      // pass's viewport restored.
      if (CopySceneDepth(pass)) {
        BindSceneDepth(pass);
      } else if (RenderSceneDepth(pass, batches, frame)) {
        g.Viewport(x, y, w, h);
        BindSceneDepth(pass);
      }
    }
    DrawBatches(batches.transparent, batches.screen, frame, pass.view, pass.projection,
                pass.position);
    // Screen items use window pixels, not the camera's rectangle, so they get the full viewport
    // and the pixel projection.
    if (batches.screen < passEnd) {
      g.Viewport(0, 0, width_, height_);
      DrawBatches(batches.screen, passEnd, frame, Matrix4(1), screen, Vector3(0));
    }
    UnbindSceneDepth();
  }
  g.Viewport(0, 0, width_, height_);
  DrawBatches(overlay, batcher_.Batches().size(), frame, Matrix4(1), screen, Vector3(0));
  g.BindVertexArray(0);

  // Looking through the caches is spread out to once in 240 frames, so a dead mesh's buffers may
  // linger that long.
  if (++frames_ % 240 == 0) Collect();
  // Reads the error state once per frame and logs the first error only, so a lasting fault does
  // not fill the log.
  const GLenum err = g.GetError();
  if (err != GL_NO_ERROR && !loggedError_) {
    loggedError_ = true;
    Log::Error(Log::Cat("OpenGL error 0x", std::hex, err, " while drawing a frame"));
  }
}

// Copies the last drawn frame, with the size Draw() stored, so it returns false before the first
// frame and after a failed shader build. It reads the back buffer and therefore belongs between
// Draw() and Present(): after a swap that buffer's contents are undefined. Rows come bottom first,
// as OpenGL delivers them, four bytes a pixel.
bool GlRenderer::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
  if (!error_.empty() || width_ <= 0 || height_ <= 0) return false;
  const gl::Api& g = window_->gl;
  width = width_;
  height = height_;
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  g.ReadBuffer(GL_BACK);
  g.PixelStorei(GL_PACK_ALIGNMENT, 1);
  g.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The window has no alpha of its own worth keeping: the picture is opaque.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

void GlRenderer::Present() { SDL_GL_SwapWindow(window_->window); }

}  // namespace engine
