#pragma once
// Small synthesised sounds: short effects by recipe and simple looping music tracks. The same
// name always gives the same sound; different names of one recipe sound a little different.

#include <optional>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

struct Sound {
  std::vector<float> samples;  // mono, -1..1
  bool loops = false;          // the end runs seamlessly into the start
};

bool IsKnownRecipe(const std::string& recipe);
// nullopt for an unknown recipe.
std::optional<Sound> Synthesize(const std::string& recipe, const std::string& name);

}  // namespace soundgen
