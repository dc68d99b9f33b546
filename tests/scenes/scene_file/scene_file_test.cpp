/*
 * Feeds JSON scene text to BuildSceneFile and checks the objects, fields and references that come
 * out, along with the errors counted and logged. Gauge is the component most of the text fills in,
 * with a field of each kind, and the fixture registers it and a prefab before building, since text
 * can name them only by string. SetFields goes through the same field list from C++ values, so its
 * tests expect the same conversions and the same kind of messages. A fault is meant to cost only
 * the part it is in, so the tests look at what was built as well as at the log.
 */
#include "scenes/scene_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_types.h"
#include "engine/core/curve.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/resources/resources.h"
#include "engine/testing/test_world.h"
#include "game/laboratory/mixer/ingradient.h"
#include "scenes/scene_types.h"

namespace {

using engine::GameObject;
using engine::Handle;

// The values leave a gap, so Angry is the second name but the value 2, and taking a name's place
// in the list for its value would give 1.
enum class Mood { Calm = 0, Angry = 2 };

// Assets made in code, handed over by type.
struct Skin {
  int shade = 0;
};
// Stands for an asset of the wrong type when a test hands it to the field that wants a Skin.
struct Sound {};

class Gauge : public engine::Component {
 public:
  // The strings here are the keys that files and SetFields use; a key that is not in this list is
  // reported as having no field. A new member has to be added here before it can be set by name.
  static void Fields(engine::FieldList<Gauge>& f) {
    f.Add("_speed", &Gauge::_speed);
    f.Add("_count", &Gauge::_count);
    f.Add("_loud", &Gauge::_loud);
    f.Add("_label", &Gauge::_label);
    f.Add("_offset", &Gauge::_offset);
    f.Add("_tint", &Gauge::_tint);
    f.Add("_target", &Gauge::_target);
    f.Add("_partner", &Gauge::_partner);
    f.Add("_crowd", &Gauge::_crowd);
    f.Add("_pair", &Gauge::_pair);
    f.Add("_skin", &Gauge::_skin);
    f.Add("_ramp", &Gauge::_ramp);
    // The enum goes through a setter and a table of names. The names are also what the error for a
    // wrong word lists, in this order.
    f.AddEnum("_mood", &Gauge::SetMood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  }
  void SetMood(Mood mood) { _mood = mood; }

  // The defaults matter to the tests: a field that was refused is expected to hold the value it
  // started with.
  float _speed = 0;
  int _count = 0;
  bool _loud = false;
  std::string _label;
  engine::Vector3 _offset{0};
  engine::Color _tint;
  Handle<GameObject> _target;
  Handle<Gauge> _partner;
  // A list takes its length from the file, while the pair below has two places whatever is
  // written.
  std::vector<Handle<GameObject>> _crowd;
  std::array<Handle<Gauge>, 2> _pair;
  std::shared_ptr<Skin> _skin;
  engine::AnimationCurve _ramp;
  Mood _mood = Mood::Calm;
};

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() {
    // There are no asset folders, so a prefab can come only from what is registered in code.
    auto& resources = world.GetWorld().AddSubsystem<engine::Resources>(
        std::vector<std::filesystem::path>{});
    // A prefab with a child of its own, which files reach past their own objects.
    resources.RegisterPrefab("[Crate]", [](engine::Scene& scene, engine::Transform* parent)
                                            -> GameObject& {
      GameObject& crate = scene.CreateObject("Crate", parent);
      crate.SetTag("Crate");
      // The lid is in no scene text, and its Gauge is there so that a file can refer to a
      // component that only the prefab makes.
      scene.CreateObject("Lid", &crate.GetTransform()).AddComponent<Gauge>();
      return crate;
    });
    // This is the name that stands as a key under "components" in the text.
    types.Register<Gauge>("Gauge");
  }

  // Builds the file into a scene of its own that comes alive afterwards, as scene loads do.
  engine::Scene& Build(const std::string& text, int expectedErrors = 0) {
    engine::Scene& scene = world.GetWorld().CreateScene("File");
    // The count is checked here for the callers, and the logged errors are printed if it is off.
    EXPECT_EQ(Scenes::BuildSceneFile(scene, text, "Scenes/Test.json", types), expectedErrors)
        << ::testing::PrintToString(world.Log().Errors());
    scene.Activate();
    return scene;
  }

  engine::testing::TestWorld world;
  engine::ComponentTypes types;
};

// The order is part of the test. Boss refers to Crate, Minion, Loose and Sidekick, which all come
// later, so references can be resolved only once the objects exist. Minion and Loose stand at the
// top level and name their parent by path, Loose under an object that a prefab builds. Scale is
// given both as one number and as three, curve keys with two numbers and with four, and one list
// entry is null.
const char* const kLevel = R"({"objects": [
  {"name": "Arena", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2, "layer": "UI",
   "children": [
     {"name": "Boss", "tag": "Enemy", "components": {"Gauge": {
        "_speed": 2.5, "_count": 7, "_loud": true, "_label": "boss", "_offset": [1, 0, -1],
        "_tint": [1, 0.5, 0], "_mood": "Angry", "_ramp": [[0, 0], [2, 1, 0.5, 0.25]],
        "_target": {"ref": "Arena/Crate"}, "_partner": {"ref": "Arena/Crate/Lid"},
        "_crowd": [{"ref": "Arena/Minion"}, {"ref": "Arena/Crate/Loose"}, null],
        "_pair": [{"ref": "Arena/Boss"}, {"ref": "Sidekick"}]}}},
     {"name": "Crate", "prefab": "[Crate]", "position": [0, 0, 5]}]},
  {"name": "Minion", "parent": "Arena", "active": false, "scale": [1, 2, 1]},
  {"name": "Loose", "parent": "Arena/Crate"},
  {"name": "Sidekick", "components": {"Gauge": {"_partner": {"ref": "Arena/Boss"}}}}
]})";

TEST_F(SceneFileTest, BuildsObjectsWithTheirTransformsFieldsAndReferences) {
  engine::Scene& scene = Build(kLevel);
  GameObject* arena = scene.Find("Arena");
  GameObject* boss = scene.Find("Arena/Boss");
  GameObject* crate = scene.Find("Arena/Crate");
  // Minion is switched off in the file, so the search has to be told to take inactive objects.
  GameObject* minion = scene.Find("Arena/Minion", true);
  // The checks below go through these pointers, so a missing object has to end the test here.
  ASSERT_TRUE(arena && boss && crate && minion);
  EXPECT_EQ(arena->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
  EXPECT_NEAR(arena->GetTransform().LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(arena->GetTransform().LocalScale(), engine::Vector3(2));
  EXPECT_EQ(minion->GetTransform().LocalScale(), engine::Vector3(1, 2, 1));
  EXPECT_EQ(boss->Layer(), engine::Layers::kUI) << "a plain object takes its parent's layer";
  EXPECT_EQ(boss->Tag(), "Enemy");
  // The file gives the crate no tag, so this one can only have come from the prefab. Its position
  // comes from the file.
  EXPECT_EQ(crate->Tag(), "Crate") << "built by its prefab";
  EXPECT_EQ(crate->GetTransform().LocalPosition(), engine::Vector3(0, 0, 5));
  EXPECT_FALSE(minion->ActiveSelf());
  ASSERT_NE(scene.Find("Arena/Crate/Loose"), nullptr) << "a parent by path";

  const Gauge* gauge = boss->GetComponent<Gauge>();
  ASSERT_NE(gauge, nullptr) << "added by its type name";
  EXPECT_FLOAT_EQ(gauge->_speed, 2.5f);
  EXPECT_EQ(gauge->_count, 7);
  EXPECT_TRUE(gauge->_loud);
  EXPECT_EQ(gauge->_label, "boss");
  EXPECT_EQ(gauge->_offset, engine::Vector3(1, 0, -1));
  EXPECT_FLOAT_EQ(gauge->_tint.g, 0.5f);
  EXPECT_FLOAT_EQ(gauge->_tint.a, 1.0f) << "three numbers make an opaque colour";
  EXPECT_EQ(gauge->_mood, Mood::Angry);
  ASSERT_EQ(gauge->_ramp.Keys().size(), 2u);
  // A key starts with its time and, when it has four numbers, ends with its outgoing tangent: [2,
  // 1, 0.5, 0.25] has the time 2 and the tangent 0.25.
  EXPECT_FLOAT_EQ(gauge->_ramp.Keys()[1].time, 2);
  EXPECT_FLOAT_EQ(gauge->_ramp.Keys()[1].outTangent, 0.25f);
  EXPECT_EQ(gauge->_target.Get(), crate);
  EXPECT_EQ(gauge->_partner.Get(), scene.Find("Arena/Crate/Lid")->GetComponent<Gauge>())
      << "past the file's objects into what the prefab built";
  ASSERT_EQ(gauge->_crowd.size(), 3u);
  EXPECT_EQ(gauge->_crowd[0].Get(), minion);
  EXPECT_EQ(gauge->_crowd[1].Get(), scene.Find("Arena/Crate/Loose"));
  // A null in a list keeps its place as an empty reference, which is why the size above is three
  // and not two.
  EXPECT_FALSE(gauge->_crowd[2]);
  // An object may refer to itself; the path gives the object, and the field's type picks the Gauge
  // on it.
  EXPECT_EQ(gauge->_pair[0].Get(), gauge);
  const Gauge* sidekick = scene.Find("Sidekick")->GetComponent<Gauge>();
  EXPECT_EQ(gauge->_pair[1].Get(), sidekick) << "a component further down the file";
  EXPECT_EQ(sidekick->_partner.Get(), gauge);
  EXPECT_TRUE(world.Log().Errors().empty());
}

TEST_F(SceneFileTest, ACopyOfABuiltHierarchyRefersToItsOwnObjects) {
  engine::Scene& scene = Build(kLevel);
  // Only Arena and what is under it is copied. Sidekick is a root of its own, so the copy and the
  // original go on sharing it.
  GameObject& copy = engine::Instantiate(*scene.Find("Arena"));
  const Gauge* original = scene.Find("Arena/Boss")->GetComponent<Gauge>();
  const Gauge* copied = copy.GetTransform().Find("Boss")->GetGameObject().GetComponent<Gauge>();
  ASSERT_NE(copied, original);
  // Looked up from the copy and not by a path from the scene's root, where the original and its
  // copy could be mistaken for each other.
  EXPECT_EQ(copied->_target.Get(), &copy.GetTransform().Find("Crate")->GetGameObject());
  EXPECT_EQ(copied->_pair[0].Get(), copied);
  EXPECT_EQ(copied->_pair[1].Get(), scene.Find("Sidekick")->GetComponent<Gauge>())
      << "what lies outside the copy is still referred to";
  EXPECT_EQ(copied->_partner.Get(),
            copy.GetTransform().Find("Crate/Lid")->GetGameObject().GetComponent<Gauge>());
  EXPECT_EQ(copied->_crowd[0].Get(), &copy.GetTransform().Find("Minion")->GetGameObject());
  EXPECT_EQ(copied->_label, "boss");
}

TEST_F(SceneFileTest, CodedBuildersSetTheSameFields) {
  Gauge& gauge = world.CreateWith<Gauge>("Coded");
  GameObject& target = world.Create("Target");
  auto skin = std::make_shared<Skin>(Skin{3});
  // Two entries are wrong on purpose, the misspelt "_spede" and the fraction for "_count", and the
  // result counts just those. Correct entries stand after them, so the checks below also show that
  // a fault does not stop the rest.
  EXPECT_EQ(engine::SetFields(gauge, {{"_speed", 4}, {"_target", target}, {"_pair", {gauge, gauge}},
                                      {"_crowd", {target, nullptr}}, {"_offset", engine::Vector3(1)},
                                      {"_mood", "Angry"}, {"_spede", 1}, {"_count", 1.5},
                                      {"_skin", skin},
                                      {"_ramp", engine::AnimationCurve::EaseInOut(0, 1, 2, 3)}}),
            2);
  EXPECT_FLOAT_EQ(gauge._speed, 4);
  EXPECT_EQ(gauge._target.Get(), &target);
  EXPECT_EQ(gauge._pair[1].Get(), &gauge);
  EXPECT_EQ(gauge._crowd.size(), 2u);
  EXPECT_EQ(gauge._mood, Mood::Angry);
  EXPECT_EQ(gauge._skin, skin) << "the very asset, shared";
  // The curve runs from 1 at time 0 to 3 at time 2 with the same ease at both ends, so halfway in
  // time it is halfway in value, at 2.
  EXPECT_FLOAT_EQ(gauge._ramp.Evaluate(1), 2) << "a curve passes through as its keys";
  EXPECT_EQ(gauge._count, 0) << "a fraction does not fit a whole number";
  EXPECT_TRUE(world.Log().ContainsError("Coded: no field \"_spede\""));
  EXPECT_TRUE(world.Log().ContainsError("Coded: field \"_count\": expected a whole number"));
}

// A builder hands over what it has: a reference it lacks is empty, whatever its type.
TEST_F(SceneFileTest, CodedBuildersClearFieldsWithEmptyReferencesAndAssets) {
  Gauge& gauge = world.CreateWith<Gauge>("Coded");
  // These fields start out empty, so they are filled first; otherwise clearing them would look the
  // same as leaving them alone.
  gauge._partner = &gauge;
  gauge._pair = {&gauge, &gauge};
  gauge._skin = std::make_shared<Skin>();
  EXPECT_EQ(engine::SetFields(gauge, {{"_partner", Handle<Gauge>()},
                                      {"_pair", {static_cast<Gauge*>(nullptr), gauge}},
                                      {"_skin", std::shared_ptr<Skin>()}}),
            0)
      << ::testing::PrintToString(world.Log().Errors());
  EXPECT_FALSE(gauge._partner);
  EXPECT_FALSE(gauge._pair[0]);
  EXPECT_EQ(gauge._skin, nullptr);

  // Both values are of the wrong form: an asset of another type, and a curve whose one key has a
  // single number, so a time without a value.
  EXPECT_EQ(engine::SetFields(gauge, {{"_skin", std::make_shared<Sound>()}, {"_ramp", {{0}}}}), 2);
  EXPECT_TRUE(world.Log().ContainsError(
      "Coded: field \"_skin\": expected an asset of the field's type made in code"));
  EXPECT_TRUE(world.Log().ContainsError("Coded: field \"_ramp\": expected a list of keys"));
}

// Each broken file logs its fault with the file, the object path and the field, and the rest of
// the scene still builds: "Survivor" is in every case, with its field set.
struct BrokenCase {
  // Used as the ending of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* what;
  // One or more objects as they stand inside the array, with commas between them but none at the
  // end, because the test adds its own.
  const char* objects;
  // A part of the expected log line is enough, so some cases leave out the file name or the end of
  // the sentence.
  const char* message;
};

class BrokenSceneFileTest : public SceneFileTest,
                            public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneFileTest, LogsTheFaultAndBuildsTheRest) {
  const BrokenCase& c = GetParam();
  // Survivor is put last, after the broken objects, so a builder that gave up at the fault would
  // never reach it.
  const std::string text = std::string(R"({"objects": [)") + c.objects +
                           R"(, {"name": "Survivor", "components": {"Gauge": {"_count": 3}}}]})";
  engine::Scene& scene = world.GetWorld().CreateScene("File");
  // Only a lower bound: each case asks for its message and leaves open how many errors come with
  // it.
  EXPECT_GE(Scenes::BuildSceneFile(scene, text, "Scenes/Test.json", types), 1);
  EXPECT_TRUE(world.Log().ContainsError(c.message))
      << "wanted: " << c.message << "\ngot: " << ::testing::PrintToString(world.Log().Errors());
  GameObject* survivor = scene.Find("Survivor");
  // A missing object or component ends the test here, before the last line reads through the
  // pointer.
  ASSERT_NE(survivor, nullptr);
  ASSERT_NE(survivor->GetComponent<Gauge>(), nullptr);
  EXPECT_EQ(survivor->GetComponent<Gauge>()->_count, 3);
}

// Some cases need their neighbours. In the one about the wrong component, Box refers to itself and
// is right; the fault is Other's, which points at Plain, an object without a Gauge. In the cycle,
// A hangs under C, C under B and B under A, so none of them can be built first. The object without
// a name has no path to report, so its message gives its place in the list, objects[0].
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenSceneFileTest,
    ::testing::Values(
        BrokenCase{"UnknownPrefab", R"({"name": "Box", "prefab": "[Nope]"})",
                   "Scenes/Test.json: Box: unknown prefab \"[Nope]\" (an empty object stands in)"},
        BrokenCase{"UnknownComponent", R"({"name": "Box", "components": {"Wobble": {}}})",
                   "Scenes/Test.json: Box: unknown component type \"Wobble\""},
        BrokenCase{"UnknownField", R"({"name": "Box", "components": {"Gauge": {"_sped": 1}}})",
                   "Scenes/Test.json: Box: Gauge: no field \"_sped\""},
        BrokenCase{"MistypedField",
                   R"({"name": "Box", "components": {"Gauge": {"_speed": "fast"}}})",
                   "Scenes/Test.json: Box: Gauge: field \"_speed\": expected a number"},
        BrokenCase{"MistypedEnum", R"({"name": "Box", "components": {"Gauge": {"_mood": "Sad"}}})",
                   "field \"_mood\": expected one of \"Calm\" \"Angry\""},
        BrokenCase{"ReferenceToNothing",
                   R"({"name": "Box", "components": {"Gauge": {"_target": {"ref": "Box/Lid"}}}})",
                   "Scenes/Test.json: Box: Gauge: field \"_target\": no object at \"Box/Lid\""},
        BrokenCase{"ReferenceToTheWrongComponent",
                   R"({"name": "Box", "components": {"Gauge": {"_partner": {"ref": "Box"}}}},
                      {"name": "Plain", "parent": "Box"},
                      {"name": "Other", "components": {"Gauge": {"_partner": {"ref": "Box/Plain"}}}})",
                   "Other: Gauge: field \"_partner\": expected a reference to an object with"},
        BrokenCase{"AmbiguousReference",
                   R"({"name": "Twin"}, {"name": "Twin"},
                      {"name": "Box", "components": {"Gauge": {"_target": {"ref": "Twin"}}}})",
                   "\"Twin\" names more than one object"},
        BrokenCase{"MissingParent", R"({"name": "Box", "parent": "Nowhere"})",
                   "Box: no object at the parent path \"Nowhere\" (built at the root)"},
        BrokenCase{"ParentCycle",
                   R"({"name": "A", "parent": "B/C"}, {"name": "B", "parent": "A"},
                      {"name": "C", "parent": "B"})",
                   "A: its parents form a cycle through \"B/C\""},
        BrokenCase{"NamelessObject", R"({"position": [0, 0, 0], "children": [{"name": "Kid"}]})",
                   "objects[0]: an object needs a \"name\""},
        BrokenCase{"UnknownKey", R"({"name": "Box", "positon": [0, 0, 0]})",
                   "Scenes/Test.json: Box: unknown key \"positon\""},
        BrokenCase{"BadTransform", R"({"name": "Box", "position": [0, "up", 0]})",
                   "Box: \"position\" must be three numbers"},
        BrokenCase{"UnknownLayer", R"({"name": "Box", "layer": "Nether"})",
                   "Box: \"layer\" must be a layer's name or number"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.what; });

// The laboratory's components are named in files by their qualified names and take their
// references from the file.
TEST_F(SceneFileTest, ALaboratoryIngradientFromAFileDrivesTheObjectsItNames) {
  // The references go in three directions from Fangs: up to its own parent, down to its children,
  // and across to Effects, a root that comes later in the text.
  const char* text = R"({"objects": [
    {"name": "Home", "children": [
      {"name": "Fangs", "children": [{"name": "Item"}, {"name": "NewPanel"}],
       "components": {"Labaratory::MainComputer::Ingradient": {
         "_itemParent": {"ref": "Home"}, "_item": {"ref": "Home/Fangs/Item"},
         "_newPanel": {"ref": "Home/Fangs/NewPanel"}, "_leftIdle": {"ref": "Effects/LeftIdle"},
         "_rightShot": {"ref": "Effects/RightShot"}, "_stickmenIdle": null}}}]},
    {"name": "Effects", "children": [{"name": "LeftIdle"}, {"name": "RightShot"}]}
  ]})";
  engine::Scene& scene = world.GetWorld().CreateScene("Labaratory");
  // The game's own types are used here, since the fixture's list knows only Gauge. The scene is
  // not activated, so the references checked below are the work of the build alone.
  EXPECT_EQ(Scenes::BuildSceneFile(scene, text, "Scenes/Labaratory.json",
                                   *Scenes::MakeSceneComponentTypes()),
            0)
      << ::testing::PrintToString(world.Log().Errors());
  const auto* fangs =
      scene.Find("Home/Fangs")->GetComponent<Labaratory::MainComputer::Ingradient>();
  ASSERT_NE(fangs, nullptr);
  // The first two are compared with transforms and the rest with objects, though the text writes
  // them all as the same kind of path: the field's type decides what a path yields.
  EXPECT_EQ(fangs->ItemParent(), &scene.Find("Home")->GetTransform());
  EXPECT_EQ(fangs->Item(), &scene.Find("Home/Fangs/Item")->GetTransform());
  EXPECT_EQ(fangs->NewPanel(), scene.Find("Home/Fangs/NewPanel"));
  EXPECT_EQ(fangs->LeftIdle(), scene.Find("Effects/LeftIdle"));
  EXPECT_EQ(fangs->RightShot(), scene.Find("Effects/RightShot"));
  EXPECT_EQ(fangs->StickmenIdle(), nullptr);
}

TEST_F(SceneFileTest, ADocumentThatIsNotASceneIsOneError) {
  // Three ways to fail: text that breaks off, a list where the object should be, and "objects"
  // that is not a list. The first is an error of JSON itself, the other two are valid JSON of the
  // wrong form.
  for (const char* text : {"{\"objects\": [", "[1, 2]", "{\"objects\": {}}"}) {
    engine::Scene& scene = world.GetWorld().CreateScene("File");
    EXPECT_EQ(Scenes::BuildSceneFile(scene, text, "Scenes/Test.json", types), 1) << text;
    // Nothing may be left behind by a refused document, not even an empty object.
    EXPECT_EQ(scene.ObjectCount(), 0u);
  }
  // The log gathers over all three rounds, so both messages are looked for once at the end.
  EXPECT_TRUE(world.Log().ContainsError("Scenes/Test.json: not valid JSON"));
  EXPECT_TRUE(world.Log().ContainsError("needs an object with the array \"objects\""));
}

}  // namespace
