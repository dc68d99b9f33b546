#pragma once
// The two ingredient pairs that make a monster. Each array names its pair in its first two
// elements; an empty identifier matches no ingredient, so a pair with one never matches.

#include <span>
#include <string>
#include <string_view>
#include <vector>

class RecipeInfo {
 public:
  std::vector<std::string> recipe;
  std::vector<std::string> secondRecipe;

  // True when `ingradients` holds both identifiers of the first pair, or else both of the
  // second. Order does not matter; a pair of two equal identifiers needs that identifier once.
  bool Contains(std::span<const std::string> ingradients) const;

  // The mixer's match: both slot identifiers are among the two identifiers of one pair.
  bool IsMadeBy(std::string_view first, std::string_view second) const;
};
