#include "card/reading_card.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/headless/headless_backend.h"
#include "phases/entry_rules.h"
#include "phases/phases.h"

namespace numerology {

namespace {

// The headless backend that counts the prompts, and keeps the screen that
// the wanted ones show: the first screen presented with the input cursor
// after the previous line's Enter. Each goes straight to its place in the
// card, as a screen is a third of a megabyte to copy.
class PromptRecorder : public HeadlessBackend {
 public:
  // Where to keep the screen of each wanted prompt, by the prompt's index.
  explicit PromptRecorder(std::map<std::size_t, ShownScreen*> wanted) : wanted_(std::move(wanted)) {}

  std::size_t promptCount() const { return promptCount_; }

  void present(const Screen& screen, const InputCursor& cursor) override {
    HeadlessBackend::present(screen, cursor);
    if (!cursor.visible || !lineStarting_) return;
    if (const auto kept = wanted_.find(promptCount_); kept != wanted_.end()) {
      kept->second->screen = screen;
      kept->second->cursorRow = cursor.row;
    }
    ++promptCount_;
    lineStarting_ = false;
  }

  std::optional<Key> nextKey(double deadline) override {
    const std::optional<Key> key = HeadlessBackend::nextKey(deadline);
    if (key && key->kind == Key::Kind::Enter) lineStarting_ = true;
    return key;
  }

 private:
  std::map<std::size_t, ShownScreen*> wanted_;
  std::size_t promptCount_ = 0;
  bool lineStarting_ = true;
};

// The lines typed in one run, and which of their prompts show the screens
// that the card keeps.
struct Dialogue {
  std::vector<std::string> lines;
  std::size_t titleScreen = 0;
  std::size_t summaryScreen = 0;
  std::size_t lifeGraph = 0;
  std::size_t finalReport = 0;
};

Dialogue scriptedDialogue(std::string_view name, const DateDigits& date) {
  Dialogue dialogue{entryLines(name, date)};
  auto& lines = dialogue.lines;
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

std::vector<std::string> entryLines(std::string_view name, const DateDigits& date) {
  constexpr std::size_t kFirstYearDigit = 4;
  std::vector<std::string> lines;
  lines.emplace_back(name);
  for (std::size_t at = 0; at < date.size(); ++at) {
    lines.push_back(std::to_string(date[at]));
    if (at == kFirstYearDigit && bringsYearNotice(static_cast<float>(date[at]))) lines.emplace_back("y");
  }
  lines.emplace_back("y");  // all the data entered correctly
  return lines;
}

ReadingCard runReading(std::string_view name, const DateDigits& date) {
  const Dialogue dialogue = scriptedDialogue(name, date);
  ReadingCard card;
  MusicPlayer player;
  PromptRecorder backend({{dialogue.titleScreen, &card.titleScreen},
                          {dialogue.summaryScreen, &card.summaryScreen},
                          {dialogue.lifeGraph, &card.lifeGraph},
                          {dialogue.finalReport, &card.finalReport}});
  for (const std::string& line : dialogue.lines) backend.typeLine(line);
  Console console(backend, player);
  Program program(console);
  try {
    runLoop(program);
  } catch (const KeysExhausted&) {
    offScript();
  }
  if (backend.keysLeft() != 0 || backend.promptCount() != dialogue.lines.size()) offScript();
  card.state = program.state;
  return card;
}

}  // namespace numerology
