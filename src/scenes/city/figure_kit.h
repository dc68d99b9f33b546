#pragma once
// What the city's walking figures share, the stickmen and the SWAT units: the tracks their
// animators run on and the body that the monster touches and the agent moves.

#include <initializer_list>
#include <memory>

#include "engine/animation/animation_track.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/parts_renderer.h"

namespace Scenes::City {

// A limb swinging about x from its joint over one running stride of `stride` seconds: out to
// `degrees` a quarter of the way in, back through the joint to -`degrees` at three quarters.
engine::AnimationTrack StrideSwing(const char* path, float degrees, float stride);
// A bob from `base` up by `height` at every step, two a stride.
engine::AnimationTrack StrideBob(const char* path, float stride, float base, float height);
// A breath at rest: the figure swells upward to `swell` halfway through and settles back.
engine::AnimationTrack Breath(const char* path, float breath, float swell);

// The animator of a figure whose "IsRun" switches between a state of rest named `rest`, breathing
// (see Breath) over `breath` seconds, and "Run", a loop of one `stride` playing the tracks `run`.
std::shared_ptr<engine::AnimatorController> RestOrRunController(
    const char* rest, float breath, float swell, float stride,
    std::initializer_list<engine::AnimationTrack> run);

// A figure drawn by one PartsRenderer on its root instead of an object per part (a crowd of them
// is cheap to run): its animator's float tracks pose the parts. The tracks and the machine below
// move the same as the transform tracks above, each on a binding named after the part it poses
// (`part`: "Body"), which FoldFigure connects.
engine::AnimationTrack PoseBob(const char* part, float stride, float base, float height);
engine::AnimationTrack PoseBreath(const char* part, float breath, float swell);
// One stride for all of a figure's swinging limbs (FoldFigure's `stride`), as StrideSwing swings
// each: one track to play instead of one a limb.
engine::AnimationTrack PoseStride(float stride);
// RestOrRunController for a figure so drawn; the rest breathes the part "Body".
std::shared_ptr<engine::AnimatorController> PosedRestOrRunController(
    const char* rest, float breath, float swell, float stride,
    std::initializer_list<engine::AnimationTrack> run);

// A limb that PoseStride swings from its joint: out to `degrees` (against the stride when
// negative).
struct StrideLimb {
  const char* part;
  float degrees;
};

// Takes the parts below `body` (a child of `root`) into a PartsRenderer on `root` that keeps to
// `bounds` (in the root's space) in any pose, leaves the part objects inactive for the renderer to
// unfold into, and binds every pose track of `animator`'s machine to the parts it names, the
// stride to the limbs of `stride` (at most four).
engine::PartsRenderer& FoldFigure(engine::GameObject& root, engine::Transform& body,
                                  const engine::Bounds& bounds, engine::Animator& animator,
                                  std::initializer_list<StrideLimb> stride = {});

// How the figure's agent moves it.
struct FigureAgent {
  float radius;
  float speed;
  float acceleration;
  float angularSpeed;
};

struct FigureBody {
  engine::Rigidbody* body;
  engine::CapsuleCollider* capsule;
  engine::NavMeshAgent* agent;
};

// A kinematic body on `root` with a standing capsule of `radius` and `height` for the monster to
// touch, and an agent of that height on the walkable area.
FigureBody AddFigureBody(engine::GameObject& root, float radius, float height,
                         const FigureAgent& agent);

}  // namespace Scenes::City
