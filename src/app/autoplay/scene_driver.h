#pragma once
// How the bot plays one kind of scene: each frame it looks at what the scene shows, the way a
// test reads it (objects, their screen places, texts), and queues input through the scripted
// input for the next frame.

#include <string>

namespace engine {
class ScriptedInput;
class World;
}  // namespace engine

namespace app::autoplay {

class ProgressLog;

struct BotContext {
  engine::World& world;
  engine::ScriptedInput& input;
  const ProgressLog& log;
};

class SceneDriver {
 public:
  virtual ~SceneDriver() = default;
  // Looks at the scene and queues the input of the next frame.
  virtual void Tick(BotContext& bot) = 0;
  // The scene the game goes on to once this one has let the player go (the splash's end, a
  // summoned monster); empty before.
  virtual std::string HandedOverTo() const = 0;
  // Why the bot cannot go on in this scene (a step it cannot make yet); empty while it can.
  virtual std::string Blocked() const { return {}; }
  // A level was played to its end and its result left behind.
  virtual bool FinishedLevel() const { return false; }
};

}  // namespace app::autoplay
