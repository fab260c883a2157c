/*
 * Applies one key at a time to the typed line and returns the effect, from which the caller
 * updates the screen to match.
 */
#include "console/input/line_editor.h"

namespace numerology {

LineEditor::Effect LineEditor::apply(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Character:
      if (!isTypable(key.character) || text_.size() >= kMaxLength) return Effect::Ignored;
      text_.push_back(static_cast<char>(key.character));
      return Effect::Appended;
    case Key::Kind::Backspace:
    case Key::Kind::Left:
      // With nothing to remove the key is ignored, so the caller does not erase into the prompt.
      if (text_.empty()) return Effect::Ignored;
      text_.pop_back();
      return Effect::RemovedLast;
    case Key::Kind::Escape:
      if (text_.empty()) return Effect::Ignored;
      text_.clear();
      return Effect::RemovedAll;
    case Key::Kind::Enter: return Effect::Finished;
  }
  return Effect::Ignored;
}

}  // namespace numerology
