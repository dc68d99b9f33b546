// Finding components by type (their own type or one they derive from), the version of an object's
// components, and the notice a moved branch gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

struct Shape : Component {};
struct Circle : Shape {};
struct Ring : Circle {};
struct Label : Component {};
// An interface beside Component, as a component may also implement one.
struct Tappable {
  virtual ~Tappable() = default;
  virtual int Taps() const = 0;
};
struct Switch : Component, Tappable {
  int Taps() const override { return 3; }
};

TEST(ComponentLookup, FindsTheTypeAskedForOrOneDerivedFromIt) {
  TestWorld w;
  // Asked first where the answer is no, so that a remembered "no" for one type cannot hide the
  // type that derives from it.
  GameObject& plain = w.Create("plain");
  Shape& shape = plain.AddComponent<Shape>();
  EXPECT_EQ(plain.GetComponent<Circle>(), nullptr);
  EXPECT_EQ(plain.GetComponent<Ring>(), nullptr);
  EXPECT_EQ(plain.GetComponent<Tappable>(), nullptr);
  EXPECT_EQ(plain.GetComponent<Shape>(), &shape);

  GameObject& object = w.Create("object");
  Label& label = object.AddComponent<Label>();
  Ring& ring = object.AddComponent<Ring>();
  Switch& button = object.AddComponent<Switch>();
  Circle& circle = object.AddComponent<Circle>();
  EXPECT_EQ(object.GetComponent<Component>(), &label);
  EXPECT_EQ(object.GetComponent<Shape>(), &ring);
  EXPECT_EQ(object.GetComponent<Circle>(), &ring);
  EXPECT_EQ(object.GetComponent<Ring>(), &ring);
  EXPECT_EQ(object.GetComponent<Label>(), &label);
  ASSERT_EQ(object.GetComponent<Tappable>(), static_cast<Tappable*>(&button));
  EXPECT_EQ(object.GetComponent<Tappable>()->Taps(), 3);
  EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{&ring, &circle}));
  EXPECT_EQ(object.GetComponents<Ring>(), (std::vector<Ring*>{&ring}));
  EXPECT_EQ(ComponentAs<Circle>(static_cast<Component&>(shape)), nullptr);
  EXPECT_EQ(ComponentAs<Shape>(static_cast<Component&>(circle)), &circle);

  // Up and down the hierarchy, and in a copy.
  GameObject& child = w.Create("child", &object.GetTransform());
  EXPECT_EQ(child.GetComponentInParent<Circle>(), &ring);
  EXPECT_EQ(object.GetComponentsInChildren<Shape>().size(), 2u);
  GameObject& copy = Instantiate(object);
  EXPECT_NE(copy.GetComponent<Shape>(), nullptr);
  EXPECT_NE(copy.GetComponent<Shape>(), &ring);
  EXPECT_EQ(copy.GetComponent<Shape>(), copy.GetComponent<Ring>());
  EXPECT_EQ(copy.GetComponents<Circle>().size(), 2u);
  EXPECT_EQ(copy.GetComponent<Shape>()->TypeId(), ring.TypeId());

  // A component on its way out is not found.
  Destroy(ring);
  EXPECT_EQ(object.GetComponent<Shape>(), &circle);
}

TEST(ComponentLookup, ComponentsVersionChangesWithEveryComponentThatComesOrGoes) {
  TestWorld w;
  GameObject& a = w.Create("a");
  GameObject& b = w.Create("b");
  EXPECT_NE(a.ComponentsVersion(), b.ComponentsVersion()) << "no two objects share a version";
  std::uint64_t seen = a.ComponentsVersion();
  Label& label = a.AddComponent<Label>();
  EXPECT_NE(a.ComponentsVersion(), seen);
  seen = a.ComponentsVersion();
  a.GetComponent<Label>();
  b.AddComponent<Shape>();
  EXPECT_EQ(a.ComponentsVersion(), seen) << "looking, or another object's change, keeps it";
  Destroy(label);
  EXPECT_NE(a.ComponentsVersion(), seen);
  EXPECT_EQ(a.GetComponent<Label>(), nullptr);
}

// Writes the name of its object into a shared log when its branch moves.
struct ParentWatcher : Component {
  explicit ParentWatcher(std::vector<std::string>* log) : log(log) {}
  void OnTransformParentChanged() override { log->push_back(GetGameObject().Name()); }
  std::vector<std::string>* log;
};

TEST(ParentChange, ReachesEveryObjectOfTheMovedBranchParentsFirst) {
  TestWorld w;
  std::vector<std::string> log;
  auto make = [&](const char* name, GameObject* parent) -> GameObject& {
    GameObject& o = w.Create(name, parent ? &parent->GetTransform() : nullptr);
    o.AddComponent<ParentWatcher>(&log);
    return o;
  };
  GameObject& root = make("root", nullptr);
  GameObject& arm = make("arm", &root);
  GameObject& hand = make("hand", &arm);
  make("finger", &hand);
  make("leg", &root);
  GameObject& elsewhere = make("elsewhere", nullptr);
  EXPECT_TRUE(log.empty()) << "objects made under a parent are not moved";

  arm.GetTransform().SetParent(&elsewhere.GetTransform());
  EXPECT_EQ(log, (std::vector<std::string>{"arm", "hand", "finger"}));
  log.clear();
  arm.GetTransform().SetParent(&elsewhere.GetTransform());
  EXPECT_TRUE(log.empty()) << "the same parent again is no move";
  hand.GetTransform().SetParent(nullptr, false);
  EXPECT_EQ(log, (std::vector<std::string>{"hand", "finger"}));
}

}  // namespace
}  // namespace engine
