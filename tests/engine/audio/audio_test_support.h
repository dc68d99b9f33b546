#pragma once
// A test world with the silent backend, and clips of a chosen length.

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/headless_audio/headless_audio_backend.h"
#include "engine/testing/test_world.h"

namespace audio_test {

inline engine::ClipRef MakeClip(float seconds, int rate = 1000) {
  return std::make_shared<const engine::AudioClip>(
      "tone", rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 100));
}

struct AudioWorld {
  AudioWorld() {
    auto owned = std::make_unique<engine::HeadlessAudioBackend>();
    backend = owned.get();
    audio = &world.GetWorld().AddSubsystem<engine::AudioSystem>(std::move(owned));
  }
  engine::AudioSource& Source(engine::ClipRef clip, const engine::Vector3& at = {}) {
    auto& source = world.CreateWith<engine::AudioSource>("Source");
    source.GetTransform().SetPosition(at);
    source.SetClip(std::move(clip));
    return source;
  }

  engine::testing::TestWorld world;
  engine::HeadlessAudioBackend* backend;
  engine::AudioSystem* audio;
};

}  // namespace audio_test
