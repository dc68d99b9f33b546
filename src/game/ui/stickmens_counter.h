#pragma once
// The level interface's two tallies of kills: stickmen (StickmensCounter) and gold stickmen
// (GoldStickmensCounter). Each kill adds one, shows the new number and plays the tally's pop.
// A scene holds one of each; the crowds and the gold stickmen call the one of their kind.

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace UI {

class KillTally : public engine::Component {
 public:
  // The state of the pop animation, replayed from its start on every kill.
  static constexpr const char* POP_STATE = "Pop";

  void AddStickmen();
  int Count() const { return _value; }

 protected:
  template <class T>
  static void TallyFields(engine::FieldList<T>& f) {
    f.Add("_text", &KillTally::_text);
    f.Add("_animation", &KillTally::_animation);
  }

 private:
  engine::Handle<engine::Text> _text;
  engine::Handle<engine::Animator> _animation;
  int _value = 0;
};

class StickmensCounter : public KillTally {
 public:
  static void Fields(engine::FieldList<StickmensCounter>& f) { TallyFields(f); }
};

class GoldStickmensCounter : public KillTally {
 public:
  static void Fields(engine::FieldList<GoldStickmensCounter>& f) { TallyFields(f); }
};

}  // namespace UI
