/*
 * Turns a destination into a stick direction and queues it. WayAlongMesh picks the point to aim at
 * and returns the unit direction there; SetStick passes a direction on only if it differs from the
 * held one.
 */
#include "app/autoplay/steering.h"

#include <cmath>

#include "app/autoplay/scene_driver.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"

namespace app::autoplay {

namespace {
// Path corners closer than this are passed.
constexpr float kCornerReached = 0.3f;
}  // namespace

void SetStick(BotContext& bot, engine::Vector2& held, const engine::Vector2& direction) {
  // Rounded to hundredths: 0.7071 and 0.7099 both become 0.71, so the second queues nothing.
  const engine::Vector2 rounded{std::round(direction.x * 100) / 100,
                                std::round(direction.y * 100) / 100};
  if (rounded == held) return;
  held = rounded;
  bot.input.SetStick(rounded);
}

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

engine::Vector2 WayAlongMesh(engine::World& world, const engine::Vector3& from,
                             const engine::Vector3& to, float straightReach) {
  engine::Vector3 aim = to;
  auto* navigation = world.Get<engine::NavigationWorld>();
  engine::NavMeshPath path;
  // A path of any status but PathInvalid is followed. Without one, or with all its corners already
  // reached, the aim stays the target itself.
  if (FlatDistance(from, to) > straightReach && navigation &&
      navigation->CalculatePath(from, to, engine::NavMesh::AllAreas, path) &&
      path.status != engine::NavMeshPathStatus::PathInvalid) {
    for (const engine::Vector3& corner : path.corners)
      if (FlatDistance(from, corner) > kCornerReached) {
        aim = corner;
        break;
      }
  }
  const engine::Vector2 way{aim.x - from.x, aim.z - from.z};
  const float length = glm::length(way);
  // Dividing by a length near zero would give a meaningless direction.
  return length > 1e-3f ? way / length : engine::Vector2{0, 0};
}

}  // namespace app::autoplay
