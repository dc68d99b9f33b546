#pragma once
// The physics backend on the Bullet library. It runs without a device, so the game and the
// headless runs share it.

#include <memory>

#include "engine/physics/physics_backend.h"

namespace engine {

std::unique_ptr<PhysicsBackend> CreateBulletPhysicsBackend();

}  // namespace engine
