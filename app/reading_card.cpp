#include "app/reading_card.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/phases.h"
#include "console/headless/headless_backend.h"

namespace numerology {

namespace {

// The headless backend that keeps the screen each prompt shows: the first
// screen presented with the input cursor after the previous line's Enter.
class PromptRecorder : public HeadlessBackend {
 public:
  const std::vector<ShownScreen>& prompts() const { return prompts_; }

  void present(const Screen& screen, const InputCursor& cursor) override {
    HeadlessBackend::present(screen, cursor);
    if (!cursor.visible || !lineStarting_) return;
    prompts_.push_back({screen, cursor.row});
    lineStarting_ = false;
  }

  std::optional<Key> nextKey(double deadline) override {
    const std::optional<Key> key = HeadlessBackend::nextKey(deadline);
    if (key && key->kind == Key::Kind::Enter) lineStarting_ = true;
    return key;
  }

 private:
  bool lineStarting_ = true;
  std::vector<ShownScreen> prompts_;
};

// The lines typed in one run, and which of their prompts show the screens
// that the card keeps.
struct Dialogue {
  std::vector<std::string> lines;
  std::size_t summaryScreen = 0;
  std::size_t lifeGraph = 0;
  std::size_t finalReport = 0;
};

Dialogue scriptedDialogue(std::string_view name, const DateDigits& date) {
  constexpr std::size_t kFirstYearDigit = 4;
  Dialogue dialogue;
  auto& lines = dialogue.lines;
  lines.emplace_back(name);
  for (std::size_t at = 0; at < date.size(); ++at) {
    lines.push_back(std::to_string(date[at]));
    // A first year digit above 1 brings the notice for years from 2000 on.
    if (at == kFirstYearDigit && date[at] > 1) lines.emplace_back("y");
  }
  lines.emplace_back("y");  // all the data entered correctly
  dialogue.summaryScreen = lines.size();
  lines.emplace_back("y");  // draw the graph
  dialogue.lifeGraph = lines.size();
  lines.emplace_back("");
  dialogue.finalReport = lines.size();
  lines.emplace_back("n");  // no new calculation
  lines.emplace_back("n");  // no repeat
  return dialogue;
}

[[noreturn]] void offScript() {
  throw std::logic_error("the program's dialogue did not go as numerology-card types it");
}

}  // namespace

ReadingCard runReading(std::string_view name, const DateDigits& date) {
  const Dialogue dialogue = scriptedDialogue(name, date);
  MusicPlayer player;
  PromptRecorder backend;
  for (const std::string& line : dialogue.lines) backend.typeLine(line);
  Console console(backend, player);
  Program program(console);
  try {
    runLoop(program);
  } catch (const KeysExhausted&) {
    offScript();
  }
  const std::vector<ShownScreen>& prompts = backend.prompts();
  if (backend.keysLeft() != 0 || prompts.size() != dialogue.lines.size()) offScript();
  return ReadingCard{date,
                     program.state,
                     prompts.front(),
                     prompts[dialogue.summaryScreen],
                     prompts[dialogue.lifeGraph],
                     prompts[dialogue.finalReport]};
}

}  // namespace numerology
