#pragma once
// The volume groups every sound plays in, and whether a sound is heard flat or from a place.
// The numbers are the stored ones and index the core settings' base volumes.

#include <string_view>

namespace Core::Audio {

enum class AudioGroup { Music = 0, Sound = 1, Voice = 2 };

enum class SourceType {
  Type2D = 0,  // heard the same everywhere
  Type3D = 1,  // heard from its place, fading linearly to silence at its maximum distance
};

// "Music", "Sound", "Voice": the group's volume is stored under this name followed by "_volume".
std::string_view GroupName(AudioGroup group);

}  // namespace Core::Audio
