/*
 * Maps each volume group to the fixed name that keys its saved volume; unknown values read as
 * "Sound".
 */
#include "game/core/audio/audio_group.h"

namespace Core::Audio {

std::string_view GroupName(AudioGroup group) {
  switch (group) {
    case AudioGroup::Music:
      return "Music";
    case AudioGroup::Sound:
      return "Sound";
    case AudioGroup::Voice:
      return "Voice";
  }
  return "Sound";
}

}  // namespace Core::Audio
