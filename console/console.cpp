#include "console/console.h"

#include <algorithm>
#include <cmath>

#include "console/input/input_reading.h"
#include "console/input/line_editor.h"
#include "console/screen/number_format.h"
#include "console/screen/utf8.h"

namespace numerology {

namespace {

// The system clock ticks 18.2065 times a second.
constexpr double kTicksPerSecond = 18.2065;
// A wait on a sound device's clock looks again this often, since that clock
// runs on the device's own crystal rather than the backend's.
constexpr double kDeviceClockPoll = 0.005;
constexpr double kDeviceClockMinimumWait = 0.001;
constexpr int kLastScrollingRow = kTextRows - 1;

std::int64_t tickAt(double seconds) {
  // The small allowance keeps a wait that ended exactly on a tick from being
  // read as the tick before, whatever the rounding of the division.
  return static_cast<std::int64_t>(std::floor(seconds * kTicksPerSecond + 1e-9));
}

double tickStart(std::int64_t tick) { return static_cast<double>(tick) / kTicksPerSecond; }

std::int64_t ticksFor(float seconds) {
  const double ticks = std::nearbyint(static_cast<double>(seconds) * kTicksPerSecond);
  if (!(ticks > 0)) return 0;  // also catches NaN
  return static_cast<std::int64_t>(std::min(ticks, 1e12));
}

}  // namespace

Console::Console(Backend& backend, MusicPlayer& player, AudioDevice* audioDevice)
    : backend_(backend), player_(player), playerClock_(player, audioDevice) {}

void Console::setGraphicsMode() {
  screen_.clear();
  screen_.resetPalette();
  colour_ = 15;
  row_ = 1;
  column_ = 1;
  stepBoundary();
}

void Console::clearScreen() {
  screen_.clear();
  row_ = 1;
  column_ = 1;
  stepBoundary();
}

void Console::setTextColor(int colour) {
  colour_ = colour & (kPaletteSize - 1);
  stepBoundary();
}

void Console::setPaletteEntry(int index, int displayColour) {
  screen_.setPaletteEntry(index, displayColour);
  stepBoundary();
}

void Console::printText(std::string_view utf8) { writeText(decodeUtf8(utf8)); }

void Console::printNumber(float value) { writeText(decodeUtf8(formatNumber(value))); }

void Console::newLine() {
  advanceRow();
  stepBoundary();
}

void Console::printLine(std::string_view utf8) {
  printText(utf8);
  newLine();
}

std::string Console::inputText(std::string_view prompt) {
  const std::string line = readLine(prompt, LineKind::Text);
  stepBoundary();
  return readText(line);
}

float Console::inputNumber(std::string_view prompt) {
  const std::string line = readLine(prompt, LineKind::Number);
  stepBoundary();
  return readNumber(line);
}

void Console::delaySeconds(float seconds) {
  const std::int64_t ticks = ticksFor(seconds);
  const std::int64_t first = tickAt(backend_.now());
  for (std::int64_t k = 1; k <= ticks; ++k) {
    present();
    backend_.waitUntil(tickStart(first + k));
    stepBoundary();
  }
}

void Console::drawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern) {
  screen_.drawLine(x1, y1, x2, y2, colour, pattern);
  stepBoundary();
}

void Console::drawFilledBox(int x1, int y1, int x2, int y2, int colour) {
  screen_.drawFilledBox(x1, y1, x2, y2, colour);
  stepBoundary();
}

void Console::playMusic(std::string_view commands) {
  syncMusic();
  player_.play(commands, [this] { waitForMusic(); });
  if (!player_.backgroundMode()) {
    while (!player_.idle()) waitForMusic();
  }
  stepBoundary();
}

void Console::setMusicEvent(int threshold) {
  player_.setEventThreshold(threshold);
  stepBoundary();
}

void Console::enableMusicEvent() {
  player_.enableEvent();
  stepBoundary();
}

void Console::resetMusic() { player_.reset(); }

void Console::endProgram() {
  syncMusic();
  while (!player_.idle()) waitForMusic();
  playerClock_.stopDevice(backend_.now());
  throw ProgramEnded{};
}

void Console::stepBoundary() {
  syncMusic();
  if (player_.takeEvent()) throw MusicEventDelivered{};
}

void Console::writeText(std::u32string_view text) {
  // An item that does not fit the rest of the row starts on the next one,
  // unless it already stands at the start of a row: then it simply runs on.
  const auto rest = static_cast<std::size_t>(kTextColumns) - static_cast<std::size_t>(column_) + 1;
  if (column_ != 1 && text.size() > rest) advanceRow();
  for (const char32_t character : text) writeCharacter(character);
}

void Console::writeCharacter(char32_t character) {
  screen_.drawCharacter(row_, column_, character, colour_);
  if (++column_ > kTextColumns) advanceRow();
}

void Console::advanceRow() {
  column_ = 1;
  if (row_ >= kLastScrollingRow) {
    screen_.scrollTextUp();
    row_ = kLastScrollingRow;
  } else {
    ++row_;
  }
}

std::string Console::readLine(std::string_view prompt, LineKind kind) {
  std::string promptText(prompt);
  promptText += "? ";
  printText(promptText);

  LineEditor editor;
  for (;;) {
    presentWithCursor(kind);
    // A sound device that has run out of music is stopped meanwhile, however
    // steadily keys come.
    const std::optional<Key> key = backend_.nextKey(playerClock_.nextStopCheck(backend_.now()));
    syncMusic();
    if (!key) continue;
    const std::size_t lengthBefore = editor.text().size();
    switch (editor.apply(*key)) {
      case LineEditor::Effect::Appended: writeCharacter(key->character); break;
      case LineEditor::Effect::RemovedLast: eraseBack(1); break;
      case LineEditor::Effect::RemovedAll: eraseBack(lengthBefore); break;
      case LineEditor::Effect::Finished: advanceRow(); return editor.text();
      case LineEditor::Effect::Ignored: break;
    }
  }
}

void Console::eraseBack(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (column_ > 1) {
      --column_;
    } else if (row_ > 1) {
      --row_;
      column_ = kTextColumns;
    }
    screen_.drawCharacter(row_, column_, U' ', colour_);
  }
}

void Console::present() { backend_.present(screen_, InputCursor{false, row_, column_, colour_}); }

// The blinking cursor at the typing position, while a line is typed.
void Console::presentWithCursor(LineKind kind) {
  backend_.present(screen_, InputCursor{true, row_, column_, colour_, kind == LineKind::Number});
}

void Console::syncMusic() { playerClock_.sync(backend_.now()); }

void Console::waitForMusic() {
  syncMusic();
  const std::optional<std::int64_t> next = player_.nextChangeAt();
  if (!next) return;
  const double untilChange = static_cast<double>(*next - player_.position()) / MusicPlayer::kSampleRate;
  present();
  if (playerClock_.onDeviceClock()) {
    // The device's callback moves the clock; a change already due is waited
    // for a moment rather than spun on.
    backend_.waitUntil(backend_.now() + std::clamp(untilChange, kDeviceClockMinimumWait, kDeviceClockPoll));
  } else {
    backend_.waitUntil(playerClock_.timeOf(*next));
  }
  syncMusic();
}

}  // namespace numerology
