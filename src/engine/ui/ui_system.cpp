/*
 * Lays out, draws and ray-casts the canvases registered with a world. PrepareFrame lays out the
 * active root canvases and turns each into draw items that point into the frame's shared vertex
 * list; the Contribute methods then hand those items to a camera's world pass, a camera's screen
 * items or the overlay, so they depend on PrepareFrame having run for the same frame. Ray casts
 * lay out again and walk the same trees in drawing order, then reverse the hits to put the topmost
 * first.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/insertion_sort.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

const BlendState kScreenBlend{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false,
                              CullMode::Off};
const BlendState kWorldBlend{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, true,
                             CullMode::Off};

// The camera that shows a camera canvas, or null when it is drawn as an overlay.
Camera* ShowingCamera(const Canvas& canvas) {
  if (canvas.GetRenderMode() != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* c = canvas.WorldCamera();
  return c && c->IsActiveAndEnabled() ? c : nullptr;
}

// A missing or disabled group passes the parent's value on. A group of 0.5 under 0.5 gives 0.25,
// or 0.5 when it ignores its parents.
float GroupAlpha(float parent, const CanvasGroup* g) {
  if (!g || !g->IsEnabled()) return parent;
  return g->IgnoreParentGroups() ? g->Alpha() : parent * g->Alpha();
}

// The same inheritance with a logical and: a blocking group under one that does not block stays
// open to the pointer unless it ignores its parents.
bool GroupBlocks(bool parent, const CanvasGroup* g) {
  if (!g || !g->IsEnabled()) return parent;
  return g->IgnoreParentGroups() ? g->BlocksRaycasts() : parent && g->BlocksRaycasts();
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(&world) {
  ConnectRenderer();
  // Picks up the canvases that were already active before this system existed, including those of
  // the persistent scene.
  std::vector<Scene*> scenes = world.LoadedScenes();
  scenes.push_back(&world.PersistentScene());
  for (Scene* scene : scenes)
    for (Canvas* c : scene->FindObjectsOfType<Canvas>())
      if (c->IsActiveAndEnabled()) Register(*c);
}

UiSystem::~UiSystem() {
  // Canvases can outlive the system, so their back pointers must not be left aimed at it.
  for (Canvas* c : canvases_) c->registeredWith_ = nullptr;
}

void UiSystem::ConnectRenderer() {
  // The render system may appear after this one, so OnInput tries again each time; once connected,
  // this check prevents adding the contributor twice.
  if (renderer_) return;
  if (RenderSystem* rs = world_->Get<RenderSystem>()) {
    rs->AddContributor(*this);
    renderer_ = rs;
  }
}

void UiSystem::Register(Canvas& c) {
  // The back pointer doubles as the guard against listing a canvas twice, which would draw it
  // twice.
  if (c.registeredWith_ == this) return;
  canvases_.push_back(&c);
  c.registeredWith_ = this;
}

void UiSystem::Unregister(Canvas& c) {
  // The list holds plain pointers, so a canvas has to be taken out before it is destroyed.
  std::erase(canvases_, &c);
  c.registeredWith_ = nullptr;
}

// A screen canvas covers the screen's safe area: what the notch and the rounded corners leave.
void UiSystem::LayoutCanvas(Canvas& canvas, const Rect& safe) {
  if (!canvas.IsScreenSpace()) return;
  const Vector2 screen(safe.width, safe.height);
  RectTransform* root = canvas.GetComponent<RectTransform>();
  if (!root) return;
  // The scale factor has to be settled first, because the root's size is derived from it.
  if (const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>();
      scaler && scaler->IsEnabled())
    canvas.SetScaleFactor(scaler->ComputeScaleFactor(screen));
  const float f = canvas.ScaleFactor();
  // The root's size is in canvas units: 1080 pixels at a factor of 0.5 make 2160 units, which the
  // local scale of 0.5 set below turns back into 1080 pixels.
  bool resized = root->SetRootSize(screen / f);
  // The position set below is the centre of the safe area, so the root covers that area only with
  // a centred pivot.
  if (root->pivot_ != Vector2(0.5f, 0.5f)) {
    root->pivot_ = {0.5f, 0.5f};
    resized = true;
  }
  Transform& t = root->GetTransform();
  const Vector3 centre(safe.Center(), 0);
  // Under a parent the world values have to be set; without one the local values are the same.
  // Each is compared before writing, so a steady screen leaves the transform untouched.
  if (t.Parent()) {
    if (t.Position() != centre) t.SetPosition(centre);
    if (t.Rotation() != math::Identity()) t.SetRotation(math::Identity());
  } else {
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
    if (t.LocalRotation() != math::Identity()) t.SetLocalRotation(math::Identity());
  }
  if (t.LocalScale() != Vector3(f)) t.SetLocalScale(Vector3(f));
  // Everything below moves with the screen's size; otherwise each element laid itself out when
  // it changed.
  if (resized) root->Relayout();
}

const std::vector<Canvas*>& UiSystem::SortedRoots() const {
  // The result lives in a shared buffer that the next call overwrites; RootCanvases returns a copy
  // for callers that need to keep it.
  roots_.clear();
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots_.push_back(c);
  // An insertion sort leaves canvases of equal order in the order they were registered.
  InsertionSort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  return roots_;
}

std::vector<Canvas*> UiSystem::RootCanvases() const { return SortedRoots(); }

void UiSystem::Layout() {
  const Rect safe = Screen::SafeArea(world_);
  // This loop runs over the shared buffer itself, so nothing reached from LayoutCanvas may sort
  // the roots again.
  for (Canvas* c : SortedRoots()) LayoutCanvas(*c, safe);
}

void UiSystem::OnInput(World&) {
  ConnectRenderer();
  // Before any component of the frame starts, so that Start reads the screen's layout.
  Layout();
}

// ---- drawing ----

void UiSystem::BuildCanvas(Canvas& canvas, RenderFrame& frame, CanvasDraws& out) {
  // Walks the tree depth first, parents before children, and that order is the painting order
  // within the canvas. Each graphic fills scratch_ with local vertices, which are moved to world
  // space, tinted, faded by the group alpha and appended to the frame.
  out.canvas = &canvas;
  out.centre = canvas.GetTransform().Position();
  const bool screen = canvas.IsScreenSpace();
  const BlendState& blend = screen ? kScreenBlend : kWorldBlend;
  UiPopulateContext context;
  context.glyphs = renderer_ ? &renderer_->Glyphs() : nullptr;

  // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
  auto visit = [&](auto& self, Transform& t, float parentAlpha) -> void {
    GameObject& obj = t.GetGameObject();
    if (!obj.ActiveInHierarchy()) return;
    const float alpha = GroupAlpha(parentAlpha, obj.GetComponent<CanvasGroup>());
    // Full transparency skips this object's graphics but not its children, since a group further
    // down may ignore its parents and be visible.
    if (alpha > 0) {
      for (const auto& component : obj.Components()) {
        auto* g = ComponentAs<Graphic>(*component);
        if (!g || !g->IsEnabled() || g->IsDestroyPending()) continue;
        const Matrix4& m = t.LocalToWorldMatrix();
        // The length of the matrix's first column is the horizontal scale. On a screen canvas with
        // a factor of 1.5 an unscaled element gets 1.5 pixels per unit, so text is laid out at the
        // size it is shown.
        context.pixelsPerUnit = screen ? glm::length(Vector3(m[0])) : 1.0f;
        scratch_.clear();
        TexturePtr texture = g->Populate(scratch_, context);
        if (scratch_.empty()) continue;
        const Color tint = g->Tint();
        const auto first = static_cast<std::uint32_t>(frame.vertices.size());
        for (const UiVertex& v : scratch_) {
          const Color& c = v.color;
          frame.vertices.push_back(
              {Vector3(m * Vector4(v.position, 1)),
               v.uv,
               {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha}});
        }
        const auto count = static_cast<std::uint32_t>(scratch_.size());
        if (!out.items.empty()) {
          VertexDraw& last = out.items.back().vertices;
          // A graphic with the same texture whose vertices follow directly extends the last draw:
          // first 0 and count 6, joined by 6 vertices starting at 6, become count 12. Earlier
          // items are not tried, because joining them would change the painting order.
          if (last.texture == texture && last.first + last.count == first) {
            last.count += count;
            continue;
          }
        }
        DrawItem item;
        item.kind = DrawItem::Kind::Vertices;
        item.queue = render_queue::kTransparent;
        item.sortingOrder = canvas.SortingOrder();
        item.vertices = {first, count, std::move(texture), blend};
        out.items.push_back(std::move(item));
      }
    }
    for (Transform* child : t.Children()) self(self, *child, alpha);
  };
  visit(visit, canvas.GetTransform(), 1.0f);
}

void UiSystem::PrepareFrame(RenderFrame& frame) {
  // Whatever changed since the frame's input (a scaler, a new canvas) shows in this picture.
  Layout();
  // The canvases' draw lists keep their storage from frame to frame.
  builtCount_ = 0;
  // Layout has just refilled roots_, so this loop needs no sorting of its own.
  for (Canvas* c : roots_) {
    // built_ grows when needed and does not shrink here; builtCount_ tells how many entries belong
    // to this frame. Growing comes before the reference is taken, as it could move the entries.
    if (builtCount_ == built_.size()) built_.emplace_back();
    CanvasDraws& d = built_[builtCount_++];
    d.items.clear();
    BuildCanvas(*c, frame, d);
  }
}

void UiSystem::ContributeWorld(const Camera& camera, RenderFrame&, CameraPass& pass) {
  const Vector3 forward = camera.GetTransform().Forward();
  for (const CanvasDraws& d : Built()) {
    if (d.canvas->IsScreenSpace() ||
        !camera.CullingMask().Contains(d.canvas->GetGameObject().Layer()))
      continue;
    // Depth along the view direction rather than straight-line distance: an offset of (3, 0, 4)
    // with forward (0, 0, 1) gives 4, not 5. The whole canvas shares one value, so its items are
    // not set apart by depth.
    const float distance = glm::dot(d.centre - pass.position, forward);
    // Taken by value, because several cameras can show the same canvas, each with its own
    // distance.
    for (DrawItem item : d.items) {
      item.distance = distance;
      pass.items.push_back(std::move(item));
    }
  }
}

void UiSystem::ContributeCameraScreen(const Camera& camera, RenderFrame&, CameraPass& pass) {
  for (const CanvasDraws& d : Built())
    if (ShowingCamera(*d.canvas) == &camera)
      pass.screenItems.insert(pass.screenItems.end(), d.items.begin(), d.items.end());
}

void UiSystem::ContributeOverlay(RenderFrame& frame) {
  // A camera canvas whose camera is missing or inactive is drawn here too.
  for (const CanvasDraws& d : Built())
    if (d.canvas->IsScreenSpace() && !ShowingCamera(*d.canvas))
      frame.overlay.insert(frame.overlay.end(), d.items.begin(), d.items.end());
}

// ---- ray casts ----

std::vector<UiRaycastResult> UiSystem::RaycastAll(const Vector2& point) {
  // Makes the hits match the current screen size and scale, even when something changed after the
  // frame's input.
  Layout();
  // Topmost first: overlays (the last drawn first), then camera canvases by camera depth, then
  // world canvases (their hits are ordered by distance below).
  struct Entry {
    Canvas* canvas;
    // 0 for overlays, 1 for canvases shown by a camera, 2 for world canvases.
    int rank;
    float depth;
    int order;
    // The place among the sorted roots. With all else equal the higher index is drawn later, so it
    // comes first here.
    std::size_t index;
  };
  std::vector<Entry> order;
  const std::vector<Canvas*> canvases = RootCanvases();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    const Camera* cam = ShowingCamera(*c);
    const int rank = c->GetRenderMode() == RenderMode::WorldSpace ? 2 : (cam ? 1 : 0);
    order.push_back({c, rank, cam ? cam->Depth() : 0.0f, c->SortingOrder(), i});
  }
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.order != b.order) return a.order > b.order;
    return a.index > b.index;
  });

  std::vector<UiRaycastResult> results;
  std::vector<UiRaycastResult> world;
  for (const Entry& entry : order) {
    Canvas* canvas = entry.canvas;
    std::vector<UiRaycastResult> hits;
    auto visit = [&](auto& self, Transform& t, bool parentBlocks) -> void {
      GameObject& obj = t.GetGameObject();
      if (!obj.ActiveInHierarchy()) return;
      const bool blocks = GroupBlocks(parentBlocks, obj.GetComponent<CanvasGroup>());
      // As in drawing, only this object's graphics are skipped; a child group that ignores its
      // parents can block again.
      if (blocks) {
        for (const auto& component : obj.Components()) {
          auto* g = ComponentAs<Graphic>(*component);
          if (!g || !g->IsEnabled() || g->IsDestroyPending() || !g->RaycastTarget()) continue;
          const RectTransform* rt = g->GetRectTransform();
          Vector2 local;
          if (!rt || !rt->ScreenPointToLocal(point, local) || !g->HitsLocalPoint(local)) continue;
          UiRaycastResult r;
          r.element = g;
          r.canvas = canvas;
          r.worldPosition = Vector3(t.LocalToWorldMatrix() * Vector4(local, 0, 1));
          // Only world hits get a measured distance, taken from the event camera; the others keep
          // the default.
          if (!canvas->IsScreenSpace())
            if (Camera* cam = rt->EventCamera())
              r.distance = glm::distance(cam->GetTransform().Position(), r.worldPosition);
          hits.push_back(r);
        }
      }
      for (Transform* child : t.Children()) self(self, *child, blocks);
    };
    visit(visit, canvas->GetTransform(), true);
    // The walk follows the painting order, so the last hit is the topmost one.
    std::reverse(hits.begin(), hits.end());
    auto& into = canvas->IsScreenSpace() ? results : world;
    into.insert(into.end(), hits.begin(), hits.end());
  }
  // World hits from different canvases are mixed by distance. The stable sort keeps hits at equal
  // distance, such as a label on its panel, topmost first.
  std::stable_sort(
      world.begin(), world.end(),
      [](const UiRaycastResult& a, const UiRaycastResult& b) { return a.distance < b.distance; });
  results.insert(results.end(), world.begin(), world.end());
  return results;
}

bool UiSystem::IsOverScreenInterface(const Vector2& point) {
  for (const UiRaycastResult& r : RaycastAll(point))
    if (r.canvas->IsScreenSpace()) return true;
  return false;
}

void UiSystem::RaycastPointer(const Vector2& point, std::vector<PointerHit>& hits) {
  // Hits are appended in order, and what the caller's list already holds stays in front.
  for (const UiRaycastResult& r : RaycastAll(point))
    hits.push_back(
        {&r.element->GetGameObject(), r.canvas->IsScreenSpace(), r.worldPosition, r.distance});
}

UiSystem& InstallUi(World& world) {
  UiSystem& ui = world.AddSubsystem<UiSystem>(world);
  // Offers the same object under the raycaster interface, so code looking for one need not know
  // about UiSystem.
  world.Provide<PointerRaycaster>(ui);
  return ui;
}

}  // namespace engine
