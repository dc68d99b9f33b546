#pragma once
// Tower-defence stars: "TD_Stars" counts the city wins towards the next tower-defence level (the
// laboratory sends the monster there at 3), "TD_ShowedStars" how many of them the star bar has
// already animated. Both read as 0..3 whatever is stored; both setters save at once.

class TDInfo {
 public:
  static constexpr int MAX_STARS = 3;

  TDInfo() = delete;

  static int Stars();
  // Stores the value clamped to 0..3 and saves.
  static void SetStars(int stars);
  static int ShowedStars();
  // Clamps to 0..3; stores and saves only when the result does not exceed Stars().
  static void SetShowedStars(int showedStars);
};
