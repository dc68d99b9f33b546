#include "engine/core/static_reset.h"

#include <vector>

namespace engine {
namespace {

// Built on first use: facades join during static initialisation, in no particular order of files.
std::vector<StaticReset::ResetFunction>& Resets() {
  static std::vector<StaticReset::ResetFunction> resets;
  return resets;
}

}  // namespace

StaticReset::StaticReset(ResetFunction reset) {
  if (reset) Resets().push_back(reset);
}

void StaticReset::ResetAll() {
  for (ResetFunction reset : Resets()) reset();
}

}  // namespace engine
