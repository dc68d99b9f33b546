/*
 * Both tweens run an ordinary float tween whose setter turns the running number into text and
 * calls the caller's setter only when the result differs from the last one. Their state sits in a
 * shared block, so copies of the update function agree on what was shown last. Typing first cuts
 * the text into byte offsets, one per visible character, and each update then picks an offset and
 * sends that prefix. The counting and prefix helpers use the same offsets, so they agree with what
 * typing shows.
 */
#include "engine/tween/text_tweens.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/tween/tweens.h"

namespace engine::tween {
namespace {

// Length of a rich-text tag starting at i, or 0 when the '<' there is an ordinary character.
std::size_t TagLength(std::string_view text, std::size_t i) {
  // A '<' needs a following letter, '/' or '#', so in "a < b" it counts as a visible character.
  if (text[i] != '<' || i + 1 >= text.size()) return 0;
  const auto first = static_cast<unsigned char>(text[i + 1]);
  if (!std::isalpha(first) && first != '/' && first != '#') return 0;
  for (std::size_t j = i + 1; j < text.size(); ++j) {
    if (text[j] == '>') return j - i + 1;
    // A second '<' or a line break before '>' means the first '<' was plain text.
    if (text[j] == '<' || text[j] == '\n') return 0;
  }
  return 0;
}

std::size_t CodePointLength(std::string_view text, std::size_t i) {
  // Continuation bytes have the form 10xxxxxx. The length is at least 1, so malformed text still
  // moves the scan forward.
  std::size_t n = 1;
  while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// ends[k]: the byte length of the text that shows k visible characters.
std::vector<std::size_t> TypingBreaks(std::string_view text) {
  // For "<b>Hi</b>!" the result is 0, 4, 9, 10: the opening tag waits for H, the closing one
  // leaves with i. Entry 0 means nothing shown, so the list is never empty and its size less one
  // is the visible count.
  std::vector<std::size_t> ends{0};
  std::size_t i = 0;
  while (i < text.size()) {
    if (std::size_t tag = TagLength(text, i)) {
      i += tag;
      // A tag right after the last character shown goes out with it (closing tags).
      if (ends.size() > 1 && ends.back() == i - tag) ends.back() = i;
      continue;
    }
    i += CodePointLength(text, i);
    ends.push_back(i);
  }
  return ends;
}

}  // namespace

Tween CountText(TextSetter setText, int from, int to, float duration,
                std::function<std::string(int)> format) {
  struct Counter {
    TextSetter set;
    std::function<std::string(int)> format;
    // Tells a first call from a repeat; without it a count starting at 0 would match last and skip
    // its first text.
    bool shown = false;
    int last = 0;
  };
  auto counter = std::make_shared<Counter>(Counter{std::move(setText), std::move(format)});
  return Value(
      [counter](float v) {
        const int number = static_cast<int>(v);  // cut toward zero; exact at the end
        if (counter->shown && number == counter->last) return;
        counter->shown = true;
        counter->last = number;
        if (counter->set)
          counter->set(counter->format ? counter->format(number) : std::to_string(number));
      },
      static_cast<float>(from), static_cast<float>(to), duration);
}

Tween TypeText(TextSetter setText, std::string text, float duration) {
  struct Typing {
    TextSetter set;
    std::string text;
    std::vector<std::size_t> ends;
    // No real count equals this, so the first update passes the comparison even with zero
    // characters shown.
    std::size_t last = static_cast<std::size_t>(-1);
  };
  auto typing = std::make_shared<Typing>(Typing{std::move(setText), std::move(text), {}});
  typing->ends = TypingBreaks(typing->text);
  return Value(
      [typing](float share) {
        const std::size_t total = typing->ends.size() - 1;
        // An easing may overshoot, so shares above 1 give the full count and negative ones give
        // none. With 3 characters a share of 0.5 gives floor(1.5) = 1.
        std::size_t shown = share >= 1.0f ? total
                                          : static_cast<std::size_t>(std::floor(
                                                std::max(0.0f, share) * static_cast<float>(total)));
        if (shown > total) shown = total;
        if (shown == typing->last) return;
        typing->last = shown;
        if (typing->set) typing->set(typing->text.substr(0, typing->ends[shown]));
      },
      0.0f, 1.0f, duration);
}

std::size_t VisibleCharacterCount(std::string_view richText) {
  return TypingBreaks(richText).size() - 1;
}

std::string TypedPrefix(std::string_view richText, std::size_t visibleCharacters) {
  auto ends = TypingBreaks(richText);
  // Too large a count gives the last offset rather than reading past the list.
  if (visibleCharacters >= ends.size()) visibleCharacters = ends.size() - 1;
  return std::string(richText.substr(0, ends[visibleCharacters]));
}

}  // namespace engine::tween
