#include "scenes/city/figure_kit.h"

#include "engine/navigation/nav_mesh.h"
#include "game/city/crowds/figure.h"
#include "scenes/art/keyed_curves.h"

namespace Scenes::City {

using engine::AnimationTrack;

AnimationTrack StrideSwing(const char* path, float degrees, float stride) {
  return AnimationTrack::EulerAngles(
             Art::Through({{0, 0}, {stride / 4, degrees}, {stride * 3 / 4, -degrees}, {stride, 0}}),
             Art::Through({{0, 0}}), Art::Through({{0, 0}}))
      .At(path);
}

AnimationTrack StrideBob(const char* path, float stride, float base, float height) {
  return AnimationTrack::Position(Art::Through({{0, 0}}),
                                  Art::Through({{0, base},
                                                {stride / 4, base + height},
                                                {stride / 2, base},
                                                {stride * 3 / 4, base + height},
                                                {stride, base}}),
                                  Art::Through({{0, 0}}))
      .At(path);
}

AnimationTrack Breath(const char* path, float breath, float swell) {
  return AnimationTrack::Scale(Art::Through({{0, 1}}),
                               Art::Through({{0, 1}, {breath / 2, swell}, {breath, 1}}),
                               Art::Through({{0, 1}}))
      .At(path);
}

std::shared_ptr<engine::AnimatorController> RestOrRunController(
    const char* rest, float breath, float swell, float stride,
    std::initializer_list<AnimationTrack> run) {
  using Game::Stickmens::Figure;
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddBool(Figure::IS_RUN);
  c->AddState(rest, breath, true).AddTrack(Breath("Body", breath, swell));
  engine::AnimatorState& running = c->AddState("Run", stride, true);
  for (const AnimationTrack& track : run) running.AddTrack(track);
  c->AddTransition(rest, "Run").IfTrue(Figure::IS_RUN);
  c->AddTransition("Run", rest).IfFalse(Figure::IS_RUN);
  return c;
}

FigureBody AddFigureBody(engine::GameObject& root, float radius, float height,
                         const FigureAgent& agent) {
  FigureBody f{};
  f.body = &root.AddComponent<engine::Rigidbody>();
  f.body->SetIsKinematic(true);
  f.body->SetUseGravity(false);
  f.capsule = &root.AddComponent<engine::CapsuleCollider>();
  f.capsule->SetRadius(radius);
  f.capsule->SetHeight(height);
  f.capsule->SetCenter({0, height / 2, 0});
  f.agent = &root.AddComponent<engine::NavMeshAgent>();
  f.agent->SetRadius(agent.radius);
  f.agent->SetHeight(height);
  f.agent->SetSpeed(agent.speed);
  f.agent->SetAcceleration(agent.acceleration);
  f.agent->SetAngularSpeed(agent.angularSpeed);
  f.agent->SetAreaMask(1 << engine::NavMesh::kWalkable);
  return f;
}

}  // namespace Scenes::City
