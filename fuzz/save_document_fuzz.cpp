// The save document as the preferences hold it. Any text reads or is refused without a fault, and
// a document that reads writes a text that reads back to the same document.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/save/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Core::Tools::Saves::SaveData;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> unfit;
  const auto document = SaveData::FromJson(text, nullptr, &unfit);
  if (!document) return 0;
  if (unfit.size() > document->FloatEntries().size()) std::abort();
  const std::string written = document->ToJson();
  const auto back = SaveData::FromJson(written);
  if (!back || back->ToJson() != written) std::abort();
  return 0;
}
