#pragma once
// A run of the game from start-up: the boot scene with its start-up component (with the clock set
// and reminders kept in memory), the splash, and the laboratory it hands over to.

#include <string>

#include "../laboratory/lab_scene_fixture.h"
#include "engine/device/clock.h"
#include "engine/ui/rect_transform.h"
#include "game/laboratory/tutorial.h"

class LabFlowTest : public LabSceneTest {
 protected:
  LabFlowTest() {
    world.GetWorld().Get<engine::Clock>()->Set(*engine::ParseUtc("2026-01-05T10:00:00Z"));
  }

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
};
