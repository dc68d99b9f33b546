/*
 * Assembles ingredients, monsters and plain figures out of primitive shapes, and supplies the
 * colours and card pictures that go with them. A builder makes an anchor under the caller's
 * parent, wraps it in a Maker with a painter and, for named models, looks the name up in a table
 * of drawing functions. The drawing function adds its parts through the Maker, which joins shape,
 * paint and place. Models stand at about y 0 and face negative z, towards the viewer. A name
 * missing from the tables still gets a generic shape, coloured from a hash of the name, so figure,
 * colour and card exist for it as well.
 */
#include "scenes/laboratory/lab_models.h"

#include <cmath>
#include <functional>
#include <map>

#include "scenes/art/monster_card.h"
#include "scenes/art/parts.h"
#include "scenes/art/world_cache.h"

namespace Scenes::Lab {

using Art::Anchor;
using Art::CardLook;
using Art::Glowing;
using Art::Painter;
using Art::Part;
using Art::RealPaint;
using Art::Shape;
using engine::Color;
using engine::Vector3;

namespace {

// Adds parts under one transform with one painter.
struct Maker {
  // Not owned: the Maker is a short-lived helper, and the transform has to outlive it.
  engine::Transform* root;
  Painter paint;

  // The colour goes through the painter first, so one drawing function gives a figure in real
  // colours or in another look, depending on the painter alone.
  engine::GameObject& operator()(const std::string& name, Shape shape, const Color& color,
                                 const Vector3& position, const Vector3& scale,
                                 const Vector3& euler = {0, 0, 0}) const {
    return Part(*root, name, shape, paint(color), position, scale, euler);
  }
  // Glowing parts stay glowing in real colours; holograms keep their one look.
  engine::GameObject& Glow(const std::string& name, Shape shape, const Color& color,
                           const Vector3& position, const Vector3& scale,
                           const Vector3& euler = {0, 0, 0}) const {
    // Tells the real look from the others by comparing painters. With any other painter Glow does
    // the same as a plain part, so drawing functions can call it without knowing which look is
    // wanted.
    const bool real = paint.paint == RealPaint().paint;
    return Part(*root, name, shape, real ? Glowing(color, 0.3f) : paint(color), position, scale,
                euler);
  }
  Maker Under(engine::GameObject& object) const { return Maker{&object.GetTransform(), paint}; }
};

// Colours.
const Color kWhite{0.95f, 0.94f, 0.9f};
// The front parts of a face differ in depth by thousandths of a unit, so moving one usually means
// checking its neighbours as well.
const Color kBlack{0.08f, 0.07f, 0.1f};
const Color kEyeWhite{1, 1, 1};
const Color kPupil{0.05f, 0.05f, 0.08f};

// Two eyes on a face at height y, half a spacing apart, looking at the camera.
void Eyes(const Maker& m, float y, float z, float spacing, float size,
          const Color& white = kEyeWhite, const Color& pupil = kPupil) {
  for (int side : {-1, 1}) {
    // The spacing runs from eye to eye, so 0.16 puts them at x -0.08 and 0.08.
    const float x = side * spacing * 0.5f;
    m(side < 0 ? "EyeL" : "EyeR", Shape::Sphere, white, {x, y, z}, Vector3(size));
    // Pushes the pupil out through the front of the eyeball. For a size of 0.1 the eye reaches
    // 0.05 forward, and the pupil, centred 0.038 forward with a radius of 0.025, reaches 0.063;
    // with a smaller shift it would sink into the white.
    m(side < 0 ? "PupilL" : "PupilR", Shape::Sphere, pupil, {x, y, z - size * 0.38f},
      Vector3(size * 0.5f));
  }
}

// Arms hanging from the shoulders, legs from the hips.
void Limbs(const Maker& m, const Color& arm, const Color& leg, float shoulderY, float shoulderX,
           float armLength, float armWidth, float legLength, float legWidth, float hipX,
           float armSpread = 12.0f) {
  // Mirrors the limbs about x 0. The tilt changes sign with the side, so the arms spread
  // symmetrically.
  for (int side : {-1, 1}) {
    // The arm's centre lies 0.45 of its length below the shoulder, not half, so its upper end
    // rises a little above shoulderY and overlaps the body. The y scale is half the length,
    // reckoning a capsule as two units tall.
    m(side < 0 ? "ArmL" : "ArmR", Shape::Capsule, arm,
      {side * shoulderX, shoulderY - armLength * 0.45f, 0}, {armWidth, armLength * 0.5f, armWidth},
      {0, 0, side * armSpread});
    // Centred at half the leg's length, so the foot comes to y 0 whatever length is passed.
    m(side < 0 ? "LegL" : "LegR", Shape::Capsule, leg, {side * hipX, legLength * 0.5f, 0},
      {legWidth, legLength * 0.5f, legWidth});
  }
}

// ---- ingredients ----

void Fangs(const Maker& m) {
  // Capsules stand upright unless turned, so the 90 degrees about z lay the gum flat. Cones point
  // up unless turned, which is why the fangs need just a small tilt each way.
  m("Gum", Shape::Capsule, {0.78f, 0.3f, 0.38f}, {0, 0.05f, 0}, {0.08f, 0.1f, 0.08f}, {0, 0, 90});
  m("FangL", Shape::Cone, kWhite, {-0.055f, 0.13f, 0}, {0.075f, 0.17f, 0.075f}, {0, 0, 14});
  m("FangR", Shape::Cone, kWhite, {0.055f, 0.13f, 0}, {0.075f, 0.17f, 0.075f}, {0, 0, -14});
}

void Fire(const Maker& m) {
  m("Log", Shape::Cylinder, {0.4f, 0.22f, 0.1f}, {0, 0.025f, 0}, {0.05f, 0.2f, 0.05f}, {0, 0, 90});
  m.Glow("Flame", Shape::Cone, {1.0f, 0.35f, 0.05f}, {0, 0.12f, 0}, {0.17f, 0.22f, 0.17f});
  // Smaller but moved forward so that it breaks through the outer flame: at height 0.1 the outer
  // cone is about 0.050 deep, while this one reaches 0.055.
  m.Glow("FlameInner", Shape::Cone, {1.0f, 0.85f, 0.2f}, {0, 0.1f, -0.03f}, {0.1f, 0.14f, 0.1f});
  m.Glow("Tongue", Shape::Cone, {1.0f, 0.55f, 0.1f}, {0.06f, 0.1f, 0}, {0.07f, 0.12f, 0.07f},
         {0, 0, -20});
}

void Stone(const Maker& m) {
  m("Rock", Shape::Sphere, {0.52f, 0.52f, 0.55f}, {0, 0.075f, 0}, {0.2f, 0.15f, 0.17f}, {0, 20, 8});
  m("RockTop", Shape::Sphere, {0.62f, 0.62f, 0.64f}, {0.03f, 0.14f, 0}, {0.12f, 0.09f, 0.1f},
    {0, 40, -15});
  m("Pebble", Shape::Box, {0.45f, 0.45f, 0.48f}, {-0.08f, 0.03f, -0.04f}, Vector3(0.06f),
    {20, 35, 10});
}

void Ice(const Maker& m) {
  const Color ice{0.6f, 0.88f, 1.0f};
  // Ice is drawn as glowing, and so are its shards, so in real colours it looks lit from within;
  // under another painter these are ordinary parts.
  m.Glow("Block", Shape::Box, ice, {0, 0.09f, 0}, {0.12f, 0.16f, 0.12f}, {0, 45, 8});
  m.Glow("Shard", Shape::Cone, {0.8f, 0.95f, 1.0f}, {0.07f, 0.1f, 0}, {0.06f, 0.18f, 0.06f},
         {0, 0, -25});
  m.Glow("ShardL", Shape::Cone, {0.8f, 0.95f, 1.0f}, {-0.07f, 0.08f, 0}, {0.05f, 0.13f, 0.05f},
         {0, 0, 28});
}

void Bone(const Maker& m) {
  m("Shaft", Shape::Capsule, kWhite, {0, 0.06f, 0}, {0.05f, 0.09f, 0.05f}, {0, 0, 90});
  // Two ends times two knobs, at y 0.035 and 0.085, give the four bumps of the bone. They share
  // one name, which is harmless here as no code in this file finds parts by name.
  for (int side : {-1, 1})
    for (int k : {-1, 1})
      m("Knob", Shape::Sphere, kWhite, {side * 0.09f, 0.06f + k * 0.025f, 0}, Vector3(0.06f));
}

void Slime(const Maker& m) {
  const Color slime{0.35f, 0.92f, 0.25f};
  m.Glow("Blob", Shape::Sphere, slime, {0, 0.06f, 0}, {0.2f, 0.12f, 0.18f});
  m.Glow("Drop", Shape::Sphere, slime, {0.02f, 0.14f, 0}, {0.09f, 0.08f, 0.09f});
  m("Shine", Shape::Sphere, {0.85f, 1.0f, 0.8f}, {-0.04f, 0.1f, -0.07f}, Vector3(0.03f));
}

void Claw(const Maker& m) {
  const Color paw{0.45f, 0.3f, 0.2f};
  m("Paw", Shape::Sphere, paw, {0, 0.06f, 0}, {0.16f, 0.11f, 0.12f});
  // The index sets both place and lean: -1, 0, 1 gives x -0.05, 0, 0.05 and turns of 15, 0 and -15
  // degrees, so the talons fan outwards.
  for (int i = -1; i <= 1; ++i)
    m("Talon", Shape::Cone, {0.15f, 0.13f, 0.12f}, {i * 0.05f, 0.14f, -0.02f},
      {0.035f, 0.12f, 0.035f}, {-15, 0, -i * 15.0f});
}

void Bat(const Maker& m) {
  const Color fur{0.18f, 0.14f, 0.22f};
  const Color wing{0.3f, 0.2f, 0.35f};
  m("Body", Shape::Sphere, fur, {0, 0.09f, 0}, {0.09f, 0.11f, 0.08f});
  for (int side : {-1, 1}) {
    m("Wing", Shape::Box, wing, {side * 0.085f, 0.11f, 0.01f}, {0.11f, 0.06f, 0.01f},
      {0, 0, side * -20.0f});
    // Set at x 0.14, the outer end of the wing box, which is centred on 0.085 and 0.11 wide. If
    // the wing's width changes, this has to follow.
    m("WingTip", Shape::Cone, wing, {side * 0.14f, 0.09f, 0.01f}, {0.04f, 0.06f, 0.01f},
      {0, 0, side * 160.0f});
    m("Ear", Shape::Cone, fur, {side * 0.025f, 0.17f, 0}, {0.03f, 0.05f, 0.03f});
  }
  // Written out instead of calling Eyes, because Eyes makes plain white balls with pupils and
  // these have to glow.
  m.Glow("EyeL", Shape::Sphere, {1, 0.2f, 0.2f}, {-0.018f, 0.11f, -0.038f}, Vector3(0.018f));
  m.Glow("EyeR", Shape::Sphere, {1, 0.2f, 0.2f}, {0.018f, 0.11f, -0.038f}, Vector3(0.018f));
}

void Lightning(const Maker& m) {
  const Color bolt{1.0f, 0.9f, 0.2f};
  m.Glow("Upper", Shape::Box, bolt, {0.02f, 0.17f, 0}, {0.035f, 0.1f, 0.03f}, {0, 0, -30});
  // Leans the other way from the bars above and below it, which makes the zigzag.
  m.Glow("Middle", Shape::Box, bolt, {0, 0.11f, 0}, {0.09f, 0.03f, 0.03f}, {0, 0, 15});
  m.Glow("Lower", Shape::Box, bolt, {-0.02f, 0.05f, 0}, {0.035f, 0.1f, 0.03f}, {0, 0, -30});
  m.Glow("Tip", Shape::Cone, bolt, {-0.045f, 0.0f, 0}, {0.04f, 0.05f, 0.03f}, {0, 0, 150});
}

void Feather(const Maker& m) {
  m("Vane", Shape::Sphere, {0.4f, 0.85f, 0.95f}, {0, 0.1f, 0}, {0.08f, 0.2f, 0.02f}, {0, 0, -25});
  m("VaneLight", Shape::Sphere, {0.85f, 0.97f, 1.0f}, {0.01f, 0.12f, -0.005f},
    {0.04f, 0.15f, 0.02f}, {0, 0, -25});
  // The three layers share one tilt of -25 degrees and step forward slightly: their fronts lie at
  // about z -0.010, -0.015 and -0.017. That keeps the quill visible over the vanes.
  m("Quill", Shape::Cylinder, kWhite, {0.02f, 0.1f, -0.012f}, {0.01f, 0.24f, 0.01f}, {0, 0, -25});
}

void Crystal(const Maker& m) {
  const Color gem{0.7f, 0.35f, 1.0f};
  m.Glow("Top", Shape::Cone, gem, {0, 0.15f, 0}, {0.13f, 0.13f, 0.13f});
  // Turned upside down to meet the upper cone base to base. The top starts at y 0.085 and this one
  // ends at 0.09, so they overlap by 0.005 and leave no slit.
  m.Glow("Bottom", Shape::Cone, gem, {0, 0.045f, 0}, {0.13f, 0.09f, 0.13f}, {180, 0, 0});
  m.Glow("Side", Shape::Cone, {0.85f, 0.6f, 1.0f}, {0.07f, 0.07f, 0}, {0.06f, 0.12f, 0.06f},
         {0, 0, -30});
}

void Eye(const Maker& m) {
  m("Ball", Shape::Sphere, kEyeWhite, {0, 0.1f, 0}, Vector3(0.18f));
  // Iris and pupil are thin discs turned to face the viewer, each a little further out than the
  // last: the ball ends at z -0.09, the iris at -0.095 and the pupil at -0.098.
  m("Iris", Shape::Cylinder, {0.2f, 0.55f, 0.95f}, {0, 0.1f, -0.08f}, {0.09f, 0.03f, 0.09f},
    {90, 0, 0});
  m("Pupil", Shape::Cylinder, kPupil, {0, 0.1f, -0.093f}, {0.045f, 0.01f, 0.045f}, {90, 0, 0});
  m("Vein", Shape::Box, {0.9f, 0.2f, 0.2f}, {0.06f, 0.15f, -0.05f}, {0.04f, 0.006f, 0.006f},
    {0, 30, 30});
}

void Venom(const Maker& m) {
  m.Glow("Potion", Shape::Sphere, {0.45f, 1.0f, 0.2f}, {0, 0.07f, 0}, Vector3(0.14f));
  m("Neck", Shape::Cylinder, {0.8f, 0.95f, 0.85f}, {0, 0.16f, 0}, {0.05f, 0.07f, 0.05f});
  m("Cork", Shape::Cylinder, {0.55f, 0.38f, 0.2f}, {0, 0.205f, 0}, {0.055f, 0.035f, 0.055f});
  m("Skull", Shape::Sphere, kWhite, {0, 0.08f, -0.065f}, {0.05f, 0.05f, 0.02f});
}

void Mushroom(const Maker& m) {
  m("Stem", Shape::Cylinder, {0.95f, 0.92f, 0.85f}, {0, 0.05f, 0}, {0.07f, 0.1f, 0.07f});
  m("Cap", Shape::Sphere, {0.9f, 0.15f, 0.15f}, {0, 0.11f, 0}, {0.2f, 0.1f, 0.2f});
  for (int i = 0; i < 4; ++i) {
    // 1.6 radians is just over a quarter turn, so the four dots go about once round the cap.
    const float a = i * 1.6f;
    m("Dot", Shape::Sphere, kWhite, {0.06f * std::cos(a), 0.145f, -0.06f * std::sin(a) - 0.01f},
      Vector3(0.03f));
  }
}

// Used for an ingredient that has no drawing of its own. The contents end at y 0.14, where the lid
// begins, and carry the one colour that tells such jars apart.
void Jar(const Maker& m, const Color& color) {
  m.Glow("Contents", Shape::Cylinder, color, {0, 0.07f, 0}, {0.14f, 0.14f, 0.14f});
  m("Lid", Shape::Cylinder, {0.3f, 0.3f, 0.35f}, {0, 0.16f, 0}, {0.16f, 0.04f, 0.16f});
}

// One row holds an ingredient's drawing function and its representative colour, which is kept
// apart from the paints used inside the drawing. A new ingredient needs a function and a row; ids
// are matched exactly, in lower case.
const std::map<std::string, std::pair<void (*)(const Maker&), Color>, std::less<>>& Ingradients() {
  // Built at the first call and shared after that, so no lookup can meet a half-filled table
  // during start-up.
  static const std::map<std::string, std::pair<void (*)(const Maker&), Color>, std::less<>> table =
      {
          {"fangs", {&Fangs, {1.0f, 0.4f, 0.45f}}},
          {"fire", {&Fire, {1.0f, 0.5f, 0.1f}}},
          {"stone", {&Stone, {0.75f, 0.75f, 0.8f}}},
          {"ice", {&Ice, {0.5f, 0.85f, 1.0f}}},
          {"bone", {&Bone, {0.95f, 0.92f, 0.8f}}},
          {"slime", {&Slime, {0.4f, 1.0f, 0.3f}}},
          {"claw", {&Claw, {0.85f, 0.55f, 0.3f}}},
          {"bat", {&Bat, {0.65f, 0.35f, 0.9f}}},
          {"lightning", {&Lightning, {1.0f, 0.95f, 0.3f}}},
          {"feather", {&Feather, {0.5f, 0.9f, 1.0f}}},
          {"crystal", {&Crystal, {0.8f, 0.45f, 1.0f}}},
          {"eye", {&Eye, {0.35f, 0.65f, 1.0f}}},
          {"venom", {&Venom, {0.5f, 1.0f, 0.25f}}},
          {"mushroom", {&Mushroom, {1.0f, 0.3f, 0.3f}}},
      };
  return table;
}

// ---- monsters ----

void Dragon(const Maker& m) {
  const Color red{0.85f, 0.18f, 0.12f};
  const Color belly{1.0f, 0.8f, 0.3f};
  const Color wing{0.55f, 0.1f, 0.25f};
  m("Body", Shape::Sphere, red, {0, 0.42f, 0}, {0.42f, 0.5f, 0.38f});
  // Smaller than the body but moved forward: the body ends at z -0.19 and the belly at -0.21, so
  // just its front shows as a patch.
  m("Belly", Shape::Sphere, belly, {0, 0.4f, -0.09f}, {0.3f, 0.4f, 0.24f});
  m("Head", Shape::Sphere, red, {0, 0.8f, -0.02f}, {0.32f, 0.28f, 0.3f});
  m("Snout", Shape::Sphere, red, {0, 0.76f, -0.15f}, {0.2f, 0.14f, 0.2f});
  m("NostrilL", Shape::Sphere, kBlack, {-0.035f, 0.79f, -0.245f}, Vector3(0.025f));
  m("NostrilR", Shape::Sphere, kBlack, {0.035f, 0.79f, -0.245f}, Vector3(0.025f));
  Eyes(m, 0.87f, -0.12f, 0.16f, 0.07f, {1, 0.9f, 0.2f});
  for (int side : {-1, 1}) {
    m("Horn", Shape::Cone, belly, {side * 0.1f, 0.99f, 0.03f}, {0.06f, 0.16f, 0.06f},
      {-15, 0, side * -20.0f});
    // A mirrored part flips the sign of its x and of its turns about y and z, but keeps a turn
    // about x. The other monsters follow the same rule, and breaking it makes one side lean the
    // wrong way.
    m("Wing", Shape::Box, wing, {side * 0.33f, 0.62f, 0.1f}, {0.34f, 0.26f, 0.02f},
      {0, side * 25.0f, side * -30.0f});
    m("WingBone", Shape::Capsule, red, {side * 0.3f, 0.7f, 0.09f}, {0.04f, 0.2f, 0.04f},
      {0, 0, side * 60.0f});
    m("Leg", Shape::Capsule, red, {side * 0.14f, 0.1f, 0}, {0.13f, 0.1f, 0.13f});
    m("Arm", Shape::Capsule, red, {side * 0.2f, 0.44f, -0.1f}, {0.08f, 0.08f, 0.08f},
      {30, 0, side * 20.0f});
  }
  m("Tail", Shape::Cone, red, {0.24f, 0.16f, 0.16f}, {0.12f, 0.4f, 0.12f}, {0, 0, -75});
}

void Golem(const Maker& m) {
  const Color rock{0.5f, 0.5f, 0.54f};
  const Color dark{0.38f, 0.38f, 0.42f};
  const Color moss{0.35f, 0.6f, 0.25f};
  m("Torso", Shape::Box, rock, {0, 0.5f, 0}, {0.5f, 0.42f, 0.32f}, {0, 0, 3});
  m("Head", Shape::Box, dark, {0, 0.83f, -0.02f}, {0.26f, 0.22f, 0.24f}, {0, 8, 0});
  // Flat glowing slabs set on the front of the head, whose face lies at about z -0.14. Moving the
  // head or changing its depth means moving these too.
  m.Glow("EyeL", Shape::Box, {0.3f, 0.9f, 1}, {-0.06f, 0.86f, -0.145f}, {0.06f, 0.03f, 0.01f});
  m.Glow("EyeR", Shape::Box, {0.3f, 0.9f, 1}, {0.06f, 0.86f, -0.145f}, {0.06f, 0.03f, 0.01f});
  m("Moss", Shape::Sphere, moss, {-0.14f, 0.7f, -0.1f}, {0.14f, 0.06f, 0.12f});
  for (int side : {-1, 1}) {
    m("Shoulder", Shape::Box, dark, {side * 0.32f, 0.65f, 0}, Vector3(0.18f), {0, 0, side * 10.0f});
    m("Arm", Shape::Box, rock, {side * 0.36f, 0.42f, -0.02f}, {0.16f, 0.3f, 0.16f});
    m("Fist", Shape::Box, dark, {side * 0.37f, 0.22f, -0.04f}, Vector3(0.17f), {0, 20, 0});
    m("Leg", Shape::Box, dark, {side * 0.13f, 0.14f, 0}, {0.17f, 0.28f, 0.18f});
  }
}

void Gargoyle(const Maker& m) {
  const Color slate{0.35f, 0.37f, 0.45f};
  const Color wing{0.25f, 0.27f, 0.35f};
  m("Body", Shape::Sphere, slate, {0, 0.4f, 0.02f}, {0.36f, 0.44f, 0.34f}, {12, 0, 0});
  m("Head", Shape::Sphere, slate, {0, 0.72f, -0.07f}, {0.25f, 0.23f, 0.24f});
  m("Jaw", Shape::Box, wing, {0, 0.65f, -0.16f}, {0.14f, 0.06f, 0.08f});
  Eyes(m, 0.76f, -0.17f, 0.1f, 0.055f, {1, 0.5f, 0.1f});
  for (int side : {-1, 1}) {
    m("Horn", Shape::Cone, {0.2f, 0.2f, 0.25f}, {side * 0.08f, 0.87f, -0.03f},
      {0.05f, 0.15f, 0.05f}, {0, 0, side * -30.0f});
    // A cone squashed to 0.03 deep serves as a pointed wing; the strong turn about z lays it out
    // sideways.
    m("Wing", Shape::Cone, wing, {side * 0.32f, 0.62f, 0.12f}, {0.32f, 0.45f, 0.03f},
      {0, side * 20.0f, side * -55.0f});
    m("Leg", Shape::Capsule, slate, {side * 0.14f, 0.1f, -0.02f}, {0.13f, 0.1f, 0.15f});
    m("Arm", Shape::Capsule, slate, {side * 0.19f, 0.36f, -0.12f}, {0.08f, 0.11f, 0.08f},
      {25, 0, side * 10.0f});
  }
}

void Yeti(const Maker& m) {
  const Color fur{0.92f, 0.95f, 1.0f};
  const Color face{0.45f, 0.65f, 0.85f};
  m("Body", Shape::Sphere, fur, {0, 0.42f, 0}, {0.52f, 0.56f, 0.42f});
  m("Head", Shape::Sphere, fur, {0, 0.8f, 0}, {0.34f, 0.32f, 0.32f});
  // A coloured patch made by nesting spheres: the head ends at z -0.16 and the face at -0.17, so
  // the fur stays visible around it.
  m("Face", Shape::Sphere, face, {0, 0.78f, -0.11f}, {0.22f, 0.2f, 0.12f});
  Eyes(m, 0.81f, -0.17f, 0.09f, 0.05f);
  m("Mouth", Shape::Box, {0.2f, 0.25f, 0.45f}, {0, 0.73f, -0.17f}, {0.09f, 0.02f, 0.01f});
  for (int side : {-1, 1}) {
    m("Horn", Shape::Cone, {0.75f, 0.7f, 0.6f}, {side * 0.13f, 0.95f, 0}, {0.05f, 0.11f, 0.05f},
      {0, 0, side * -35.0f});
    m("Arm", Shape::Capsule, fur, {side * 0.3f, 0.4f, -0.02f}, {0.14f, 0.18f, 0.14f},
      {0, 0, side * 15.0f});
    m("Foot", Shape::Sphere, fur, {side * 0.14f, 0.06f, -0.03f}, {0.17f, 0.12f, 0.2f});
  }
}

void Werewolf(const Maker& m) {
  const Color fur{0.45f, 0.38f, 0.33f};
  const Color light{0.7f, 0.62f, 0.52f};
  m("Body", Shape::Capsule, fur, {0, 0.47f, 0}, {0.34f, 0.22f, 0.28f});
  m("Chest", Shape::Sphere, light, {0, 0.53f, -0.08f}, {0.22f, 0.26f, 0.14f});
  m("Head", Shape::Sphere, fur, {0, 0.82f, 0}, {0.26f, 0.24f, 0.25f});
  m("Snout", Shape::Box, light, {0, 0.77f, -0.14f}, {0.1f, 0.09f, 0.16f});
  m("Nose", Shape::Sphere, kBlack, {0, 0.8f, -0.22f}, Vector3(0.04f));
  Eyes(m, 0.86f, -0.1f, 0.1f, 0.045f, {1, 0.85f, 0.1f});
  for (int side : {-1, 1}) {
    m("Ear", Shape::Cone, fur, {side * 0.08f, 0.97f, 0.02f}, {0.07f, 0.13f, 0.05f},
      {0, 0, side * -12.0f});
    // Placed by hand near the lower ends of the arms that Limbs makes below: those are centred at
    // y 0.66 - 0.45 * 0.42 = 0.471 and end at about y 0.27, x 0.27. A change to the arm's length
    // or spread has to be carried over here.
    m("Claw", Shape::Cone, kWhite, {side * 0.24f, 0.25f, -0.05f}, {0.03f, 0.06f, 0.03f},
      {180, 0, 0});
  }
  Limbs(m, fur, fur, 0.66f, 0.2f, 0.42f, 0.09f, 0.3f, 0.11f, 0.1f, 18);
}

void Vampire(const Maker& m) {
  const Color skin{0.85f, 0.85f, 0.88f};
  const Color cape{0.1f, 0.08f, 0.12f};
  m("Cape", Shape::Cone, cape, {0, 0.38f, 0.04f}, {0.5f, 0.76f, 0.4f});
  // Slightly smaller than the cape and set 0.03 further back.
  m("Lining", Shape::Cone, {0.7f, 0.05f, 0.12f}, {0, 0.37f, 0.07f}, {0.44f, 0.7f, 0.36f});
  m("Shirt", Shape::Box, kWhite, {0, 0.5f, -0.1f}, {0.12f, 0.3f, 0.04f});
  m("Collar", Shape::Box, {0.6f, 0.04f, 0.1f}, {0, 0.73f, 0.02f}, {0.42f, 0.22f, 0.04f},
    {-15, 0, 0});
  m("Head", Shape::Sphere, skin, {0, 0.84f, -0.02f}, {0.22f, 0.26f, 0.22f});
  m("Hair", Shape::Sphere, cape, {0, 0.92f, 0.02f}, {0.23f, 0.14f, 0.22f});
  m("Peak", Shape::Cone, cape, {0, 0.92f, -0.1f}, {0.06f, 0.08f, 0.03f}, {180, 0, 0});
  Eyes(m, 0.85f, -0.11f, 0.08f, 0.04f, {1, 0.2f, 0.2f});
  // Turned over by 180 degrees, like the peak of the hair, so that the points look down.
  m("FangL", Shape::Cone, kWhite, {-0.025f, 0.76f, -0.11f}, {0.02f, 0.04f, 0.02f}, {180, 0, 0});
  m("FangR", Shape::Cone, kWhite, {0.025f, 0.76f, -0.11f}, {0.02f, 0.04f, 0.02f}, {180, 0, 0});
}

void Mummy(const Maker& m) {
  const Color wrap{0.85f, 0.8f, 0.65f};
  const Color shade{0.7f, 0.64f, 0.5f};
  m("Body", Shape::Capsule, wrap, {0, 0.5f, 0}, {0.3f, 0.22f, 0.24f});
  m("Head", Shape::Sphere, wrap, {0, 0.85f, 0}, {0.24f, 0.26f, 0.23f});
  // Five bands from y 0.34 to 0.74 tilt by -8 and 8 degrees in turn. They are 0.31 wide against
  // the body's 0.30, so a rim of 0.005 shows around it.
  for (int i = 0; i < 5; ++i)
    m("Band", Shape::Cylinder, shade, {0, 0.34f + i * 0.1f, 0}, {0.31f, 0.025f, 0.25f},
      {0, 0, i % 2 ? 8.0f : -8.0f});
  m("HeadBand", Shape::Cylinder, shade, {0, 0.9f, 0}, {0.245f, 0.03f, 0.235f}, {0, 0, 12});
  m.Glow("EyeL", Shape::Sphere, {0.3f, 1, 0.4f}, {-0.05f, 0.86f, -0.11f}, Vector3(0.04f));
  m.Glow("EyeR", Shape::Sphere, {0.3f, 1, 0.4f}, {0.05f, 0.86f, -0.11f}, Vector3(0.04f));
  for (int side : {-1, 1}) {
    // 80 degrees about x brings the arms almost level, and the centre at z -0.16 puts them out in
    // front of the body.
    m("Arm", Shape::Capsule, wrap, {side * 0.14f, 0.62f, -0.16f}, {0.08f, 0.14f, 0.08f},
      {80, 0, 0});
    m("Leg", Shape::Capsule, wrap, {side * 0.08f, 0.15f, 0}, {0.11f, 0.15f, 0.11f});
  }
}

void Blob(const Maker& m) {
  const Color slime{0.35f, 0.85f, 0.3f};
  // Just the body glows; the drips are plain parts in the same colour, so in real paint they look
  // duller than it does.
  m.Glow("Body", Shape::Sphere, slime, {0, 0.36f, 0}, {0.7f, 0.62f, 0.6f});
  m("Drip", Shape::Sphere, slime, {0.25f, 0.08f, -0.15f}, {0.16f, 0.12f, 0.16f});
  m("DripL", Shape::Sphere, slime, {-0.28f, 0.06f, -0.08f}, {0.12f, 0.09f, 0.12f});
  Eyes(m, 0.48f, -0.27f, 0.2f, 0.12f);
  m("Mouth", Shape::Sphere, {0.15f, 0.35f, 0.12f}, {0, 0.3f, -0.28f}, {0.18f, 0.07f, 0.04f});
  m("Tooth", Shape::Box, kWhite, {0.04f, 0.32f, -0.3f}, {0.04f, 0.04f, 0.01f});
}

void Kraken(const Maker& m) {
  const Color skin{0.55f, 0.25f, 0.65f};
  const Color spot{0.75f, 0.45f, 0.8f};
  m("Mantle", Shape::Sphere, skin, {0, 0.62f, 0.04f}, {0.46f, 0.56f, 0.42f});
  m("Spot", Shape::Sphere, spot, {0.12f, 0.78f, -0.14f}, {0.08f, 0.06f, 0.04f});
  Eyes(m, 0.5f, -0.17f, 0.18f, 0.1f, {1, 0.9f, 0.3f});
  for (int i = 0; i < 6; ++i) {
    // The division is in floats: with whole numbers, i / 6 would be 0 for each of the six and
    // stack the tentacles in one place. As written they stand 60 degrees apart, on an oval of 0.2
    // by 0.16.
    const float a = (i / 6.0f) * 2 * engine::math::kPi;
    const float x = std::cos(a) * 0.2f;
    const float z = std::sin(a) * 0.16f;
    // The tilt grows with the distance from the middle. The first tentacle, at x 0.2 and z 0, gets
    // -28 degrees about z and none about x.
    m("Tentacle", Shape::Capsule, skin, {x, 0.17f, z - 0.02f}, {0.08f, 0.16f, 0.08f},
      {z * 120, 0, -x * 140});
  }
}

void Cyclops(const Maker& m) {
  const Color skin{0.75f, 0.58f, 0.42f};
  const Color cloth{0.45f, 0.3f, 0.18f};
  m("Body", Shape::Sphere, skin, {0, 0.48f, 0}, {0.44f, 0.5f, 0.36f});
  m("Loincloth", Shape::Cylinder, cloth, {0, 0.28f, 0}, {0.42f, 0.14f, 0.34f});
  m("Head", Shape::Sphere, skin, {0, 0.85f, 0}, {0.3f, 0.28f, 0.28f});
  m("Eye", Shape::Sphere, kEyeWhite, {0, 0.88f, -0.12f}, Vector3(0.14f));
  // Eyeball, iris and pupil are nested spheres that reach z -0.19, -0.215 and about -0.228, so
  // each shows in front of the one before. Eyes can't be used, as it makes a pair.
  m("Iris", Shape::Sphere, {0.2f, 0.55f, 0.2f}, {0, 0.88f, -0.18f}, Vector3(0.07f));
  m("Pupil", Shape::Sphere, kPupil, {0, 0.88f, -0.21f}, Vector3(0.035f));
  m("Horn", Shape::Cone, kWhite, {0, 1.01f, 0}, {0.06f, 0.12f, 0.06f});
  m("Mouth", Shape::Box, {0.4f, 0.2f, 0.15f}, {0, 0.77f, -0.13f}, {0.1f, 0.02f, 0.01f});
  Limbs(m, skin, skin, 0.68f, 0.24f, 0.42f, 0.11f, 0.26f, 0.13f, 0.11f, 14);
}

void Phoenix(const Maker& m) {
  const Color feather{1.0f, 0.45f, 0.1f};
  const Color flame{1.0f, 0.8f, 0.2f};
  m.Glow("Body", Shape::Sphere, feather, {0, 0.5f, 0}, {0.3f, 0.4f, 0.3f});
  m.Glow("Head", Shape::Sphere, feather, {0, 0.83f, -0.03f}, Vector3(0.2f));
  // -90 degrees about x swings the cone's point from up to forward.
  m("Beak", Shape::Cone, {1, 0.85f, 0.2f}, {0, 0.8f, -0.15f}, {0.06f, 0.1f, 0.06f}, {-90, 0, 0});
  Eyes(m, 0.86f, -0.1f, 0.08f, 0.035f);
  m.Glow("Crest", Shape::Cone, flame, {0, 0.98f, 0.02f}, {0.06f, 0.14f, 0.06f}, {-20, 0, 0});
  for (int side : {-1, 1}) {
    m.Glow("Wing", Shape::Cone, feather, {side * 0.3f, 0.62f, 0.04f}, {0.26f, 0.5f, 0.04f},
           {0, 0, side * -65.0f});
    m.Glow("WingTip", Shape::Cone, flame, {side * 0.45f, 0.72f, 0.05f}, {0.12f, 0.24f, 0.03f},
           {0, 0, side * -70.0f});
    m("Leg", Shape::Cylinder, {0.85f, 0.6f, 0.2f}, {side * 0.07f, 0.14f, 0}, {0.03f, 0.26f, 0.03f});
  }
  m.Glow("Tail", Shape::Cone, flame, {0, 0.25f, 0.16f}, {0.2f, 0.36f, 0.05f}, {-150, 0, 0});
}

// Named apart from Mushroom, the ingredient, because both take a Maker in the same namespace. The
// monster table still lists it as "Mushroom".
void MushroomMonster(const Maker& m) {
  const Color cap{0.85f, 0.12f, 0.15f};
  const Color stem{0.95f, 0.9f, 0.78f};
  m("Stem", Shape::Capsule, stem, {0, 0.36f, 0}, {0.36f, 0.22f, 0.34f});
  m("Cap", Shape::Sphere, cap, {0, 0.74f, 0}, {0.76f, 0.4f, 0.7f});
  for (int i = 0; i < 6; ++i) {
    // Steps of 1.05 radians are about 60 degrees, so six spots go once round the cap; the 0.3
    // turns the ring a little.
    const float a = i * 1.05f + 0.3f;
    m("Spot", Shape::Sphere, kWhite, {0.25f * std::cos(a), 0.86f, -0.22f * std::sin(a) - 0.05f},
      {0.1f, 0.06f, 0.1f});
  }
  Eyes(m, 0.44f, -0.15f, 0.12f, 0.07f);
  m("Mouth", Shape::Sphere, {0.45f, 0.15f, 0.15f}, {0, 0.33f, -0.16f}, {0.09f, 0.04f, 0.03f});
  for (int side : {-1, 1}) {
    m("Arm", Shape::Capsule, stem, {side * 0.22f, 0.33f, -0.02f}, {0.07f, 0.1f, 0.07f},
      {0, 0, side * 35.0f});
    m("Foot", Shape::Sphere, stem, {side * 0.1f, 0.05f, -0.03f}, {0.14f, 0.1f, 0.17f});
  }
}

void Minotaur(const Maker& m) {
  const Color hide{0.45f, 0.28f, 0.18f};
  const Color muzzle{0.75f, 0.55f, 0.45f};
  m("Body", Shape::Capsule, hide, {0, 0.5f, 0}, {0.42f, 0.24f, 0.32f});
  m("Head", Shape::Sphere, hide, {0, 0.84f, -0.02f}, {0.28f, 0.24f, 0.26f});
  m("Muzzle", Shape::Sphere, muzzle, {0, 0.78f, -0.13f}, {0.18f, 0.12f, 0.12f});
  m("Ring", Shape::Cylinder, {1, 0.8f, 0.2f}, {0, 0.74f, -0.19f}, {0.06f, 0.012f, 0.06f},
    {90, 0, 0});
  Eyes(m, 0.88f, -0.11f, 0.12f, 0.045f, {1, 0.3f, 0.2f});
  for (int side : {-1, 1}) {
    m("Horn", Shape::Cone, kWhite, {side * 0.19f, 0.96f, 0}, {0.06f, 0.2f, 0.06f},
      {0, 0, side * -70.0f});
    // Stands at x 0.11, the same as the hip distance passed to Limbs below, so that the hooves sit
    // under the legs. The two numbers have to change together.
    m("Hoof", Shape::Cylinder, kBlack, {side * 0.11f, 0.03f, 0}, {0.12f, 0.06f, 0.12f});
  }
  Limbs(m, hide, hide, 0.68f, 0.26f, 0.44f, 0.12f, 0.3f, 0.12f, 0.11f, 16);
}

void Zombie(const Maker& m) {
  const Color skin{0.5f, 0.7f, 0.4f};
  const Color shirt{0.3f, 0.4f, 0.65f};
  const Color pants{0.3f, 0.25f, 0.2f};
  m("Shirt", Shape::Box, shirt, {0, 0.55f, 0}, {0.32f, 0.34f, 0.2f});
  // The shirt's front lies at z -0.1. The extra 0.001 and the patch's thickness bring it to
  // -0.106, just clear of the cloth, so the two surfaces don't flicker against each other.
  m("Tear", Shape::Box, skin, {0.08f, 0.48f, -0.101f}, {0.08f, 0.1f, 0.01f}, {0, 0, 20});
  m("Head", Shape::Box, skin, {0, 0.86f, 0}, {0.24f, 0.24f, 0.22f}, {0, 0, 6});
  m("Hair", Shape::Box, {0.2f, 0.15f, 0.1f}, {0, 0.98f, 0}, {0.25f, 0.05f, 0.23f}, {0, 0, 6});
  Eyes(m, 0.89f, -0.11f, 0.1f, 0.05f, {1, 0.95f, 0.6f}, {0.6f, 0.1f, 0.1f});
  m("Mouth", Shape::Box, {0.25f, 0.1f, 0.1f}, {0, 0.79f, -0.111f}, {0.1f, 0.03f, 0.01f});
  for (int side : {-1, 1}) {
    m("Arm", Shape::Capsule, skin, {side * 0.12f, 0.66f, -0.17f}, {0.08f, 0.14f, 0.08f},
      {80, 0, 0});
    m("Sleeve", Shape::Box, shirt, {side * 0.12f, 0.66f, -0.06f}, {0.1f, 0.1f, 0.1f});
    m("Leg", Shape::Box, pants, {side * 0.08f, 0.19f, 0}, {0.12f, 0.38f, 0.14f});
  }
}

// The generic monster for a name without a drawing: one shape for all of them, told apart by
// colour.
void Beast(const Maker& m, const Color& color) {
  m("Body", Shape::Sphere, color, {0, 0.45f, 0}, {0.45f, 0.55f, 0.4f});
  m("Head", Shape::Sphere, color, {0, 0.85f, 0}, Vector3(0.3f));
  Eyes(m, 0.88f, -0.12f, 0.12f, 0.06f);
  Limbs(m, color, color, 0.65f, 0.24f, 0.4f, 0.1f, 0.25f, 0.12f, 0.1f);
}

// The names here are also what DrawnMonsters reports and what the card looks are found by. A new
// monster needs a row here and one in MonsterCardPicture, or its card falls back to a plain look.
const std::map<std::string, void (*)(const Maker&), std::less<>>& Monsters() {
  static const std::map<std::string, void (*)(const Maker&), std::less<>> table = {
      {"Dragon", &Dragon},     {"Golem", &Golem},       {"Gargoyle", &Gargoyle},
      {"Yeti", &Yeti},         {"Werewolf", &Werewolf}, {"Vampire", &Vampire},
      {"Mummy", &Mummy},       {"Blob", &Blob},         {"Kraken", &Kraken},
      {"Cyclops", &Cyclops},   {"Phoenix", &Phoenix},   {"Mushroom", &MushroomMonster},
      {"Minotaur", &Minotaur}, {"Zombie", &Zombie},
  };
  return table;
}

// The world's cache keeps each monster's card picture.
struct CardPictures {};

// A colour of its own for a name nobody drew.
Color ColorOfName(const std::string& name) {
  // Splits the hash into three base-7 digits, one per channel, each giving 0.3 to 0.9 and so never
  // very dark. A hash of 100 has the digits 2, 0, 2 and gives 0.5, 0.3, 0.5. There are 343 such
  // colours, so two names can share one, and another standard library may hash a name differently.
  std::size_t h = std::hash<std::string>{}(name);
  return {0.3f + (h % 7) * 0.1f, 0.3f + ((h / 7) % 7) * 0.1f, 0.3f + ((h / 49) % 7) * 0.1f};
}

}  // namespace

engine::Color IngradientColor(const std::string& id) {
  auto it = Ingradients().find(id);
  // An unknown id gets the hashed colour, the same one its jar is filled with, so anything tinted
  // by this matches the model.
  return it != Ingradients().end() ? it->second.second : ColorOfName(id);
}

engine::GameObject& BuildIngradientModel(engine::Transform& parent, const std::string& id) {
  // Made before the lookup, so the caller gets a valid object for any id, and the parts can be
  // moved or removed together through it.
  engine::GameObject& root = Anchor(parent, "Model_" + id);
  const Maker m{&root.GetTransform(), RealPaint()};
  auto it = Ingradients().find(id);
  if (it != Ingradients().end())
    it->second.first(m);
  else
    Jar(m, IngradientColor(id));
  return root;
}

// A glowing figure in one colour, about half a unit high: the head is centred at 0.44 with a
// radius of 0.055.
engine::GameObject& BuildStickman(engine::Transform& parent, const engine::Color& color) {
  engine::GameObject& root = Anchor(parent, "Stickman");
  const Maker m{&root.GetTransform(), RealPaint()};
  m.Glow("Head", Shape::Sphere, color, {0, 0.44f, 0}, Vector3(0.11f));
  m.Glow("Spine", Shape::Cylinder, color, {0, 0.3f, 0}, {0.035f, 0.18f, 0.035f});
  for (int side : {-1, 1}) {
    m.Glow("Arm", Shape::Cylinder, color, {side * 0.06f, 0.31f, 0}, {0.03f, 0.16f, 0.03f},
           {0, 0, side * 50.0f});
    m.Glow("Leg", Shape::Cylinder, color, {side * 0.04f, 0.11f, 0}, {0.03f, 0.22f, 0.03f},
           {0, 0, side * 15.0f});
  }
  return root;
}

engine::GameObject& BuildBlankFigure(engine::Transform& parent) {
  engine::GameObject& root = Anchor(parent, "Blank");
  // The parts hang from an inner Body, not from the root that is returned, so Body can be moved or
  // scaled without disturbing the place the caller gave the root.
  engine::GameObject& body = Anchor(root.GetTransform(), "Body");
  const Maker m{&body.GetTransform(), RealPaint()};
  const Color plastic{0.88f, 0.9f, 0.95f};
  const Color joint{0.65f, 0.7f, 0.78f};
  m("Torso", Shape::Capsule, plastic, {0, 0.55f, 0}, {0.26f, 0.17f, 0.2f});
  m("Head", Shape::Sphere, plastic, {0, 0.86f, 0}, {0.2f, 0.22f, 0.2f});
  m("Visor", Shape::Box, {0.3f, 0.75f, 0.95f}, {0, 0.87f, -0.09f}, {0.13f, 0.04f, 0.02f});
  m("Neck", Shape::Cylinder, joint, {0, 0.74f, 0}, {0.07f, 0.05f, 0.07f});
  m("Hips", Shape::Sphere, joint, {0, 0.36f, 0}, {0.2f, 0.09f, 0.15f});
  // The shoulder balls below are set by hand to cover the tops of these arms, which start near x
  // 0.17 and y 0.7.
  Limbs(m, plastic, plastic, 0.7f, 0.17f, 0.36f, 0.07f, 0.34f, 0.08f, 0.065f, 10);
  for (int side : {-1, 1})
    m("Shoulder", Shape::Sphere, joint, {side * 0.16f, 0.68f, 0}, Vector3(0.08f));
  return root;
}

std::vector<std::string> DrawnMonsters() {
  std::vector<std::string> names;
  // The names come out in alphabetical order, as the map is sorted by key. The generic monster
  // isn't listed, as it has no name of its own.
  for (const auto& [name, build] : Monsters()) names.push_back(name);
  return names;
}

engine::SpritePtr MonsterCardPicture(const std::string& name) {
  using F = CardLook;
  // One look per drawn monster, under the same names as in Monsters(): colours, a number that is 1
  // for the Cyclops and 2 for the others, and features joined with |, where 0 means none. The
  // colours are separate from those of the models, so a recoloured figure needs its row changed
  // too.
  static const std::map<std::string, CardLook, std::less<>> looks = {
      {"Dragon",
       {{0.85f, 0.25f, 0.2f},
        {0.95f, 0.35f, 0.25f},
        {1, 0.8f, 0.1f},
        2,
        F::Horns | F::Wings | F::Fangs}},
      {"Golem", {{0.45f, 0.47f, 0.52f}, {0.62f, 0.62f, 0.66f}, {0.3f, 0.9f, 1}, 2, 0}},
      {"Gargoyle",
       {{0.3f, 0.32f, 0.42f}, {0.45f, 0.47f, 0.56f}, {1, 0.5f, 0.1f}, 2, F::Horns | F::Wings}},
      {"Yeti", {{0.45f, 0.65f, 0.9f}, {0.95f, 0.97f, 1}, {0.2f, 0.3f, 0.6f}, 2, F::Horns}},
      {"Werewolf",
       {{0.35f, 0.3f, 0.45f}, {0.55f, 0.46f, 0.4f}, {1, 0.8f, 0.1f}, 2, F::Ears | F::Fangs}},
      {"Vampire", {{0.5f, 0.06f, 0.14f}, {0.88f, 0.88f, 0.92f}, {0.9f, 0.1f, 0.1f}, 2, F::Fangs}},
      {"Mummy", {{0.55f, 0.45f, 0.3f}, {0.88f, 0.83f, 0.68f}, {0.3f, 0.9f, 0.4f}, 2, F::Bandages}},
      {"Blob", {{0.2f, 0.55f, 0.25f}, {0.4f, 0.9f, 0.35f}, {0.1f, 0.1f, 0.1f}, 2, 0}},
      {"Kraken", {{0.2f, 0.35f, 0.6f}, {0.62f, 0.32f, 0.72f}, {1, 0.85f, 0.3f}, 2, F::Tentacles}},
      {"Cyclops", {{0.4f, 0.6f, 0.35f}, {0.8f, 0.62f, 0.46f}, {0.2f, 0.55f, 0.2f}, 1, F::Horns}},
      {"Phoenix",
       {{0.95f, 0.55f, 0.15f}, {1, 0.5f, 0.15f}, {0.1f, 0.1f, 0.1f}, 2, F::Wings | F::Beak}},
      {"Mushroom", {{0.95f, 0.85f, 0.65f}, {0.97f, 0.92f, 0.8f}, {0.1f, 0.1f, 0.1f}, 2, F::Cap}},
      {"Minotaur", {{0.6f, 0.35f, 0.2f}, {0.5f, 0.32f, 0.22f}, {1, 0.3f, 0.2f}, 2, F::Horns}},
      {"Zombie", {{0.3f, 0.4f, 0.65f}, {0.55f, 0.75f, 0.45f}, {0.6f, 0.1f, 0.1f}, 2, F::Ears}},
  };
  // The picture is stored under the name, with CardPictures as the tag that keeps these entries
  // apart from other cached things. An edited look therefore doesn't alter a picture already in
  // the cache.
  return Art::Once<CardPictures>(name, [&] {
    auto it = looks.find(name);
    const Color own = ColorOfName(name);
    // A name without a look uses its hashed colour for both of the first two colours and leaves
    // the rest at the defaults. It is the colour BuildMonsterFigure gives the generic monster, so
    // card and figure match.
    return Art::MonsterCard(it != looks.end() ? it->second : CardLook{own, own});
  });
}

// The caller chooses the painter, so the same drawing serves the real monster and its hologram.
// The other builders here fix the real paint themselves.
engine::GameObject& BuildMonsterFigure(engine::Transform& parent, const std::string& name,
                                       const Painter& paint) {
  engine::GameObject& root = Anchor(parent, name);
  const Maker m{&root.GetTransform(), paint};
  auto it = Monsters().find(name);
  if (it != Monsters().end())
    it->second(m);
  else
    Beast(m, ColorOfName(name));
  return root;
}

}  // namespace Scenes::Lab
