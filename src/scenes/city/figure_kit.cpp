/*
 * Builds the animation and the physical body of walking figures. Two families of tracks share the
 * same curves: one moves transforms by path, the other emits named floats that pose the parts of a
 * single PartsRenderer. Both feed the same two-state machine of rest and run. For the float family
 * the animator needs its controller before FoldFigure is called, because the bindings are found by
 * walking that controller's tracks. Each setter then works from the rest pose recorded at that
 * moment.
 */
#include "scenes/city/figure_kit.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "game/city/crowds/figure.h"
#include "scenes/art/keyed_curves.h"

namespace Scenes::City {

using engine::AnimationTrack;

namespace {

using engine::AnimationCurve;

// With 30 degrees and a stride of 0.8 s the keys are 0 at 0 s, 30 at 0.2 s, -30 at 0.6 s and 0 at
// 0.8 s. The curve ends on the value it starts with, so the loop closes without a jump.
AnimationCurve SwingCurve(float degrees, float stride) {
  return Art::Through({{0, 0}, {stride / 4, degrees}, {stride * 3 / 4, -degrees}, {stride, 0}});
}

// The peaks fall at the quarter and three-quarter marks, where SwingCurve is at its extremes, so
// body and limbs stay in step as long as both are given the same stride.
AnimationCurve BobCurve(float stride, float base, float height) {
  return Art::Through({{0, base},
                       {stride / 4, base + height},
                       {stride / 2, base},
                       {stride * 3 / 4, base + height},
                       {stride, base}});
}

AnimationCurve BreathCurve(float breath, float swell) {
  return Art::Through({{0, 1}, {breath / 2, swell}, {breath, 1}});
}

AnimationCurve Still(float value) { return Art::Through({{0, value}}); }

// A pose binding names its part and what it moves: "Body" + BOB.
constexpr char kChannelMark = ':';
constexpr const char* BOB = "bob";
constexpr const char* BREATH = "breath";
constexpr const char* STRIDE = "stride";
constexpr std::size_t kMaxStrideLimbs = 4;

// What holds a folded figure's parts while the renderer draws them.
constexpr const char* FOLDED_PARTS = "Parts";

// "Body" and "bob" give "Body:bob". BindPose splits at the first colon, so a part path must not
// contain one.
std::string PoseBinding(const char* part, const char* channel) {
  return std::string(part) + kChannelMark + channel;
}

// The rest name is used for the state and for both transitions, so it must differ from "Run". The
// run tracks are copied because the elements of an initializer list are const.
std::shared_ptr<engine::AnimatorController> RestOrRun(const char* rest, float breath,
                                                      AnimationTrack breathing, float stride,
                                                      std::initializer_list<AnimationTrack> run) {
  using Game::Stickmens::Figure;
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddBool(Figure::IS_RUN);
  c->AddState(rest, breath, true).AddTrack(std::move(breathing));
  engine::AnimatorState& running = c->AddState("Run", stride, true);
  for (const AnimationTrack& track : run) running.AddTrack(track);
  c->AddTransition(rest, "Run").IfTrue(Figure::IS_RUN);
  c->AddTransition("Run", rest).IfFalse(Figure::IS_RUN);
  return c;
}

}  // namespace

AnimationTrack StrideSwing(const char* path, float degrees, float stride) {
  return AnimationTrack::EulerAngles(SwingCurve(degrees, stride), Still(0), Still(0)).At(path);
}

// The track holds x and z at 0 and takes `base` as the height itself, so a part that rests off the
// centre line would lose its offset. PoseBob differs: its value is added to the part's rest
// position.
AnimationTrack StrideBob(const char* path, float stride, float base, float height) {
  return AnimationTrack::Position(Still(0), BobCurve(stride, base, height), Still(0)).At(path);
}

AnimationTrack Breath(const char* path, float breath, float swell) {
  return AnimationTrack::Scale(Still(1), BreathCurve(breath, swell), Still(1)).At(path);
}

std::shared_ptr<engine::AnimatorController> RestOrRunController(
    const char* rest, float breath, float swell, float stride,
    std::initializer_list<AnimationTrack> run) {
  return RestOrRun(rest, breath, Breath("Body", breath, swell), stride, run);
}

AnimationTrack PoseBob(const char* part, float stride, float base, float height) {
  return AnimationTrack::Float(PoseBinding(part, BOB), BobCurve(stride, base, height));
}

AnimationTrack PoseBreath(const char* part, float breath, float swell) {
  return AnimationTrack::Float(PoseBinding(part, BREATH), BreathCurve(breath, swell));
}

// The amplitude is 1, so the value is a share of each limb's own angle: at 0.5 a limb of 30
// degrees stands at 15 and one of -30 at -15.
AnimationTrack PoseStride(float stride) {
  return AnimationTrack::Float(STRIDE, SwingCurve(1, stride));
}

std::shared_ptr<engine::AnimatorController> PosedRestOrRunController(
    const char* rest, float breath, float swell, float stride,
    std::initializer_list<AnimationTrack> run) {
  return RestOrRun(rest, breath, PoseBreath("Body", breath, swell), stride, run);
}

namespace {

// Connects one pose binding to its part. Each channel moves the part from its pose at rest, so a
// figure built larger (a scaled body) stays so while it breathes. The setter holds a handle, which
// a copied figure's animator carries over to the copy's own renderer.
void BindPose(engine::Animator& animator, const std::string& binding, engine::PartsRenderer& parts,
              engine::GameObject& root, engine::Transform& body) {
  // A binding without the mark names no part and is passed over without an error.
  const std::size_t mark = binding.find(kChannelMark);
  if (mark == std::string::npos) return;
  const std::string path = binding.substr(0, mark), channel = binding.substr(mark + 1);
  const engine::Transform* object = root.GetTransform().Find(path);
  // An object that cannot be found and one that is not among the body's parts both end up as -1,
  // and so share the error below.
  const int index = object ? engine::PartsRenderer::PartIndex(body, *object) : -1;
  if (index < 0) {
    engine::Log::Error(engine::Log::Cat("figure \"", root.Name(), "\": no part \"", path,
                                        "\" for the pose track \"", binding, "\""));
    return;
  }
  const auto part = static_cast<std::size_t>(index);
  // Copied by value, so the setters keep offsetting from the original pose rather than from the
  // last one they wrote, and the motion cannot accumulate.
  const engine::PartsRenderer::Part rest = parts.GetPart(part);
  const engine::Handle<engine::PartsRenderer> renderer(&parts);
  engine::Animator::FloatSetter setter;
  if (channel == BOB)
    setter = [renderer, part, position = rest.position](engine::GameObject&, float height) {
      if (engine::PartsRenderer* r = renderer.Get())
        r->SetPartPosition(part, position + engine::Vector3(0, height, 0));
    };
  else if (channel == BREATH)
    setter = [renderer, part, scale = rest.scale](engine::GameObject&, float swell) {
      // Only y swells: a part built at scale 2 goes to 2.1 in height at a swell of 1.05, while its
      // width and depth stay put.
      if (engine::PartsRenderer* r = renderer.Get())
        r->SetPartScale(part, scale * engine::Vector3(1, swell, 1));
    };
  // A channel other than bob or breath leaves the setter empty, and the binding is then not
  // connected.
  if (setter) animator.BindFloat(binding, std::move(setter));
}

// The limbs of a stride, each swung from its pose at rest; the setter carries them by value.
void BindStride(engine::Animator& animator, engine::PartsRenderer& parts, engine::GameObject& root,
                engine::Transform& body, std::initializer_list<StrideLimb> limbs) {
  struct Limb {
    std::size_t part = 0;
    engine::Quaternion rest{1, 0, 0, 0};
    float degrees = 0;
  };
  std::array<Limb, kMaxStrideLimbs> swung{};
  std::size_t count = 0;
  for (const StrideLimb& limb : limbs) {
    const engine::Transform* object = root.GetTransform().Find(limb.part);
    const int index = object ? engine::PartsRenderer::PartIndex(body, *object) : -1;
    // A limb that is missing or beyond the array's four places is reported and skipped; the others
    // still swing.
    if (index < 0 || count == kMaxStrideLimbs) {
      engine::Log::Error(engine::Log::Cat("figure \"", root.Name(),
                                          "\": the stride cannot swing \"", limb.part, "\""));
      continue;
    }
    const auto part = static_cast<std::size_t>(index);
    swung[count++] = {part, parts.GetPart(part).rotation, limb.degrees};
  }
  const engine::Handle<engine::PartsRenderer> renderer(&parts);
  animator.BindFloat(STRIDE, [renderer, swung, count](engine::GameObject&, float stride) {
    engine::PartsRenderer* r = renderer.Get();
    if (!r) return;
    // Only the first `count` entries were filled. The swing is multiplied on the right of the rest
    // rotation, so it turns about the limb's own x axis however the limb was posed.
    for (std::size_t i = 0; i < count; ++i)
      r->SetPartRotation(
          swung[i].part,
          swung[i].rest * engine::math::AngleAxis(stride * swung[i].degrees, engine::math::kRight));
  });
}

}  // namespace

engine::PartsRenderer& FoldFigure(engine::GameObject& root, engine::Transform& body,
                                  const engine::Bounds& bounds, engine::Animator& animator,
                                  std::initializer_list<StrideLimb> stride) {
  auto& parts = root.AddComponent<engine::PartsRenderer>();
  // The parts must be taken before anything is bound, since the bindings look up part indices and
  // read rest poses from this renderer.
  parts.TakeParts(body);
  parts.SetLocalBounds(bounds);
  // Every state is scanned, so a part posed only while running is bound as well. The stride is
  // left out because it names no single part and BindStride connects it.
  if (const auto& controller = animator.Controller())
    for (int s = 0; s < controller->StateCount(); ++s)
      for (const AnimationTrack& track : controller->State(s).Tracks())
        if (track.property == engine::TrackProperty::Float && track.binding != STRIDE)
          BindPose(animator, track.binding, parts, root, body);
  if (stride.size() > 0) BindStride(animator, parts, root, body, stride);
  // The parts wait, inactive, under a holder of their own: a running root then tells one child,
  // not every part, that it moved.
  engine::GameObject& folded = root.GetScene().CreateObject(FOLDED_PARTS, &root.GetTransform());
  // This reparenting has to follow the binding: parts are looked up by their path from the root,
  // and the holder adds a level to that path.
  folded.SetLayer(root.Layer());
  folded.SetActive(false);
  body.SetParent(&folded.GetTransform(), false);
  body.GetGameObject().SetActive(false);
  return parts;
}

FigureBody AddFigureBody(engine::GameObject& root, float radius, float height,
                         const FigureAgent& agent) {
  FigureBody f{};
  f.body = &root.AddComponent<engine::Rigidbody>();
  // Kinematic and free of gravity, the body leaves the movement to the agent instead of falling or
  // being pushed by contacts.
  f.body->SetIsKinematic(true);
  f.body->SetUseGravity(false);
  f.capsule = &root.AddComponent<engine::CapsuleCollider>();
  f.capsule->SetRadius(radius);
  f.capsule->SetHeight(height);
  // A capsule is placed by its middle, so half the height puts its foot at the root's origin: a
  // height of 1.8 gives a centre at 0.9.
  f.capsule->SetCenter({0, height / 2, 0});
  f.agent = &root.AddComponent<engine::NavMeshAgent>();
  // The agent has a radius of its own, so the room it keeps when steering can differ from the
  // capsule that is touched; the height is shared.
  f.agent->SetRadius(agent.radius);
  f.agent->SetHeight(height);
  f.agent->SetSpeed(agent.speed);
  f.agent->SetAcceleration(agent.acceleration);
  f.agent->SetAngularSpeed(agent.angularSpeed);
  // The mask holds one bit per area, so the area's index is shifted into a bit rather than passed
  // as it is.
  f.agent->SetAreaMask(1 << engine::NavMesh::kWalkable);
  return f;
}

}  // namespace Scenes::City
