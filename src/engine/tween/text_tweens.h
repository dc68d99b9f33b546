#pragma once
// Text tweens over any string setter: a number counted into a text, and a text typed character by
// character. Interface labels have shortcuts of their own that build on these; bind a tween whose
// setter touches an object to it with SetTarget.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/tween.h"

namespace engine::tween {

using TextSetter = std::function<void(const std::string&)>;

// Counts a whole number from `from` to `to`: on the way the number is the running value cut toward
// zero, at the end exactly `to`. The setter runs when the tween starts and then only when the
// number changes; format turns the number into the text (plain digits without it).
Tween CountText(TextSetter setText, int from, int to, float duration,
                std::function<std::string(int)> format = {});

// Types text: at a share s of the way the setter gets the first floor(s x n) of its n visible
// characters (UTF-8 code points), and the whole text at the end. Rich-text tags such as <b>,
// <color=#FF0000> or </size> are never cut and are not counted: a tag comes out together with the
// character after it, or, when it closes, with the character before it. The setter runs when the
// tween starts (with an empty text) and then only when the text changes.
Tween TypeText(TextSetter setText, std::string text, float duration);

// Visible characters of a rich text (tags not counted).
std::size_t VisibleCharacterCount(std::string_view richText);
// The first visible characters of a rich text with the tags around them, as TypeText shows it.
std::string TypedPrefix(std::string_view richText, std::size_t visibleCharacters);

}  // namespace engine::tween
