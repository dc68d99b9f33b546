#pragma once
// The real "Labaratory" scene in a headless world with the engine's services on their headless
// backends: the game's assets and generated clips, in-memory preferences, a 540 x 960 screen and
// scripted input. The city and tower-defence levels are stand-ins, so the laboratory's preload has
// something to load.
//
// Taps go through the input layer at screen points: an ingredient is tapped where the camera
// shows it, a slot where its tap zone is.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/static_reset.h"
#include "engine/device/clock.h"
#include "engine/physics/collider.h"
#include "engine/prefs/memory_preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/asset_folders.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"
#include "engine/services/engine_services.h"
#include "engine/testing/test_world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/audio/audio_controller.h"
#include "game/core/core_initializer.h"
#include "game/core/device/core_settings.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/buffer_manager.h"
#include "game/core/save/save_manager.h"
#include "game/core/scenes/custom_scene_loader.h"
#include "game/core/scenes/scene_loader.h"
#include "game/core/services/rewarded_ad_service.h"
#include "game/laboratory/daily/daily_calendar.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/mixer/ingradients_data.h"
#include "game/laboratory/mixer/mix_anim.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/laboratory/mixer/return_ingradient_collider.h"
#include "game/progress/monsters_db.h"
#include "game/progress/save_keys.h"
#include "game/progress/tutorial.h"
#include "game/progress/wallet.h"
#include "scenes/content.h"
#include "scenes/laboratory/labaratory_scene.h"

class LabSceneTest : public ::testing::Test {
 protected:
  using Ingradient = Labaratory::MainComputer::Ingradient;
  using Mixer = Labaratory::MainComputer::Mixer;
  using Conveyor = Labaratory::MainComputer::Conveyor;
  using MixAnim = Labaratory::MixAnim;
  using SaveManager = Core::Tools::Saves::SaveManager;

  LabSceneTest() {
    engine::World& w = world.GetWorld();
    engine::InstallEngineServices(
        w, engine::EngineServicesConfig::Headless(engine::AssetRoots(VEXMOOR_ASSETS_DIR), &prefs));
    input = w.Get<engine::ScriptedInput>();
    scenes = w.Get<engine::SceneManager>();
    engine::StaticReset::ResetAll();
    Scenes::RegisterContent(w);
    for (int level = 1; level <= MixAnim::CITY_LEVELS; ++level)
      RegisterLevel("Level_" + std::to_string(level));
    RegisterLevel(MixAnim::TD_LEVEL);
    Core::CoreInitializer::Init();
    Core::SceneManagement::CustomSceneLoader::Init();
    // The daily gift follows the calendar: every test runs on the same day.
    w.Get<engine::Clock>()->Set(*engine::ParseUtc(kToday));
  }

  ~LabSceneTest() override { engine::StaticReset::ResetAll(); }

  void RegisterLevel(const std::string& name) {
    scenes->Register(name, [name](engine::Scene& s) { s.CreateObject("in " + name); });
  }

  static constexpr const char* kToday = "2026-06-15T12:00:00Z";

  enum class DailyGift { Taken, Due };

  // Marks every tutorial completed and every ingredient presented, so nothing guides or blocks
  // the player when the laboratory opens; nor does the daily gift panel unless it is asked for.
  void CompleteTutorials(DailyGift gift = DailyGift::Taken) {
    for (const auto& key :
         {SaveKeys::COMPLETED_FIRST_MIX_TUTORIAL, SaveKeys::COMPLETED_NEW_INGRADIENT_MIX_TUTORIAL,
          SaveKeys::COMPLETED_UPGRADE_TUTORIAL})
      SaveManager::SetBool(key.name, true);
    MarkPresented();
    if (gift == DailyGift::Taken)
      UI::Labaratory::DailyRewarded::DailyCalendar::MarkReachedToday(
          *world.GetWorld().Get<engine::Clock>());
  }

  void MarkPresented() {
    for (const auto& record : Labaratory::MainComputer::IngradientsData::Load(
             *world.GetWorld().Get<engine::Resources>()))
      SaveManager::SetBool(SaveKeys::INGRADIENT_SHOWED.For(record.id), true);
  }

  // Builds the laboratory and lets it come alive and run its first frames.
  void OpenLab() {
    ASSERT_NE(scenes->LoadNow(Scenes::LABARATORY_SCENE), nullptr);
    world.Step(2);
    mixer = world.GetWorld().FindObjectOfType<Mixer>();
    conveyor = world.GetWorld().FindObjectOfType<Conveyor>();
    anim = world.GetWorld().FindObjectOfType<MixAnim>();
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(conveyor, nullptr);
    ASSERT_NE(anim, nullptr);
  }

  Ingradient* Find(const std::string& id) {
    for (Ingradient* i : world.GetWorld().FindObjectsOfType<Ingradient>(true))
      if (i->ID() == id) return i;
    return nullptr;
  }

  engine::Vector2 ScreenPoint(const engine::Vector3& worldPoint) {
    engine::Camera* camera = engine::Camera::Main();
    const engine::Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
  }

  // Taps where the camera shows the ingredient's middle, then lets the frame run.
  void TapIngradient(const std::string& id) {
    Ingradient* ingradient = Find(id);
    ASSERT_NE(ingradient, nullptr) << id;
    auto* collider = ingradient->GetComponent<engine::BoxCollider>();
    input->Tap(ScreenPoint(collider->GetBounds().center));
    world.Step(1);
  }

  void TapSlot(int slot) {
    auto zones =
        world.GetWorld().FindObjectsOfType<Labaratory::MainComputer::ReturnIngradientCollider>();
    ASSERT_EQ(zones.size(), 2u);
    engine::GameObject* zone = world.GetWorld().Find(slot == 0 ? "LeftSlotZone" : "RightSlotZone");
    ASSERT_NE(zone, nullptr);
    input->Tap(ScreenPoint(zone->GetTransform().Position()));
    world.Step(1);
  }

  void TapButton(const std::string& name) {
    engine::GameObject* button = world.GetWorld().Find(name);
    ASSERT_NE(button, nullptr) << name;
    input->Tap(button->GetComponent<engine::RectTransform>()->ScreenPosition());
    world.Step(1);
  }

  // A move into or out of a slot and the monitor's change after it, with a little to spare.
  static constexpr float SETTLE_TIME = 1.2f;

  // Taps two ingredients and waits until both rest in the slots and the monitor has changed.
  void SelectPair(const std::string& left, const std::string& right) {
    TapIngradient(left);
    world.StepSeconds(SETTLE_TIME);
    TapIngradient(right);
    world.StepSeconds(SETTLE_TIME);
  }

  std::string Slot(int index) const {
    const Ingradient* i = mixer->Recipe()[static_cast<std::size_t>(index)].Get();
    return i ? i->ID() : "";
  }

  // What covers a part of the screen, in screen pixels (origin bottom left).
  struct ScreenRect {
    engine::Vector2 min{1e9f}, max{-1e9f};
    void Add(const engine::Vector2& p) {
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
    bool Overlaps(const ScreenRect& o) const {
      return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Inside(const engine::Vector2& size) const {
      return min.x >= 0 && min.y >= 0 && max.x <= size.x && max.y <= size.y;
    }
  };
  friend std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << "(" << r.min.x << ", " << r.min.y << ")..(" << r.max.x << ", " << r.max.y << ")";
  }

  // Where an interface element shows.
  ScreenRect OnScreen(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    ScreenRect r;
    for (const engine::Vector3& c : corners) r.Add(rect.WorldToScreen(c));
    return r;
  }

  // Where the main camera shows what the object and the objects below it draw.
  ScreenRect OnScreen(const engine::GameObject& object) {
    ScreenRect r;
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
      const engine::Bounds b = renderer->WorldBounds();
      for (int i = 0; i < 8; ++i)
        r.Add(ScreenPoint(b.center + b.extents * engine::Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1,
                                                                 i & 4 ? 1 : -1)));
    }
    return r;
  }

  // Whether the mixer offers its mix or clear control ("MixButton", "ClearButton").
  bool ControlShown(const std::string& name) {
    engine::GameObject* control = world.GetWorld().Find(name);
    return control && control->GetComponent<engine::Animator>()->GetBool("IsActive");
  }

  std::string Monitor() {
    engine::GameObject* text = world.GetWorld().Find("MonitorText");
    return text ? text->GetComponent<engine::Text>()->GetText() : "";
  }

  // Steps until the condition holds; the seconds it took, or nullopt after `limit`.
  template <class Pred>
  std::optional<float> StepUntil(Pred pred, float limit) {
    float t = 0;
    while (!pred()) {
      if (t > limit) return std::nullopt;
      world.Step(1);
      t += engine::testing::TestWorld::kDefaultFrameTime;
    }
    return t;
  }

  std::string ActiveScene() const {
    return scenes->ActiveScene() ? scenes->ActiveScene()->Name() : "";
  }

  engine::MemoryPreferences prefs;
  engine::testing::TestWorld world;
  engine::ScriptedInput* input = nullptr;
  engine::SceneManager* scenes = nullptr;
  Mixer* mixer = nullptr;
  Conveyor* conveyor = nullptr;
  MixAnim* anim = nullptr;
};
