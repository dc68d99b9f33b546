#pragma once
// What the balance tool makes of the bot's plays: one play is one city level from a fresh save at
// one seed, and the report gathers them per level into a table (Markdown) and a chart (SVG) of
// the win rate, the mean share reached and the mean coins paid.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace balance {

struct Play {
  int level = 0;
  bool won = false;
  int sharePercent = 0;
  int coins = 0;
};

struct LevelFigures {
  int level = 0;
  int plays = 0;
  int wins = 0;
  double meanShare = 0;  // percent
  double meanCoins = 0;
  double WinRate() const { return plays ? 100.0 * wins / plays : 0; }
};

// The play a bot's line "level end: Level_3 won, share 62 %, coins +85, ..." reports, or nothing
// for any other line.
std::optional<Play> ParseLevelEnd(std::string_view line);

// Per level, in level order; levels without a play are left out.
std::vector<LevelFigures> Gather(const std::vector<Play>& plays);

std::string Table(const std::vector<LevelFigures>& levels, int seeds);
std::string Chart(const std::vector<LevelFigures>& levels, int seeds);

}  // namespace balance
