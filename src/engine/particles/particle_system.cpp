/*
 * Emits, moves and draws the particles of one component. Enabling it joins the world's
 * ParticleSimulation, which then calls Step: live particles move first, and new ones are then
 * emitted with the age they have reached by the end of the frame, so the order keeps them from
 * being moved twice. Positions and velocities are held in simulation space, and a Frame carries
 * the conversions to and from the world for one step. playing_ says that the effect runs and
 * emitting_ that its cycles go on; after Stop, particles can outlive both.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/billboards.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/raycast.h"
#include "engine/core/world.h"
#include "engine/particles/particle_simulation.h"

namespace engine {
namespace {
// These lower limits keep the loops in RunEmission finite: a looping cycle of length 0 would use
// up no time, and an endless burst with interval 0 would never pass the end of its cycle.
constexpr double kMinDuration = 0.01;
constexpr double kMinRepeatInterval = 0.01;
// Authored times are floats: a burst repeated up to the end of the cycle lands a hair past it.
constexpr double kTimeSlack = 1e-5;
// Bounced particles restart just off the surface so the next segment does not hit it again.
constexpr float kSurfaceOffset = 1e-3f;

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

// Values derived from the transform once per step.
struct ParticleSystem::Frame {
  Matrix4 toWorld{1};
  glm::mat3 linear{1};   // rotation and scale of directions from simulation space to world
  glm::mat3 inverse{1};  // world directions back into simulation space
  Matrix4 fromWorld{1};
  float scale = 1;
  Vector3 gravity{0};  // in simulation space
  bool world = false;
};

// Takes over the settings only. Live particles, the clock and the link to the simulation stay with
// the original.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main_(other.main_),
      emission_(other.emission_),
      shape_(other.shape_),
      lifetime_(other.lifetime_),
      collision_(other.collision_),
      render_(other.render_) {}

// OnDisable already clears simulation_ through Remove, so this acts only on a system that is still
// listed.
ParticleSystem::~ParticleSystem() {
  if (simulation_) simulation_->Remove(*this);
}

void ParticleSystem::OnEnable() {
  if (auto* simulation = GetWorld()->Get<ParticleSimulation>()) {
    simulation->Add(*this);
  } else {
    Log::Error(Log::Cat("ParticleSystem on \"", GetGameObject().Name(),
                        "\" needs a ParticleSimulation in its world"));
  }
  if (main_.playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
  // A hidden effect is over: it starts afresh when shown again.
  playing_ = false;
  emitting_ = false;
  particles_.clear();
  hits_.clear();
  if (simulation_) simulation_->Remove(*this);
}

void ParticleSystem::SetBurstCount(std::size_t burst, int count) {
  if (burst >= emission_.bursts.size()) {
    Log::Error(Log::Cat("ParticleSystem on \"", GetGameObject().Name(), "\" has no burst ", burst));
    return;
  }
  emission_.bursts[burst].count = std::max(0, count);
}

void ParticleSystem::SetBurstCycleCount(std::size_t burst, int cycles) {
  if (burst >= emission_.bursts.size()) {
    Log::Error(Log::Cat("ParticleSystem on \"", GetGameObject().Name(), "\" has no burst ", burst));
    return;
  }
  // Negative values become 0, which RunEmission reads as repeating for the rest of the cycle and
  // not as no burst.
  emission_.bursts[burst].cycleCount = std::max(0, cycles);
}

// ---- control ----

// This system and, with children, every active and enabled system below it. Inactive systems are
// not stepped, so they must neither be started nor keep the effect counting as playing.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  auto* self = const_cast<ParticleSystem*>(this);
  if (!withChildren) return {self};
  std::vector<ParticleSystem*> family = GetComponentsInChildren<ParticleSystem>(false);
  // The search can return this system as well, so it is taken out here and put first exactly once,
  // even when it is inactive.
  std::erase_if(family, [&](ParticleSystem* s) { return s == self || !s->IsActiveAndEnabled(); });
  family.insert(family.begin(), self);
  return family;
}

// Rewinds the clock and the bursts but keeps the particles already alive, so a replay can overlap
// the run before it.
void ParticleSystem::Restart() {
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  delay_ = std::max(0.0f, main_.startDelay.Draw());
  carry_ = 0;
  ResetBursts();
}

void ParticleSystem::ResetBursts() {
  bursts_.assign(emission_.bursts.size(), {});
  for (std::size_t i = 0; i < bursts_.size(); ++i) bursts_[i].next = emission_.bursts[i].time;
}

// A system that is not active is not stepped, so it cannot play; it starts when shown if it plays
// on awake.
void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren))
    if (s->IsActiveAndEnabled()) s->Restart();
}

// With any other behaviour the live particles fly on to the end of their lives, since Step moves
// them whether or not playing_ is set.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->playing_ = false;
    s->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->particles_.clear();
}

namespace {
// Whether an active and enabled system at or below obj satisfies pred; walks without collecting,
// since pools ask this of every idle effect they hold.
template <class Pred>
bool AnyActiveSystem(const GameObject& obj, const Pred& pred) {
  // An inactive object makes everything below it inactive, so the whole branch can be skipped.
  if (!obj.ActiveInHierarchy()) return false;
  for (const auto& c : obj.Components())
    if (auto* s = dynamic_cast<const ParticleSystem*>(c.get()))
      if (s->IsActiveAndEnabled() && pred(*s)) return true;
  for (const Transform* child : obj.GetTransform().Children())
    if (AnyActiveSystem(child->GetGameObject(), pred)) return true;
  return false;
}
}  // namespace

bool ParticleSystem::IsPlaying(bool withChildren) const {
  if (playing_ || !withChildren) return playing_;
  return AnyActiveSystem(GetGameObject(), [](const ParticleSystem& s) { return s.playing_; });
}

// Unlike IsPlaying, this also counts particles still in the air after emission was stopped.
bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  return AnyActiveSystem(GetGameObject(), [](const ParticleSystem& s) {
    return s.playing_ || !s.particles_.empty();
  });
}

// Reduces the scale to one number, the mean of the absolute axes: (1, 2, -3) gives 2.
float ParticleSystem::Scale() const {
  Vector3 s = glm::abs(GetTransform().LossyScale());
  return (s.x + s.y + s.z) / 3.0f;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main_.simulationSpace == SimulationSpace::World) return p.position;
  return GetTransform().TransformPoint(p.position);
}

// Works whether or not the system is playing, though maxParticles still applies. The particles
// start at age 0, so Spawn needs neither gravity nor the inverse matrices, and the Frame leaves
// them at their defaults.
void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  Frame frame;
  frame.toWorld = GetTransform().LocalToWorldMatrix();
  frame.linear = glm::mat3(frame.toWorld);
  frame.scale = Scale();
  frame.world = main_.simulationSpace == SimulationSpace::World;
  EmitAt(count, 0.0f, frame);
}

// ---- simulation ----

void ParticleSystem::Step(float dt, const Vector3& gravity, const WorldRaycaster* raycaster) {
  dt *= main_.simulationSpeed;
  // Holds the system still at a simulation speed of 0 or less; the negation catches NaN too.
  if (!(dt > 0.0f)) return;

  Frame frame;
  frame.toWorld = GetTransform().LocalToWorldMatrix();
  frame.linear = glm::mat3(frame.toWorld);
  frame.scale = Scale();
  frame.world = main_.simulationSpace == SimulationSpace::World;
  // A determinant this close to 0 means the matrix cannot be inverted. World space needs no
  // inverse, so there a flattened object still simulates.
  const bool degenerate = std::fabs(glm::determinant(frame.linear)) < 1e-12f;
  if (!frame.world && !degenerate) {
    frame.inverse = glm::inverse(frame.linear);
    frame.fromWorld = glm::inverse(frame.toWorld);
  }
  Vector3 g = gravity * main_.gravityModifier;
  frame.gravity = frame.world ? g : frame.inverse * g;
  // A system squashed to nothing in local space has nowhere to put its particles; hold still.
  if (!frame.world && degenerate) return;

  Move(dt, frame, collision_.enabled ? raycaster : nullptr);
  if (playing_ && emitting_) RunEmission(dt, frame);
  // Once emission is over, the system still counts as playing until its last particle has gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Move(float dt, const Frame& frame, const WorldRaycaster* raycaster) {
  // This form stays between 0 and 1 for frames of any length: drag 2 with dt 0.5 keeps 0.5.
  // Subtracting drag * dt from 1 would give 0 there and reverse the velocity on longer frames.
  const float keep = main_.drag > 0 ? 1.0f / (1.0f + main_.drag * dt) : 1.0f;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    bool alive = p.age < p.lifetime;
    if (alive) {
      const Vector3 from = p.position;
      p.velocity = (p.velocity + frame.gravity * dt) * keep;
      // lifetime_.velocity is added to the movement only; stored in p.velocity it would build up
      // frame by frame and be slowed by drag.
      p.position += (p.velocity + lifetime_.velocity) * dt;
      p.rotation += p.angularVelocity * dt;
      if (raycaster) alive = Collide(p, from, frame, *raycaster);
    }
    if (alive) {
      ++i;
    } else {
      // The last particle fills the gap, and i stays where it is so that this one is moved next.
      // The order of particles is therefore not kept.
      p = particles_.back();
      particles_.pop_back();
    }
  }
}

// Tests the path of this step in world space, where the raycast works, and returns false when the
// particle has to end.
bool ParticleSystem::Collide(Particle& p, const Vector3& from, const Frame& frame,
                             const WorldRaycaster& raycaster) {
  const Vector3 a = frame.world ? from : Vector3(frame.toWorld * Vector4(from, 1));
  const Vector3 b = frame.world ? p.position : Vector3(frame.toWorld * Vector4(p.position, 1));
  const Vector3 d = b - a;
  const float length = glm::length(d);
  // Too short a path has no usable direction, and the division by length below needs one.
  if (length < 1e-6f) return true;
  RaycastHit hit;
  if (!raycaster.Raycast(Ray{a, d / length}, length, collision_.collidesWith, hit,
                         collision_.triggers))
    return true;

  // Recorded before the checks that can end the particle, so one that dies on impact still reports
  // its hit.
  if (collision_.sendCollisionMessages && hit.object) {
    Handle<GameObject> target(hit.object);
    bool known =
        std::any_of(hits_.begin(), hits_.end(), [&](const Hit& h) { return h.target == target; });
    if (!known) hits_.push_back({target});
  }

  // The loss is a share of the start lifetime: from 4 seconds, a loss of 0.25 leaves 3 after one
  // hit and 2 after the next. PushQuads divides age by lifetime, so colour and size also jump
  // ahead: at age 1 from 0.25 to 0.33.
  p.lifetime -= collision_.lifetimeLoss * p.startLifetime;
  if (p.age >= p.lifetime || collision_.lifetimeLoss >= 1.0f) return false;

  Vector3 v = frame.world ? p.velocity : frame.linear * p.velocity;
  const Vector3 n = hit.normal;
  // Only the part along the normal is reversed: velocity (3, -4, 0) on a floor with bounce 0.5
  // becomes (3, 2, 0), and a dampen of 0.1 then makes it (2.7, 1.8, 0).
  const Vector3 normalPart = glm::dot(v, n) * n;
  v = (v - normalPart - normalPart * collision_.bounce) * (1.0f - collision_.dampen);
  if (glm::length(v) < collision_.minKillSpeed) return false;
  // The particle ends its step at the surface; the distance it had left beyond the hit is dropped.
  const Vector3 at = hit.point + n * kSurfaceOffset;
  if (frame.world) {
    p.velocity = v;
    p.position = at;
  } else {
    p.velocity = frame.inverse * v;
    p.position = Vector3(frame.fromWorld * Vector4(at, 1));
  }
  return true;
}

// Cuts the time into pieces that end with the cycle or with the frame, so one frame can span
// several cycles: duration 1, time_ 0.8 and dt 0.5 give a piece of 0.2 and then one of 0.3 in the
// next cycle.
void ParticleSystem::RunEmission(float dt, const Frame& frame) {
  double remaining = dt;
  // A delay that ends within the frame leaves the rest for emission: a delay of 0.1 in a step of
  // 0.25 leaves 0.15.
  if (delay_ > 0) {
    const double used = std::min(delay_, remaining);
    delay_ -= used;
    remaining -= used;
    if (delay_ > 0) return;
  }
  const double duration = std::max<double>(main_.duration, kMinDuration);
  // The states are matched to the authored bursts by index, so a change in their number starts all
  // of them over.
  if (bursts_.size() != emission_.bursts.size()) ResetBursts();

  while (remaining > 0 && emitting_) {
    const double start = time_;
    // If the duration was shortened to less than time_, the step is 0 and the cycle ends at once.
    const double step = std::clamp(duration - start, 0.0, remaining);
    const double end = start + step;
    const bool cycleEnds = end >= duration - kTimeSlack;
    // Ages count from the end of the frame, which lies `remaining` after this step's start.
    const double frameEnd = start + remaining;

    // The clock runs on while emission is off. Bursts that came due meanwhile fire when it is
    // switched on again within the same cycle.
    if (emission_.enabled) {
      const double rate = std::max(0.0f, emission_.rateOverTime);
      if (rate > 0) {
        const double before = carry_;
        // Fractions of a particle are kept for later: at 10 per second and steps of 0.016, carry_
        // grows by 0.16, and the seventh step reaches 1.12, emits one and keeps 0.12.
        carry_ += rate * step;
        const int count = static_cast<int>(std::floor(carry_));
        carry_ -= count;
        for (int k = 0; k < count; ++k) {
          // The moment at which the carried amount reached k + 1: with start 2, rate 10 and 0.5
          // carried in, the particles are due at 2.05, 2.15 and so on.
          const double at = start + (k + 1 - before) / rate;
          Spawn(static_cast<float>(frameEnd - at), frame);
        }
      }
      for (std::size_t i = 0; i < bursts_.size(); ++i) {
        const ParticleBurst& burst = emission_.bursts[i];
        BurstState& state = bursts_[i];
        const double interval = std::max<double>(burst.repeatInterval, kMinRepeatInterval);
        // With duration 1, time 0.5, interval 0.25 and cycleCount 0, the burst fires at 0.5, 0.75
        // and 1.0, and the next time of 1.25 ends it.
        while (burst.cycleCount <= 0 || state.fired < burst.cycleCount) {
          // A burst set after the end of the cycle fires at its end; its repeats there do not.
          if (state.fired > 0 && state.next > duration + kTimeSlack) break;
          const double at = std::max(std::min(state.next, duration), start);
          // A burst due exactly at the end of a piece is left to the next piece, so it fires once.
          // The last piece of a cycle has no successor in that cycle and takes its end as well.
          if (cycleEnds ? at > end + kTimeSlack : at >= end) break;
          // Chance is drawn for each repeat, and a repeat that fails the draw still counts as
          // fired.
          if (burst.probability >= 1.0f || Random::Value() <= burst.probability)
            EmitAt(burst.count, static_cast<float>(frameEnd - at), frame);
          ++state.fired;
          state.next += interval;
        }
      }
    }

    time_ = end;
    remaining -= step;
    if (cycleEnds) {
      if (main_.looping) {
        // carry_ is kept, so the steady rate runs on evenly from one cycle to the next.
        time_ = 0;
        ResetBursts();
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::EmitAt(int count, float age, const Frame& frame) {
  for (int i = 0; i < count; ++i) Spawn(age, frame);
}

void ParticleSystem::Spawn(float age, const Frame& frame) {
  // At the limit new particles are dropped without notice; the older ones are not replaced.
  if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;

  // Position and direction in the system's own space.
  Vector3 position(0);
  Vector3 direction = math::kForward;
  const float radius = std::max(0.0f, shape_.radius);
  switch (shape_.shape) {
    case EmitterShape::Point:
      break;
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      Vector3 unit = shape_.emitFromShell ? Random::OnUnitSphere() : Random::InsideUnitSphere();
      if (shape_.shape == EmitterShape::Hemisphere) unit.z = std::fabs(unit.z);
      position = unit * radius;
      float len = glm::length(unit);
      // A point almost at the centre has no outward direction, so a random one is used.
      direction = len > 1e-5f ? unit / len : Random::OnUnitSphere();
      if (shape_.shape == EmitterShape::Hemisphere) direction.z = std::fabs(direction.z);
      break;
    }
    case EmitterShape::Cone: {
      Vector2 disc = Random::InsideUnitCircle();
      float r = glm::length(disc);
      if (shape_.emitFromShell) {
        disc = r > 1e-5f ? disc / r : Vector2(1, 0);
        r = 1;
      }
      position = Vector3(disc * radius, 0);
      Vector2 outward = r > 1e-5f ? disc / r : Random::InsideUnitCircle();
      float outwardLength = glm::length(outward);
      outward = outwardLength > 1e-5f ? outward / outwardLength : Vector2(1, 0);
      // With no radius the spread comes from the angle alone.
      float spread = radius > 1e-5f ? r : std::sqrt(Random::Value());
      // The tilt grows towards the rim: at angle 25, a particle halfway out leans 12.5 degrees and
      // one on the rim 25. The square root used for a zero radius matches the distances of points
      // spread evenly over a disc; a plain random value would crowd the axis.
      float tilt = math::Clamp(shape_.angle, 0.0f, 90.0f) * math::kDeg2Rad * spread;
      direction = Vector3(outward * std::sin(tilt), std::cos(tilt));
      break;
    }
    case EmitterShape::Box: {
      Vector3 half = shape_.boxSize * 0.5f;
      Vector3 u(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
      // Pins one coordinate to a face of the box. The axis is chosen without regard to boxSize, so
      // large faces get no more particles than small ones.
      if (shape_.emitFromShell) {
        int axis = Random::Range(0, 3);
        u[axis] = Random::Value() < 0.5f ? -1.0f : 1.0f;
      }
      position = u * half;
      break;
    }
  }
  position += shape_.offset;
  if (shape_.randomDirection > 0) {
    direction = math::Normalized(
        glm::mix(direction, Random::OnUnitSphere(), math::Clamp01(shape_.randomDirection)));
    // Two nearly opposite directions can cancel out in the mix; a result without unit length falls
    // back to forward.
    if (glm::length(direction) < 0.5f) direction = math::kForward;
  }

  Particle p;
  // The minimum keeps the lifetime above 0 for the divisions by it. startLifetime keeps the drawn
  // value, while hits shorten lifetime.
  p.lifetime = p.startLifetime = std::max(1e-4f, main_.startLifetime.Draw());
  float speed = main_.startSpeed.Draw();
  p.size = main_.startSize.Draw();
  p.rotation = main_.startRotation.Draw();
  p.angularVelocity = main_.angularVelocity.Draw();
  p.color = main_.startColor.Draw();
  // World-space particles no longer follow the object, so its scale goes into their speed and size
  // now. Local ones get the scale in PushQuads. Normalising first keeps an uneven scale from
  // changing the speed by direction.
  if (frame.world) {
    p.position = Vector3(frame.toWorld * Vector4(position, 1));
    p.velocity = math::Normalized(frame.linear * direction) * speed * frame.scale;
    p.size *= frame.scale;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }

  // A particle emitted part-way through the frame has already lived part of it.
  if (age > 0) {
    // A particle whose whole life fits into the rest of the frame is not added at all.
    if (age >= p.lifetime) return;
    p.age = age;
    // Constant acceleration over the age in a single step, without drag or collision: gravity -10
    // and age 0.1 add -0.05 to the height and -1 to the vertical velocity.
    p.position += (p.velocity + lifetime_.velocity) * age + 0.5f * frame.gravity * age * age;
    p.velocity += frame.gravity * age;
    p.rotation += p.angularVelocity * age;
  }
  particles_.push_back(p);
}

void ParticleSystem::PushQuads(BillboardQueue& queue) const {
  if (!render_.enabled || particles_.empty()) return;
  const bool world = main_.simulationSpace == SimulationSpace::World;
  const Matrix4& toWorld = GetTransform().LocalToWorldMatrix();
  const float scale = world ? 1.0f : Scale();
  const int layer = GetGameObject().Layer();
  // Asked once for all particles, so that an unused gradient or curve is not evaluated for each of
  // them.
  const bool plainColour = lifetime_.color.IsWhite();
  const bool plainSize = lifetime_.size.Empty();
  for (const Particle& p : particles_) {
    const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    const float size = p.size * scale * (plainSize ? 1.0f : lifetime_.size.Evaluate(t));
    queue.Push({
        .position = world ? p.position : Vector3(toWorld * Vector4(p.position, 1)),
        .size = Vector2(size, size),
        .rotationDegrees = p.rotation,
        .color = plainColour ? p.color : Multiply(p.color, lifetime_.color.Evaluate(t)),
        .shape = render_.shape,
        .layer = layer,
        .additive = render_.additive,
    });
  }
}

}  // namespace engine
