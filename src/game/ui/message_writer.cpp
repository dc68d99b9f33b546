/*
 * Types messages into labels and drives the two bubbles built on that. MessageWriter keeps the
 * full message beside its tween, so typing can start over after an interruption. IngradientsTip
 * looks up a localized text, hands it to a writer and fades its group in or out. SampleDialog
 * picks the next line from a saved index each time it is enabled and hands it to its writer.
 */
#include "game/ui/message_writer.h"

#include <algorithm>
#include <utility>

#include "engine/core/bound.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/text_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/core/localization/localization_error.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_manager.h"
#include "game/progress/save_keys.h"

namespace UI {

float MessageWriter::TypingTime(const std::string& text) const {
  // Only visible characters count: "<b>Hi</b>" at 0.01 takes 0.02 s.
  return _speed * static_cast<float>(engine::tween::VisibleCharacterCount(text));
}

void MessageWriter::WriteText(std::string text) {
  engine::Text* label = _text.Get();
  if (!label) {
    engine::Log::Error(engine::Log::Cat("The message writer of ", GetGameObject().Name(),
                                        " has no label to type into"));
    return;
  }
  // The earlier typing and any other tween on the label are stopped first, or they would go on
  // changing it alongside the new one.
  _typing.Kill();
  engine::tween::Kill(*label);
  label->SetText("");
  _message = std::move(text);
  _typing =
      engine::tween::TypeText(*label, _message, TypingTime(_message)).SetEase(engine::Ease::Linear);
}

void MessageWriter::OnEnable() {
  if (!_writeAutoTextWhenEnabled) return;
  engine::Text* label = _text.Get();
  if (!label) return;
  // Typing cut short by a hide goes on with the whole text, not with the part typed so far.
  WriteText(_typing.IsActive() ? _message : label->GetText());
}

namespace {

// The localized text of key, or the English one when the table has none.
std::string Localized(const char* key, const char* english) {
  try {
    // An empty result falls back to English silently, while a LocalizationError is logged first.
    std::string text = Core::Localization::LocalizationManager::GetLocalizedString(key);
    if (!text.empty()) return text;
  } catch (const Core::Localization::LocalizationError& e) {
    engine::Log::Error(e.what());
  }
  return english;
}

}  // namespace

void IngradientsTip::ShowTipUnlockLevel(int neededLevels) {
  std::string text =
      Localized(UNLOCK_LEVEL_KEY, "To get a new ingredient, you need to pass level {0}");
  // Replaces the first "{0}", three characters long; a translation without it is shown unchanged.
  if (const auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(neededLevels));
  Show(std::move(text));
}

void IngradientsTip::ShowTipBlocked() {
  Show(Localized(BLOCKED_KEY,
                 "To get this ingredient, enter the game 3 times and collect the reward in Daily "
                 "Rewarded"));
}

void IngradientsTip::Show(std::string text) {
  if (MessageWriter* writer = _text.Get()) writer->WriteText(std::move(text));
  engine::CanvasGroup* group = _group.Get();
  if (!group) return;
  // A fade-out still running from Hide would otherwise end by deactivating the group just shown.
  engine::tween::Kill(*group);
  group->GetGameObject().SetActive(true);
  engine::tween::Fade(*group, 1, FADE_TIME);
}

void IngradientsTip::Hide() {
  engine::CanvasGroup* group = _group.Get();
  // An inactive bubble is already hidden, so there is nothing to fade.
  if (!group || !group->GetGameObject().ActiveSelf()) return;
  engine::tween::Kill(*group);
  // The object is switched off only when the fade completes, so it stays visible until then.
  engine::tween::Fade(*group, 0, FADE_TIME)
      .OnComplete(engine::Bound(
          *group, [](engine::CanvasGroup& g) { g.GetGameObject().SetActive(false); }));
}

void IngradientsTip::OnPointerClick(const engine::PointerEventData&) { Hide(); }

void SampleDialog::OnEnable() {
  using Core::Tools::Saves::SaveManager;
  const int lines = static_cast<int>(_messages.size());
  if (lines == 0) {
    engine::Log::Error(engine::Log::Cat("The dialog ", GetGameObject().Name(), " has no lines"));
    return;
  }
  // Keyed by the object's name, so dialogs with the same name share one counter.
  const std::string key = SaveKeys::DIALOG_COUNTER.For(GetGameObject().Name());
  int shown = SaveManager::GetInt(key, SaveKeys::DIALOG_COUNTER.defaultValue);
  // The first showing: any line but the last, so that the second is never a wrap to the first.
  if (shown == -1) shown = engine::Random::Range(-1, std::max(-1, lines - 3) + 1);
  const int next = shown + 1 < lines && shown + 1 >= 0 ? shown + 1 : 0;
  SaveManager::SetInt(key, next);
  if (MessageWriter* writer = _writer.Get())
    writer->WriteText(_messages[static_cast<std::size_t>(next)]);
}

}  // namespace UI
