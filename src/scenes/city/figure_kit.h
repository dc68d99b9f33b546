#pragma once
// What the city's walking figures share, the stickmen and the SWAT units: the tracks their
// animators run on and the body that the monster touches and the agent moves.

#include <initializer_list>
#include <memory>

#include "engine/animation/animation_track.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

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
