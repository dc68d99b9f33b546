/*
 * Matches ingredients against a monster's two recipes, trying the first pair and then the second.
 * Contains looks for a whole pair within a larger set, while IsMadeBy checks two given slots
 * against a pair.
 */
#include "game/progress/recipe_info.h"

#include <algorithm>

namespace {

// Guards the indexing in both matchers; elements after the second are ignored.
bool IsPair(const std::vector<std::string>& pair) {
  return pair.size() >= 2 && !pair[0].empty() && !pair[1].empty();
}

bool Holds(std::span<const std::string> ingradients, const std::string& id) {
  return std::find(ingradients.begin(), ingradients.end(), id) != ingradients.end();
}

bool PairContained(const std::vector<std::string>& pair, std::span<const std::string> ingradients) {
  return IsPair(pair) && Holds(ingradients, pair[0]) && Holds(ingradients, pair[1]);
}

bool PairMadeBy(const std::vector<std::string>& pair, std::string_view first,
                std::string_view second) {
  if (!IsPair(pair)) return false;
  // For the pair a, b the slots b, a match, while a, c do not.
  auto inPair = [&](std::string_view id) { return id == pair[0] || id == pair[1]; };
  return inPair(first) && inPair(second);
}

}  // namespace

bool RecipeInfo::Contains(std::span<const std::string> ingradients) const {
  return PairContained(recipe, ingradients) || PairContained(secondRecipe, ingradients);
}

bool RecipeInfo::IsMadeBy(std::string_view first, std::string_view second) const {
  return PairMadeBy(recipe, first, second) || PairMadeBy(secondRecipe, first, second);
}
