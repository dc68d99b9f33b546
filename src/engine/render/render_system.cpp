/*
 * Turns the registered cameras, lights and renderers into a RenderFrame and passes it to the
 * backend, with OnRender driving the steps. placed_ holds bounds and layers under the same index
 * as renderers_, so culling reads a compact array and calls Submit on the survivors; billboards
 * and contributors then add to the pass before it is sorted. The registries hold raw pointers, so
 * a component has to unregister before it dies.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/insertion_sort.h"
#include "engine/core/log.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// The six clip planes in world space: a point is inside where -w <= x, y, z <= w, and r3 + r0 is
// the row form of x + w >= 0. The planes stay unnormalised because Intersects tests just the sign,
// and its terms all scale alike.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4& m) {
    // Rows of the view-projection matrix (glm is column-major).
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
  }
  bool Intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
      // r is the box's reach along the normal. With n = (1, 0, 0) and w = 5, a box of extent 2
      // centred at x = -6 gives -6 + 5 + 2 = 1 and stays; at x = -8 it gives -1 and is rejected. A
      // box outside near a frustum corner can still pass, which costs a draw but loses nothing.
      const Vector3 n(p);
      const float r = glm::dot(glm::abs(n), b.extents);
      if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
  }
};

bool IsTransparentQueue(int queue) { return queue >= render_queue::kFirstTransparent; }

// A camera's depth texture costs a copy of its depth (or a pass of its own) and a stall of the
// rasteriser; it is only made when a see-through surface drawn after the opaque ones reads it.
bool ReadsSceneDepth(const std::vector<DrawItem>& items) {
  for (const DrawItem& i : items)
    if (i.kind == DrawItem::Kind::Mesh && IsTransparentQueue(i.queue) &&
        i.mesh.surface.softEdge > 0)
      return true;
  return false;
}

}  // namespace

// Queue first; see-through items by sorting order and then back to front, opaque ones front to
// back; the order of submission breaks ties. The items are large (matrix, surface, shared
// pointers): the sort moves small keys, and each item is moved once into its place.
void RenderSystem::SortItems(std::vector<DrawItem>& items) {
  sortKeys_.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    const bool transparent = IsTransparentQueue(item.queue);
    // The negated distance puts far see-through items first: 12 and 5 become -12 and -5. Opaque
    // items get order 0, so their sortingOrder has no effect.
    sortKeys_.push_back({item.queue, transparent ? item.sortingOrder : 0,
                         transparent ? -item.distance : item.distance,
                         static_cast<std::uint32_t>(i)});
  }
  std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
  });
  sortedItems_.clear();
  for (std::size_t i = 0; i < sortKeys_.size(); ++i) {
    sortedItems_.push_back(std::move(items[sortKeys_[i].index]));
    sortedItems_.back().sequence = sortKeys_[i].index;
  }
  // The swap hands back the sorted list and leaves the old storage, full of moved-from items, for
  // the next call to clear and reuse.
  items.swap(sortedItems_);
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(&world), backend_(std::move(backend)) {
  FontRasterizer* fonts = backend_->Fonts();
  if (!fonts) {
    fallbackFont_ = std::make_unique<FixedPitchFont>();
    fonts = fallbackFont_.get();
  }
  glyphs_ = std::make_unique<GlyphAtlas>(*fonts);
  world.Provide<BillboardQueue>(billboards_);

  // Pick up what was enabled before the renderer was installed.
  std::vector<Scene*> scenes = world.LoadedScenes();
  scenes.push_back(&world.PersistentScene());
  for (Scene* scene : scenes) {
    for (Camera* c : scene->FindObjectsOfType<Camera>())
      if (c->IsActiveAndEnabled()) Register(*c);
    for (Light* l : scene->FindObjectsOfType<Light>())
      if (l->IsActiveAndEnabled()) Register(*l);
    for (Renderer* r : scene->FindObjectsOfType<Renderer>())
      if (r->IsActiveAndEnabled()) Register(*r);
  }
}

// Components can outlive the system, so their back pointers are cleared and a later OnDisable
// finds nothing to unregister from. Unregister is not used because it would edit the lists being
// walked.
RenderSystem::~RenderSystem() {
  for (Camera* c : cameras_) c->registeredWith_ = nullptr;
  for (Light* l : lights_) l->registeredWith_ = nullptr;
  for (Renderer* r : renderers_) {
    r->StopWatching();
    r->registeredWith_ = nullptr;
  }
}

Vector2 RenderSystem::ScreenSize() const { return backend_->SurfaceSize(); }

void RenderSystem::RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }

// Contributors are kept as plain pointers, so one has to be removed before it is destroyed. A
// second add is ignored, or its geometry would appear twice.
void RenderSystem::AddContributor(RenderContributor& c) {
  if (std::find(contributors_.begin(), contributors_.end(), &c) == contributors_.end())
    contributors_.push_back(&c);
}

void RenderSystem::RemoveContributor(RenderContributor& c) { std::erase(contributors_, &c); }

void RenderSystem::Register(Camera& c) {
  if (c.registeredWith_ == this) return;
  cameras_.push_back(&c);
  c.registeredWith_ = this;
}

void RenderSystem::Unregister(Camera& c) {
  std::erase(cameras_, &c);
  c.registeredWith_ = nullptr;
}

void RenderSystem::Register(Light& l) {
  if (l.registeredWith_ == this) return;
  lights_.push_back(&l);
  l.registeredWith_ = this;
}

void RenderSystem::Unregister(Light& l) {
  std::erase(lights_, &l);
  l.registeredWith_ = nullptr;
}

void RenderSystem::Register(Renderer& r) {
  if (r.registeredWith_ == this) return;
  // registryIndex_ has to name the renderer's slot in both renderers_ and placed_, so the two
  // lists grow and shrink together.
  r.registryIndex_ = renderers_.size();
  renderers_.push_back(&r);
  r.StartWatching(r.GetTransform(), changedRenderers_);
  placed_.push_back({r.WorldBounds(), r.GetGameObject().Layer()});
  r.registeredWith_ = this;
}

void RenderSystem::Unregister(Renderer& r) {
  if (r.registeredWith_ != this) return;
  r.StopWatching();
  // The last renderer fills the gap, so no list is shifted: taking B out of A, B, C leaves A, C,
  // with C's index changed from 2 to 1. Submission order can change this way, and with it the
  // order of draws whose sort keys tie.
  const std::size_t i = r.registryIndex_;
  if (i < renderers_.size() && renderers_[i] == &r) {
    renderers_[i] = renderers_.back();
    placed_[i] = placed_.back();
    renderers_[i]->registryIndex_ = i;
    renderers_.pop_back();
    placed_.pop_back();
  }
  r.registeredWith_ = nullptr;
}

void RenderSystem::RefreshChangedRenderers() {
  changedRenderers_.Take([this](TransformWatch& watch) {
    Renderer& r = static_cast<Renderer&>(watch);
    placed_[r.registryIndex_] = {r.WorldBounds(), r.GetGameObject().Layer()};
  });
}

void RenderSystem::SortCameras(std::vector<Camera*>& out) const {
  out.clear();
  for (Camera* c : cameras_)
    if (c->IsActiveAndEnabled()) out.push_back(c);
  InsertionSort(out.begin(), out.end(),
                [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

std::vector<Camera*> RenderSystem::Cameras() const {
  std::vector<Camera*> out;
  SortCameras(out);
  return out;
}

Light* RenderSystem::MainLight() const {
  Light* best = nullptr;
  for (Light* l : lights_) {
    if (!l->IsActiveAndEnabled()) continue;
    // The strict comparison keeps the earlier registered of two equally bright lights.
    if (!best || l->Intensity() > best->Intensity()) best = l;
  }
  return best;
}

void RenderSystem::AddBillboards(const Camera& camera, RenderFrame& frame, CameraPass& pass) {
  const auto& items = billboards_.Items();
  if (items.empty()) return;
  const Transform& t = camera.GetTransform();
  const Vector3 eye = t.Position(), forward = t.Forward(), right = t.Right(), up = t.Up();
  const LayerMask mask = camera.CullingMask();
  // One draw item carries one blend state, so alpha-blended and additive billboards are gathered
  // in separate rounds, and a round that finds any adds one item.
  for (int additive = 0; additive < 2; ++additive) {
    billboardOrder_.clear();
    for (const Billboard& b : items) {
      if (b.additive != (additive == 1) || !mask.Contains(b.layer) || b.color.a <= 0) continue;
      const float d = glm::dot(b.position - eye, forward);
      if (d < camera.NearClipPlane() * 0.5f) continue;
      billboardOrder_.emplace_back(d, &b);
    }
    if (billboardOrder_.empty()) continue;
    // Far to near; at equal distances in the order pushed (the quads lie in one array), so the
    // sort needs no buffer to stay stable.
    std::sort(billboardOrder_.begin(), billboardOrder_.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const auto first = static_cast<std::uint32_t>(frame.vertices.size());
    float distanceSum = 0;
    for (const auto& [d, b] : billboardOrder_) {
      distanceSum += d;
      const float a = b->rotationDegrees * math::kDeg2Rad;
      const float c = std::cos(a), s = std::sin(a);
      // Half-size axes of the quad, turned within the camera's plane: at 90 degrees rx points
      // along up and ry along -right, a counter-clockwise turn on the screen.
      const Vector3 rx = (right * c + up * s) * (b->size.x * 0.5f);
      const Vector3 ry = (up * c - right * s) * (b->size.y * 0.5f);
      const Rect uv = builtin_textures::BillboardShapeUv(b->shape);
      const Vector3 p[4] = {b->position - rx - ry, b->position - rx + ry, b->position + rx + ry,
                            b->position + rx - ry};
      const Vector2 q[4] = {{uv.x, uv.y},
                            {uv.x, uv.y + uv.height},
                            {uv.x + uv.width, uv.y + uv.height},
                            {uv.x + uv.width, uv.y}};
      for (int i : {0, 1, 2, 0, 2, 3}) frame.vertices.push_back({p[i], q[i], b->color});
    }
    DrawItem item;
    item.kind = DrawItem::Kind::Vertices;
    item.vertices.first = first;
    item.vertices.count = static_cast<std::uint32_t>(frame.vertices.size()) - first;
    item.vertices.texture = builtin_textures::BillboardShapes();
    item.vertices.blend = {BlendFactor::SrcAlpha,
                           additive ? BlendFactor::One : BlendFactor::OneMinusSrcAlpha, false, true,
                           CullMode::Off};
    item.queue = render_queue::kTransparent;
    // The whole batch sorts as one item at its mean depth: billboards at 4, 6 and 11 sort at 7.
    // Another see-through surface is drawn before or after all of them, not in between.
    item.distance = distanceSum / static_cast<float>(billboardOrder_.size());
    pass.items.push_back(std::move(item));
  }
}

void RenderSystem::BuildFrame(RenderFrame& frame) {
  frame.Clear();
  const Vector2 size = ScreenSize();
  frame.width = static_cast<int>(size.x);
  frame.height = static_cast<int>(size.y);
  frame.clearColor = clearColor_;
  glyphs_->BeginFrame();

  frame.light.ambient = ambient_;
  if (Light* light = MainLight()) {
    const Color c = light->GetColor();
    const float k = light->Intensity();
    // Not clamped: (1, 0.5, 0) at intensity 2 becomes (2, 1, 0). With no enabled light the black
    // set by Clear stays.
    frame.light.color = {c.r * k, c.g * k, c.b * k, 1};
    frame.light.direction = math::Normalized(light->Direction());
  }

  for (RenderContributor* c : contributors_) c->PrepareFrame(frame);

  // Comes after PrepareFrame, so a renderer that a contributor moved there is culled by its new
  // bounds.
  RefreshChangedRenderers();

  SortCameras(drawingCameras_);
  for (Camera* camera : drawingCameras_) {
    // The reference points into frame.passes, and another AddPass may reallocate that list, so
    // nothing called for this camera may add a pass.
    CameraPass& pass = frame.AddPass();
    pass.view = camera->WorldToCameraMatrix();
    pass.projection = camera->ProjectionMatrix();
    const Transform& t = camera->GetTransform();
    pass.position = t.Position();
    pass.clear = camera->ClearFlags();
    pass.background = camera->BackgroundColor();
    pass.viewport = camera->PixelRect();
    pass.orthographic = camera->Orthographic();
    pass.nearClip = camera->NearClipPlane();
    pass.farClip = camera->FarClipPlane();
    const Frustum frustum(pass.projection * pass.view);
    const LayerMask mask = camera->CullingMask();
    const Vector3 forward = t.Forward();
    for (std::size_t r = 0; r < placed_.size(); ++r) {
      const Placed& c = placed_[r];
      if (!mask.Contains(c.layer) || !frustum.Intersects(c.bounds)) continue;
      const std::size_t first = pass.items.size();
      const float centre = glm::dot(c.bounds.center - pass.position, forward);
      renderers_[r]->Submit(frame, pass, centre);
      // Opaque items sort by their far side: what lies under everything else (the ground, the
      // streets, a floor) is drawn after what stands on it and is mostly hidden by the depth test
      // instead of shaded and then painted over. See-through ones keep their centres.
      const float farSide = centre + glm::dot(c.bounds.extents, glm::abs(forward));
      // Covers just the items this renderer submitted. A floor centred at 20 and reaching 50 along
      // the view sorts at 70, after a house at 30 reaching 5, which sorts at 35.
      for (std::size_t i = first; i < pass.items.size(); ++i)
        if (!IsTransparentQueue(pass.items[i].queue)) pass.items[i].distance = farSide;
    }
    AddBillboards(*camera, frame, pass);
    for (RenderContributor* c : contributors_) c->ContributeWorld(*camera, frame, pass);
    SortItems(pass.items);
    // Needs the full item list, so it follows the contributors' world content. screenItems, filled
    // next, are not sorted and keep the order they were added in.
    pass.depthTexture = camera->RendersDepthTexture() && ReadsSceneDepth(pass.items);
    for (RenderContributor* c : contributors_) c->ContributeCameraScreen(*camera, frame, pass);
  }
  for (RenderContributor* c : contributors_) c->ContributeOverlay(frame);
}

void RenderSystem::TakeScreenshot() {
  // The request is taken before OnScreenshot is raised, so a handler can ask for another picture.
  // The explicit clear is needed because a moved-from string need not be empty, and an empty path
  // means no request.
  const std::string path = std::move(screenshotPath_);
  screenshotPath_.clear();
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels;
  std::string error;
  bool ok = backend_->ReadPixels(w, h, pixels);
  if (!ok) error = "this renderer keeps no pixels";
  if (ok) ok = WritePng(path, w, h, pixels, error);
  if (ok)
    Log::Info(Log::Cat("screenshot saved to ", path, " (", w, "x", h, ")"));
  else
    Log::Error(Log::Cat("screenshot ", path, " not saved: ", error));
  OnScreenshot.Raise(path, ok);
}

void RenderSystem::OnRender(World&) {
  BuildFrame(frame_);
  backend_->Draw(frame_);
  // Read before Present, since a presented back buffer need not keep its contents.
  if (!screenshotPath_.empty()) TakeScreenshot();
  backend_->Present();
  // The quads' vertices are already in frame_. BuildFrame called on its own leaves the queue as it
  // was.
  billboards_.Clear();
}

}  // namespace engine
