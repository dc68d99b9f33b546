#pragma once
// The ears of the scene, usually on the main camera. When several listeners are active the one
// enabled last hears. Without a listener positional sources are silent; flat ones still play.

#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioListener : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener& other);
  ~AudioListener() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace engine
