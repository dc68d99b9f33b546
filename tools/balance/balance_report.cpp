/*
 * Turns the bot's log lines into figures and the figures into a report. ParseLevelEnd makes a Play
 * of one line, Gather sums the plays into one LevelFigures per level, and Table and Chart render
 * that same list as Markdown and SVG text. Nothing is kept between calls, and neither renderer
 * sorts, so rows and points follow the order Gather gives.
 */
#include "balance_report.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

namespace balance {

namespace {

// The whole number right after `label` in the text, or nothing.
std::optional<int> NumberAfter(std::string_view text, std::string_view label) {
  const auto at = text.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  const char* begin = text.data() + at + label.size();
  int value = 0;
  // from_chars skips no spaces and takes no plus sign, so a label must reach right up to the
  // digits, as "coins +" does. It stops at the first other character: "62 %" gives 62. A number
  // too large for int counts as none.
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end == begin) return std::nullopt;
  return value;
}

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::optional<Play> ParseLevelEnd(std::string_view line) {
  constexpr std::string_view kEnd = "level end: Level_";
  const auto at = line.find(kEnd);
  if (at == std::string_view::npos) return std::nullopt;
  // Searching only from the marker on keeps a "share " or " won," earlier in the line from being
  // taken for the result.
  const std::string_view rest = line.substr(at);
  Play play;
  const auto level = NumberAfter(rest, kEnd);
  const auto share = NumberAfter(rest, "share ");
  const auto coins = NumberAfter(rest, "coins +");
  const bool won = rest.find(" won,") != std::string_view::npos;
  const bool lost = rest.find(" lost,") != std::string_view::npos;
  // won == lost refuses a line with neither word as well as one with both, so a Play always has
  // one clear outcome.
  if (!level || !share || !coins || won == lost) return std::nullopt;
  play.level = *level;
  play.won = won;
  play.sharePercent = *share;
  play.coins = *coins;
  return play;
}

std::vector<LevelFigures> Gather(const std::vector<Play>& plays) {
  // The map is sorted by key, which is where the level order of the result comes from.
  std::map<int, LevelFigures> byLevel;
  for (const Play& play : plays) {
    LevelFigures& figures = byLevel[play.level];
    figures.level = play.level;
    ++figures.plays;
    figures.wins += play.won;
    // Until the second loop the two mean fields hold sums. Shares of 62 and 71 add up to 133, and
    // dividing by 2 plays gives 66.5.
    figures.meanShare += play.sharePercent;
    figures.meanCoins += play.coins;
  }
  std::vector<LevelFigures> levels;
  for (auto& [level, figures] : byLevel) {
    // An entry exists only once a play was counted in it, so plays is at least 1 and the division
    // is sound.
    figures.meanShare /= figures.plays;
    figures.meanCoins /= figures.plays;
    levels.push_back(figures);
  }
  return levels;
}

// The number of seeds goes only into the closing sentence; the plays column shows how many plays
// were really counted, which is lower when some gave no result. An empty list gives the header and
// that sentence.
std::string Table(const std::vector<LevelFigures>& levels, int seeds) {
  std::string table =
      "| level | plays | wins | win rate | mean share | mean coins |\n"
      "| ---: | ---: | ---: | ---: | ---: | ---: |\n";
  for (const LevelFigures& l : levels)
    table += "| " + std::to_string(l.level) + " | " + std::to_string(l.plays) + " | " +
             std::to_string(l.wins) + " | " + Format("%.0f %%", l.WinRate()) + " | " +
             Format("%.1f %%", l.meanShare) + " | " + Format("%.0f", l.meanCoins) + " |\n";
  table +=
      "\n" + std::to_string(seeds) + " seeds a level, each play from a fresh save at that level.\n";
  return table;
}

// Three panels over the levels: win rate (bars, 0..100 %), mean share (0..100 %) and mean coins
// (0 to the largest mean, rounded up).
std::string Chart(const std::vector<LevelFigures>& levels, int seeds) {
  // All sizes are in SVG units. The plot is 760 - 70 - 20 = 670 wide, so 15 levels get a step of
  // about 44.7 each, and the height comes to 40 + 510 + 80 + 50 = 680.
  constexpr double kWidth = 760, kPanel = 170, kLeft = 70, kRight = 20, kTop = 40, kGap = 40;
  const double height = kTop + 3 * kPanel + 2 * kGap + 50;
  // At least 1, so that an empty list does not divide by zero below.
  const std::size_t n = std::max<std::size_t>(levels.size(), 1);
  const double step = (kWidth - kLeft - kRight) / static_cast<double>(n);
  double coinTop = 10;
  for (const LevelFigures& l : levels) coinTop = std::max(coinTop, l.meanCoins);
  const double magnitude = coinTop > 100 ? 100 : 10;
  // Goes to the next multiple above the largest mean, even from an exact one: 85 becomes 90, 90
  // becomes 100 and 340 becomes 400. The top is therefore never 0 and the highest point stays
  // below the edge.
  coinTop = (static_cast<int>(coinTop / magnitude) + 1) * magnitude;

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Format("%.0f", kWidth) +
                    "\" height=\"" + Format("%.0f", height) +
                    "\" font-family=\"sans-serif\" font-size=\"12\">\n"
                    "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
                    "<text x=\"" +
                    Format("%.0f", kLeft) +
                    "\" y=\"22\" font-size=\"15\">"
                    "The bot over every city level, " +
                    std::to_string(seeds) + " seeds a level</text>\n";
  // One panel: value picks the figure to draw, and top is the figure that reaches the panel's
  // upper edge. The lambdas below capture nothing, which lets them convert to this plain function
  // pointer.
  struct Series {
    const char* title;
    double top;
    const char* unit;
    const char* colour;
    bool bars;
    double (*value)(const LevelFigures&);
  };
  const Series series[] = {
      {"win rate", 100, "%", "#3b82c4", true, [](const LevelFigures& l) { return l.WinRate(); }},
      {"mean share reached", 100, "%", "#d9822b", false,
       [](const LevelFigures& l) { return l.meanShare; }},
      {"mean coins", coinTop, "", "#3a9d5d", false,
       [](const LevelFigures& l) { return l.meanCoins; }},
  };
  for (int p = 0; p < 3; ++p) {
    const Series& s = series[p];
    const double top = kTop + p * (kPanel + kGap) + 10;
    const double bottom = top + kPanel;
    // SVG's y grows downwards, so larger values are taken further from bottom. In the first panel,
    // from 50 to 220, a win rate of 50 lands at 135. The clamp keeps a value outside the scale
    // within the panel.
    auto y = [&](double v) { return bottom - std::clamp(v / s.top, 0.0, 1.0) * kPanel; };
    svg += "<text x=\"" + Format("%.0f", kLeft) + "\" y=\"" + Format("%.0f", top - 6) +
           "\" font-weight=\"bold\">" + s.title + "</text>\n";
    // Five grid lines, at 0, 1/4, 1/2, 3/4 and the whole of the scale.
    for (int t = 0; t <= 4; ++t) {
      const double v = s.top * t / 4;
      svg += "<line x1=\"" + Format("%.0f", kLeft) + "\" x2=\"" + Format("%.0f", kWidth - kRight) +
             "\" y1=\"" + Format("%.1f", y(v)) + "\" y2=\"" + Format("%.1f", y(v)) +
             "\" stroke=\"#ddd\"/>\n<text x=\"" + Format("%.0f", kLeft - 6) + "\" y=\"" +
             Format("%.1f", y(v) + 4) + "\" text-anchor=\"end\">" + Format("%.0f", v) + s.unit +
             "</text>\n";
    }
    std::string line;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      // The middle of the level's slot. Slots go by position in the list, so a level that was left
      // out leaves no gap.
      const double x = kLeft + step * (static_cast<double>(i) + 0.5);
      const double v = s.value(levels[i]);
      if (s.bars)
        svg += "<rect x=\"" + Format("%.1f", x - step * 0.35) + "\" y=\"" + Format("%.1f", y(v)) +
               "\" width=\"" + Format("%.1f", step * 0.7) + "\" height=\"" +
               Format("%.1f", bottom - y(v)) + "\" fill=\"" + s.colour + "\"/>\n";
      else
        svg += "<circle cx=\"" + Format("%.1f", x) + "\" cy=\"" + Format("%.1f", y(v)) +
               "\" r=\"3.5\" fill=\"" + s.colour + "\"/>\n";
      line += (i ? " " : "") + Format("%.1f", x) + "," + Format("%.1f", y(v));
      // The panels share their x positions, so the level numbers stand only under the last one.
      if (p == 2)
        svg += "<text x=\"" + Format("%.1f", x) + "\" y=\"" + Format("%.0f", bottom + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(levels[i].level) + "</text>\n";
    }
    // The points are joined only after the loop, once line holds them all; bars need no such line.
    if (!s.bars && !line.empty())
      svg += "<polyline fill=\"none\" stroke=\"" + std::string(s.colour) +
             "\" stroke-width=\"2\" points=\"" + line + "\"/>\n";
  }
  svg += "<text x=\"" + Format("%.0f", (kWidth + kLeft) / 2) + "\" y=\"" +
         Format("%.0f", height - 8) + "\" text-anchor=\"middle\">level</text>\n</svg>\n";
  return svg;
}

}  // namespace balance
