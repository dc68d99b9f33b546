// The preferences file's bytes. Any bytes decode or are refused without a fault, and what decodes
// encodes to bytes that decode to the same values.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/file_preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::FilePreferences;
  const auto values =
      FilePreferences::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!values) return 0;
  if (FilePreferences::Decode(FilePreferences::Encode(*values)) != values) std::abort();
  return 0;
}
