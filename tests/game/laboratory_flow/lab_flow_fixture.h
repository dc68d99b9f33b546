#pragma once
// A run of the game from start-up: the boot scene with its start-up component (with a clock and
// the device's notifications), the splash, and the laboratory it hands over to.

#include <filesystem>
#include <string>

#include "../laboratory/lab_scene_fixture.h"
#include "engine/device/clock.h"
#include "engine/device/local_notifications.h"
#include "engine/ui/rect_transform.h"
#include "game/laboratory/tutorial.h"

class LabFlowTest : public LabSceneTest {
 protected:
  LabFlowTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    notificationsFile = std::filesystem::path(::testing::TempDir()) /
                        (std::string("vexmoor_lab_flow_") + test->name() + ".json");
    std::filesystem::remove(notificationsFile);
    engine::World& w = world.GetWorld();
    auto& clock = w.AddSubsystem<engine::Clock>();
    clock.Set(*engine::ParseUtc("2026-01-05T10:00:00Z"));
    w.AddSubsystem<engine::LocalNotifications>(notificationsFile, clock);
  }
  ~LabFlowTest() override { std::filesystem::remove(notificationsFile); }

  // Start-up, then the splash until it has handed over to the laboratory.
  void StartGame() {
    ASSERT_NE(scenes->LoadNow("Init"), nullptr);
    world.Step(2);
    ASSERT_NE(scenes->LoadNow(Scenes::SPLASH_SCENE), nullptr);
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == Scenes::LABARATORY_SCENE; }, 15.0f))
        << "the splash hands over to the laboratory";
    world.Step(1);
    mixer = world.GetWorld().FindObjectOfType<Mixer>();
    conveyor = world.GetWorld().FindObjectOfType<Conveyor>();
    ASSERT_NE(mixer, nullptr);
  }

  engine::RectTransform* Rect(const std::string& path) {
    engine::GameObject* object = world.GetWorld().Find(path);
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
  }

  engine::Vector2 At(const std::string& path) {
    engine::RectTransform* rect = Rect(path);
    return rect ? rect->AnchoredPosition() : engine::Vector2(1e6f);
  }

  bool Shown(const std::string& path) {
    engine::GameObject* object = world.GetWorld().Find(path);
    return object && object->ActiveInHierarchy();
  }

  engine::GameObject* IngradientFinger(const std::string& id) {
    engine::Transform* finger = Find(id)->ItemParent()->Find("Finger");
    return finger ? &finger->GetGameObject() : nullptr;
  }

  std::filesystem::path notificationsFile;
};
