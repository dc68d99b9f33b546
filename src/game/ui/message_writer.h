#pragma once
// Typewriter text: WriteText types a text into the label, linearly, _speed seconds a character.
// Rich-text tags (<b>, <color=#FF0000>, </size>) are never cut and take no time: only the
// characters the player sees are counted. With _writeAutoTextWhenEnabled the label's own text is
// typed again whenever the writer is enabled.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace UI {

class MessageWriter : public engine::Component {
 public:
  static constexpr float DEFAULT_SPEED = 0.01f;

  static void Fields(engine::FieldList<MessageWriter>& f) {
    f.Add("_text", &MessageWriter::_text);
    f.Add("_speed", &MessageWriter::_speed);
    f.Add("_writeAutoTextWhenEnabled", &MessageWriter::_writeAutoTextWhenEnabled);
  }

  void WriteText(std::string text);
  // Seconds WriteText takes for text.
  float TypingTime(const std::string& text) const;

  void OnEnable() override;

 private:
  engine::Handle<engine::Text> _text;
  float _speed = DEFAULT_SPEED;
  bool _writeAutoTextWhenEnabled = false;
  // The whole of the text being typed, which the label holds only at the end.
  std::string _message;
  engine::Tween _typing;
};

// A bubble over the shop's ingredient slots that tells why an ingredient cannot be had yet: it
// types its message, fades in over FADE_TIME and fades out again when tapped.
class IngradientsTip : public engine::Component {
 public:
  static constexpr float FADE_TIME = 0.5f;
  static constexpr const char* UNLOCK_LEVEL_KEY = "TIP_UNLOCK_LEVEL";
  static constexpr const char* BLOCKED_KEY = "TIP_BLOCKED";

  static void Fields(engine::FieldList<IngradientsTip>& f) {
    f.Add("_group", &IngradientsTip::_group);
    f.Add("_text", &IngradientsTip::_text);
  }

  // "To get a new ingredient, you need to pass level {0}" with neededLevels.
  void ShowTipUnlockLevel(int neededLevels);
  // "To get this ingredient, enter the game 3 times and collect the reward in Daily Rewarded".
  void ShowTipBlocked();
  void Hide();

  void OnPointerClick(const engine::PointerEventData& data) override;

 private:
  void Show(std::string text);

  engine::Handle<engine::CanvasGroup> _group;
  engine::Handle<MessageWriter> _text;
};

// A speech bubble that says the next of its lines each time it is enabled, wrapping from the last
// to the first; the very first showing starts at a random line other than the last. The index of
// the line shown last is kept in the save under the object's name followed by "_dialogCounter".
class SampleDialog : public engine::Component {
 public:
  static void Fields(engine::FieldList<SampleDialog>& f) {
    f.Add("_messages", &SampleDialog::_messages);
    f.Add("_writer", &SampleDialog::_writer);
  }

  void OnEnable() override;

 private:
  std::vector<std::string> _messages;
  engine::Handle<MessageWriter> _writer;
};

}  // namespace UI
