/*
 * Runs one step of the bot before each frame: it drains what was gathered since the last call,
 * follows scene changes, and lets the driver of the active scene queue input. Log lines and
 * preference writes arrive through callbacks that only store them; BeforeFrame, Flush and
 * ReportFrameLimit turn them into progress lines. The scene names found missing in the log decide
 * later whether a driver's handover ends the run. Once Stop has been called, BeforeFrame does
 * nothing more.
 */
#include "app/autoplay/autoplay.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/autoplay/city_driver.h"
#include "app/autoplay/laboratory_driver.h"
#include "app/autoplay/splash_driver.h"
#include "app/autoplay/td_driver.h"
#include "engine/backends/headless_input/scripted_input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/clock.h"
#include "engine/input/input_system.h"
#include "engine/scenes/scene_manager.h"
#include "game/core/device/core_settings.h"
#include "game/core/save/save_manager.h"
#include "scenes/city/city_levels.h"
#include "scenes/td/td_prefabs.h"

namespace app::autoplay {

namespace {

constexpr std::string_view kMissingScene = "\" couldn't be loaded: no scene has that name";
constexpr std::string_view kStartUp = "InitScript: ";
constexpr std::size_t kChangesShown = 8;

// The scene a "couldn't be loaded" error names, or empty.
std::string MissingSceneIn(std::string_view error) {
  // The constant begins with the closing quote of the name, so its position is where the name
  // ends. For an error starting Scene "Foo" couldn't be loaded, start is 0 and end is 10, and the
  // three characters from 7 are returned.
  const auto end = error.find(kMissingScene);
  const auto start = error.find("Scene \"");
  if (end == std::string_view::npos || start == std::string_view::npos || start >= end) return {};
  return std::string(error.substr(start + 7, end - start - 7));
}

// The text with every universal time in it (as the log writes them, 2026-12-26T10:58:56Z) told
// relative to `now`, to the minute: the wall clock differs from run to run, the span does not.
std::string RelativeTimes(std::string text, engine::Clock::TimePoint now) {
  constexpr std::size_t kStamp = 20;
  for (std::size_t i = 0; i + kStamp <= text.size(); ++i) {
    // Three fixed positions rule out nearly all offsets cheaply; the loop bound keeps i + 19
    // inside the text. Only what ParseUtc accepts is replaced.
    if (text[i + 4] != '-' || text[i + 10] != 'T' || text[i + 19] != 'Z') continue;
    const auto time = engine::ParseUtc(std::string_view(text).substr(i, kStamp));
    if (!time) continue;
    // Rounded to the nearest minute before the sign is split off: a moment 5,400 seconds ahead
    // gives 90 and reads "now + 1 h 30 min", the same span behind reads "now - 1 h 30 min".
    const long minutes =
        static_cast<long>(std::lround(std::chrono::duration<double>(*time - now).count() / 60.0));
    const long span = std::labs(minutes);
    std::string told =
        std::string(minutes < 0 ? "now - " : "now + ") + std::to_string(span / 60) + " h";
    if (span % 60) told += " " + std::to_string(span % 60) + " min";
    text.replace(i, kStamp, told);
    // Leaves i on the last character put in, so the loop's increment resumes just after it even
    // though the text has changed length.
    i += told.size() - 1;
  }
  return text;
}

// Every stored value of a save document as key -> its JSON text.
std::map<std::string, std::string> Flatten(const std::string& document) {
  std::map<std::string, std::string> values;
  // With exceptions off, text that doesn't parse gives a discarded value, which is no object, so a
  // malformed or empty document yields an empty map.
  const auto json = nlohmann::ordered_json::parse(document, nullptr, false);
  if (!json.is_object()) return values;
  for (const char* list : {"_intData", "_floatData", "_stringData", "_boolData"}) {
    auto it = json.find(list);
    if (it == json.end() || !it->is_array()) continue;
    for (const auto& entry : *it)
      if (entry.is_object() && entry.contains("key") && entry["key"].is_string() &&
          entry.contains("value"))
        values[entry["key"].get<std::string>()] = entry["value"].dump();
  }
  return values;
}

// The boot scene hands the game over to the first scene of the core settings at once.
class BootDriver : public SceneDriver {
 public:
  void Tick(BotContext&) override {}
  std::string HandedOverTo() const override {
    return Core::Settings::CoreSettings::data().firstScene;
  }
};

// Null means the bot has no way to play the scene; BeforeFrame then either stops or waits for
// another scene.
std::unique_ptr<SceneDriver> DriverFor(const std::string& scene) {
  if (scene == "Init") return std::make_unique<BootDriver>();
  if (scene == "Splash") return std::make_unique<SplashDriver>();
  if (scene == "Labaratory") return std::make_unique<LaboratoryDriver>(engine::Random::Seed());
  for (int level = 1; level <= Scenes::City::CITY_LEVEL_COUNT; ++level)
    if (scene == Scenes::City::CityLevelScene(level))
      return std::make_unique<CityDriver>(engine::Random::Seed(), scene);
  if (scene == Scenes::TowerDefence::TD_LEVEL_SCENE) return std::make_unique<TDDriver>();
  return nullptr;
}

}  // namespace

Autoplay::Autoplay(engine::World& world, std::FILE* out, int levels)
    : world_(world), log_(out, world.GetTime()), levelLimit_(levels) {
  if (auto* system = world.Get<engine::InputSystem>())
    input_ = dynamic_cast<engine::ScriptedInput*>(&system->Backend());
  if (!input_) {
    Stop("this run has no scripted input to play with");
    return;
  }
  // The wrapper takes the place of the world's preferences so that writes made through the world
  // pass by OnWrite on their way.
  if (auto* prefs = world.Get<engine::Preferences>()) {
    prefs_ = std::make_unique<ObservedPreferences>(*prefs);
    world.Provide<engine::Preferences>(*prefs_);
    writeToken_ = prefs_->OnWrite.Subscribe(
        [this](std::string_view key, const std::string& value) { OnWrite(key, value); });
  }
  if (auto* scenes = world.Get<engine::SceneManager>())
    sceneToken_ =
        scenes->OnSceneLoaded.Subscribe([this](engine::Scene& scene) { OnSceneLoaded(scene); });
  // The sink only queues under the lock; printing waits for TakeLogLines, which leaves log_ and
  // missingScenes_ out of the sink's reach.
  logSink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
    std::lock_guard lock(linesMutex_);
    lines_.emplace_back(level == engine::LogLevel::Error, std::string(text));
  });
  log_.Line("autoplay: the bot plays through the input layer");
}

Autoplay::~Autoplay() {
  // Zero means the constructor stopped before adding a sink. The sink captures this, so it has to
  // go before the members it writes to.
  if (logSink_) engine::Log::RemoveSink(logSink_);
  if (auto* scenes = world_.Get<engine::SceneManager>())
    scenes->OnSceneLoaded.Unsubscribe(sceneToken_);
  // Members are destroyed after this body, so the world must be handed the inner preferences while
  // the wrapper still exists.
  if (prefs_) {
    prefs_->OnWrite.Unsubscribe(writeToken_);
    // The game goes on with the preferences it was given.
    world_.Provide<engine::Preferences>(prefs_->Inner());
  }
}

void Autoplay::OnSceneLoaded(engine::Scene& scene) { log_.Line("scene: " + scene.Name()); }

void Autoplay::OnWrite(std::string_view key, const std::string& value) {
  if (key != Core::Tools::Saves::SaveManager::SAVE_KEY) return;
  // Only the newest document is kept: several saves between two reports are told as one line,
  // compared with the last one reported.
  pendingSave_ = value;
  ++savesSinceReport_;
}

void Autoplay::ReportSave() {
  if (savesSinceReport_ == 0) return;
  std::map<std::string, std::string> now = Flatten(pendingSave_);
  std::vector<std::string> changes;
  // Only keys in the new document are compared, so a removed key shows just in the count. At the
  // first report saved_ is empty and every value counts as new.
  for (const auto& [key, value] : now) {
    auto it = saved_.find(key);
    if (it == saved_.end() || it->second != value) changes.push_back(key + "=" + value);
  }
  std::string line = "save: " + std::to_string(now.size()) + " values";
  if (changes.empty()) {
    line += ", nothing new";
  } else {
    line += ", new: ";
    for (std::size_t i = 0; i < changes.size() && i < kChangesShown; ++i)
      line += (i ? ", " : "") + changes[i];
    // With 11 changes the first 8 in key order are listed, followed by "and 3 more".
    if (changes.size() > kChangesShown)
      line += " and " + std::to_string(changes.size() - kChangesShown) + " more";
  }
  // Stored moments (the shop's chest and bonus) are wall-clock times: told relative, like the
  // log's.
  const auto* clock = world_.Get<engine::Clock>();
  log_.Line(clock ? RelativeTimes(line, clock->UtcNow()) : line);
  saved_ = std::move(now);
  savesSinceReport_ = 0;
}

void Autoplay::TakeLogLines() {
  std::vector<std::pair<bool, std::string>> lines;
  {
    std::lock_guard lock(linesMutex_);
    // The swap keeps the lock short and leaves lines_ empty for whatever is logged while these are
    // being told.
    lines.swap(lines_);
  }
  const auto* clock = world_.Get<engine::Clock>();
  for (auto& [error, logged] : lines) {
    const std::string text = clock ? RelativeTimes(logged, clock->UtcNow()) : logged;
    if (error) {
      const std::string missing = MissingSceneIn(text);
      // The insert succeeds once per name, so the first request is told as a missing scene and a
      // repeat falls through to a plain error line.
      if (!missing.empty() && missingScenes_.insert(missing).second) {
        log_.Line("game: asks for \"" + missing + "\", a scene not built yet");
        continue;
      }
      log_.Line("error: " + text);
    } else if (text.starts_with(kStartUp)) {
      log_.Line("start-up: " + text.substr(kStartUp.size()));
    } else if (text.starts_with("Notification #")) {
      // Cuts the 13 characters of "Notification " and keeps the number sign: "Notification #3"
      // becomes "reminder shown: #3".
      log_.Line("reminder shown: " + text.substr(13));
    }
  }
}

void Autoplay::Stop(std::string outcome) {
  // The first outcome stands; a later call neither replaces it nor prints.
  if (finished_) return;
  finished_ = true;
  outcome_ = std::move(outcome);
  log_.Line("autoplay: stops: " + outcome_);
}

void Autoplay::ReportFrameLimit() {
  // Pending lines and saves are told first so that the closing line comes last.
  TakeLogLines();
  ReportSave();
  Stop("the frame limit is reached");
}

void Autoplay::Flush() {
  TakeLogLines();
  ReportSave();
}

void Autoplay::BeforeFrame() {
  if (finished_) return;
  // Must come before the handover check below, which relies on missingScenes_ holding what the
  // last frame logged.
  TakeLogLines();
  ReportSave();

  engine::Scene* active = world_.ActiveScene();
  const std::string name = active ? active->Name() : "";
  if (name != driverScene_) {
    // The outgoing driver is asked before it is replaced, since its knowledge of the finished
    // level goes with it. A limit of 0 never stops the run.
    if (driver_ && driver_->FinishedLevel()) ++levelsFinished_;
    if (levelLimit_ > 0 && levelsFinished_ >= levelLimit_) {
      Stop(std::to_string(levelsFinished_) + (levelsFinished_ == 1 ? " level" : " levels") +
           " played");
      return;
    }
    driverScene_ = name;
    driver_ = DriverFor(name);
    lingerUntil_ = -1;
    // A scene without a driver ends the run only if a driver had sent the game there; otherwise
    // the bot idles until the scene changes.
    if (!driver_ && !handedOverTo_.empty() && name == handedOverTo_) {
      Stop("the game goes on to \"" + name + "\", which the bot does not play yet");
      return;
    }
  }
  if (!driver_) return;
  BotContext context{world_, *input_, log_};
  driver_->Tick(context);
  if (const std::string blocked = driver_->Blocked(); !blocked.empty()) {
    Stop(blocked);
    return;
  }

  const std::string next = driver_->HandedOverTo();
  // Kept beyond this driver's life, because the comparison above happens after the scene has
  // changed.
  if (!next.empty()) handedOverTo_ = next;
  if (next.empty() || !missingScenes_.contains(next)) return;
  const double now = world_.GetTime().UnscaledTime();
  // A negative value means the wait has not begun. A handover first seen at 12.0 s sets 13.0, and
  // the run stops at the first frame at or past it; unscaled time keeps this independent of the
  // game's time scale.
  if (lingerUntil_ < 0) lingerUntil_ = now + LINGER_SECONDS;
  if (now >= lingerUntil_) Stop("the game goes on to \"" + next + "\", which is not built yet");
}

}  // namespace app::autoplay
