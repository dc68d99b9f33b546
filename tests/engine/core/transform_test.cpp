/*
 * Checks how transforms turn, nest, convert points and report changes, and how objects are copied
 * and found. Apart from the rotation case, each test builds a fresh TestWorld and reads results
 * straight after the calls without stepping a frame, so these operations have to take effect at
 * once. ExpectNear compares vectors with a small tolerance because poses go through float and
 * quaternion arithmetic. The copying and finding cases share Pointer, a component that holds
 * handles to other objects.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerConventions) {
  // Yaw 90 turns forward (+Z) to the right (+X); pitch 90 turns forward down; roll 90 turns up left.
  ExpectNear(math::Euler(0, 90, 0) * math::kForward, math::kRight);
  ExpectNear(math::Euler(90, 0, 0) * math::kForward, math::kDown);
  ExpectNear(math::Euler(0, 0, 90) * math::kUp, math::kLeft);
  // Z, then X, then Y.
  Quaternion q = math::Euler(30, 40, 50);
  // A quaternion product applies its rightmost factor first, so the roll of 50 stands last here
  // and the yaw of 40 first.
  Quaternion manual = math::AngleAxis(40, math::kUp) * math::AngleAxis(30, math::kRight) *
                      math::AngleAxis(50, math::kForward);
  EXPECT_NEAR(math::Angle(q, manual), 0.0f, 1e-3f);
  ExpectNear(math::EulerAngles(q), Vector3(30, 40, 50), 1e-3f);
  // Angles read back lie in the range from 0 up to 360, so a pitch of -10 returns as 350.
  ExpectNear(math::EulerAngles(math::Euler(-10, 200, 0)), Vector3(350, 200, 0), 1e-3f);
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  TestWorld w;
  auto& a = w.Create("a");
  auto& b = w.Create("b");
  auto& child = w.Create("child");
  a.GetTransform().SetPosition({1, 2, 3});
  a.GetTransform().SetRotation(math::Euler(0, 90, 0));
  a.GetTransform().SetLocalScale(Vector3(2));
  b.GetTransform().SetPosition({-5, 0, 0});
  child.GetTransform().SetPosition({4, 4, 4});
  child.GetTransform().SetRotation(math::Euler(10, 20, 30));

  child.GetTransform().SetParent(&a.GetTransform());
  ExpectNear(child.GetTransform().Position(), {4, 4, 4});
  EXPECT_NEAR(math::Angle(child.GetTransform().Rotation(), math::Euler(10, 20, 30)), 0, 1e-2f);
  ExpectNear(child.GetTransform().LossyScale(), Vector3(1));
  ExpectNear(child.GetTransform().LocalScale(), Vector3(0.5f));

  // The child's world offset from a is (3, 2, 1). Undoing a's yaw of 90 and its scale of 2 gives
  // the local position (-0.5, 1, 1.5). Keeping those values under b, which is neither turned nor
  // scaled, moves the child to (-5.5, 1, 1.5).
  Vector3 local = child.GetTransform().LocalPosition();
  child.GetTransform().SetParent(&b.GetTransform(), false);
  ExpectNear(child.GetTransform().LocalPosition(), local);
  ExpectNear(child.GetTransform().Position(), Vector3(-5, 0, 0) + local);

  // Moving the parent moves the child.
  b.GetTransform().SetPosition({0, 0, 0});
  ExpectNear(child.GetTransform().Position(), local);
  EXPECT_EQ(child.GetTransform().GetSiblingIndex(), 0u);
  EXPECT_EQ(child.GetTransform().Parent(), &b.GetTransform());
}

TEST(Transform, PointConversionsAndSiblingOrder) {
  TestWorld w;
  auto& p = w.Create("p");
  p.GetTransform().SetPosition({10, 0, 0});
  p.GetTransform().SetRotation(math::Euler(0, 90, 0));
  ExpectNear(p.GetTransform().TransformPoint({0, 0, 1}), {11, 0, 0});
  ExpectNear(p.GetTransform().InverseTransformPoint({11, 0, 0}), {0, 0, 1});

  auto& c1 = w.Create("c1", &p.GetTransform());
  auto& c2 = w.Create("c2", &p.GetTransform());
  auto& c3 = w.Create("c3", &p.GetTransform());
  // The order goes from c1, c2, c3 to c3, c1, c2: the others move back one place and keep their
  // own order.
  c3.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(&p.GetTransform().GetChild(0), &c3.GetTransform());
  EXPECT_EQ(&p.GetTransform().GetChild(2), &c2.GetTransform());
  EXPECT_EQ(c1.GetTransform().GetSiblingIndex(), 1u);
  EXPECT_EQ(p.GetTransform().Find("c2"), &c2.GetTransform());

  p.GetTransform().LookAt({10, 0, -5});
  ExpectNear(p.GetTransform().Forward(), {0, 0, -1});
}

TEST(Transform, WatchesListEveryChangedTransformOnceUntilTaken) {
  TestWorld w;
  Transform& root = w.Create("root").GetTransform();
  Transform& child = w.Create("child", &root).GetTransform();
  Transform& other = w.Create("other").GetTransform();
  // Declared before the watches, so it outlives them: locals are destroyed in reverse order.
  TransformChanges changes;
  TransformWatch onChild, onOther;
  onChild.StartWatching(child, changes);
  onOther.StartWatching(other, changes);
  auto take = [&] {
    std::vector<Transform*> seen;
    changes.Take([&](TransformWatch& watch) { seen.push_back(watch.Watched()); });
    return seen;
  };
  using Seen = std::vector<Transform*>;
  // Starting a watch does not itself count as a change.
  EXPECT_EQ(take(), Seen{});

  // Changes from above count, each watch once however many changes there were.
  root.SetPosition({1, 0, 0});
  root.SetLocalScale(Vector3(2));
  child.SetLocalRotation(math::Euler(0, 30, 0));
  EXPECT_EQ(take(), Seen{&child});
  EXPECT_EQ(take(), Seen{});

  // A watch taken without its pose being read still hears the next change from above.
  root.SetPosition({2, 0, 0});
  EXPECT_EQ(take(), Seen{&child});
  // The callback in take reads no pose, so the child may still be marked out of date from the last
  // move. If a change stopped at such a child, this second move would go unlisted.
  root.SetPosition({3, 0, 0});
  EXPECT_EQ(take(), Seen{&child});

  // A new parent and a new layer are changes too.
  other.SetParent(&root);
  EXPECT_EQ(take(), Seen{&other});
  other.GetGameObject().SetLayer(3);
  EXPECT_EQ(take(), Seen{&other});

  // A watch that stops, or whose object goes, is no longer listed.
  root.SetPosition({4, 0, 0});
  // The move just above reached both the child and other, which now hangs under root. Stopping the
  // watch therefore has to withdraw an entry that is already waiting, not just prevent later ones;
  // destroying the object below does the same.
  onChild.StopWatching();
  EXPECT_EQ(take(), Seen{&other});
  root.SetPosition({5, 0, 0});
  DestroyImmediate(other.GetGameObject());
  EXPECT_EQ(onOther.Watched(), nullptr);
  EXPECT_EQ(take(), Seen{});
}

struct Pointer : Component {
  Handle<GameObject> inside;
  Handle<GameObject> outside;
  Handle<Pointer> sibling;
  int value = 0;
};

TEST(Instantiate, CopiesTheHierarchyAndRedirectsInnerReferences) {
  TestWorld w;
  auto& outsider = w.Create("outsider");
  auto& root = w.Create("card");
  auto& icon = w.Create("icon", &root.GetTransform());
  icon.GetTransform().SetLocalPosition({1, 2, 3});
  icon.SetTag("Icon");
  auto& a = root.AddComponent<Pointer>();
  auto& b = icon.AddComponent<Pointer>();
  a.inside = icon;
  a.outside = outsider;
  a.sibling = &b;
  a.value = 42;
  icon.SetActive(false);

  // A handle is redirected only when its target lies inside the copied hierarchy, as icon and its
  // component do; outsider lies beyond it and stays shared.
  GameObject& copy = Instantiate(root, Vector3(5, 0, 0), math::Identity());
  auto* ca = copy.GetComponent<Pointer>();
  ASSERT_NE(ca, nullptr);
  Transform* copyIcon = copy.GetTransform().Find("icon");
  ASSERT_NE(copyIcon, nullptr);
  EXPECT_EQ(ca->value, 42);
  EXPECT_EQ(ca->inside.Get(), &copyIcon->GetGameObject()) << "inner references point into the copy";
  EXPECT_EQ(ca->outside.Get(), &outsider) << "outer references stay";
  EXPECT_EQ(ca->sibling.Get(), copyIcon->GetGameObject().GetComponent<Pointer>());
  EXPECT_EQ(copyIcon->GetGameObject().Tag(), "Icon");
  EXPECT_FALSE(copyIcon->GetGameObject().ActiveSelf());
  // The copy's root stands at (5, 0, 0) unturned, and the icon keeps its local (1, 2, 3).
  ExpectNear(copyIcon->Position(), {6, 2, 3});
  EXPECT_EQ(a.inside.Get(), &icon) << "the original is untouched";
}

TEST(Finding, ByTypeNameAndHierarchy) {
  TestWorld w;
  auto& root = w.Create("root");
  auto& mid = w.Create("mid", &root.GetTransform());
  auto& leaf = w.Create("leaf", &mid.GetTransform());
  auto& p = leaf.AddComponent<Pointer>();
  mid.AddComponent<Pointer>();
  EXPECT_EQ(root.GetComponentsInChildren<Pointer>().size(), 2u);
  // The search upward begins at the component's own object, so it finds p before the one on mid.
  EXPECT_EQ(p.GetComponentInParent<Pointer>(), &p);
  // The component on leaf was added first, yet the one on mid is found, because mid stands higher
  // in the hierarchy.
  EXPECT_EQ(w.GetScene().FindObjectOfType<Pointer>(), mid.GetComponent<Pointer>());
  EXPECT_EQ(w.GetWorld().Find("root/mid/leaf"), &leaf);
  // This hides leaf as well, though leaf itself is never switched off, so both components drop out
  // unless inactive ones are asked for.
  mid.SetActive(false);
  EXPECT_EQ(w.GetScene().FindObjectsOfType<Pointer>().size(), 0u);
  EXPECT_EQ(w.GetScene().FindObjectsOfType<Pointer>(true).size(), 2u);
  EXPECT_EQ(w.GetWorld().Find("leaf"), nullptr);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  int debris = Layers::Define("destroyed_object");
  EXPECT_EQ(Layers::NameToLayer("destroyed_object"), debris);
  EXPECT_TRUE(LayerMask::GetMask({"UI"}).Contains(5));
}

}  // namespace
