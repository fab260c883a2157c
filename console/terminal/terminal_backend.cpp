#include "console/terminal/terminal_backend.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/cell_painter.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/sixel_image.h"
#include "console/terminal/size_notice.h"
#include "console/terminal/terminal_frame.h"
#include "console/terminal/terminal_reports.h"
#include "console/terminal/terminal_session.h"

namespace numerology {

namespace {

// Asked at start: the cell size in pixels, then the device attributes. Every
// terminal answers the second, so its answer ends the questions.
constexpr std::string_view kQuestions = "\x1b[16t\x1b[c";
// How long an Esc typed may be the start of the answer, on a slow line.
constexpr double kReplyWait = 1.0;
// With sixel images, the cursor stays beside an image rather than going below
// it, so that an image on the last row cannot scroll the screen.
constexpr std::string_view kCursorBesideImages = "\x1b[?8452h";
constexpr std::string_view kCursorBelowImages = "\x1b[?8452l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";

ColourDepth colourDepthOfTerminal() {
  // Set to anything but empty, NO_COLOR asks every program for no colours.
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && *noColour != '\0') return ColourDepth::NoColour;
  const char* colourTerm = std::getenv("COLORTERM");
  const std::string_view value = colourTerm == nullptr ? "" : colourTerm;
  return value == "truecolor" || value == "24bit" ? ColourDepth::TrueColour : ColourDepth::Standard16;
}

std::string moveTo(int row, int column) { return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H'; }

// What the sixel image on the terminal shows: which cells are graphics, in
// which colours, from which screen and as far as its change count then went.
struct ShownImage {
  std::vector<bool> cells;
  std::array<Rgb, kPaletteSize> colours{};
  const Screen* screen = nullptr;
  std::uint64_t changeCount = 0;

  // Whether the image still shows the frame of the screen: the same cells
  // are graphics, in the same colours, and none of them has changed since.
  bool shows(const Screen& now, const CellFrame& frame) const {
    if (&now != screen || frame.graphics != cells || now.paletteRgb() != colours) return false;
    for (int row = 1; row <= frame.rows; ++row) {
      for (int column = 1; column <= kTextColumns; ++column) {
        if (frame.isGraphics(row, column) && now.cellChangedAt(row - 1, column - 1) > changeCount) return false;
      }
    }
    return true;
  }
};

class TerminalBackend final : public Backend {
 public:
  TerminalBackend() : painter_(colourDepthOfTerminal()) {
    size_ = session_.size();
    // Answered while the program runs: the first picture does not wait for it.
    session_.write(kQuestions);
    decoder_.awaitReply(now() + kReplyWait);
  }

  double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

  void present(const Screen& screen, const InputCursor& cursor) override {
    takeSignals();
    // The screen's own notes say whether its pixels changed; its palette
    // is compared, as a new palette changes no pixel.
    const std::array<Rgb, kPaletteSize> colours = screen.paletteRgb();
    if (&screen != picture_ || screen.changeCount() != seenChanges_ || colours != seenColours_) {
      picture_ = &screen;
      seenChanges_ = screen.changeCount();
      seenColours_ = colours;
      rowsNeeded_ = rowsNeeded(screen);
      pictureChanged_ = true;
    }
    cursor_ = cursor;
    show();
  }

  std::optional<Key> nextKey(double deadline) override {
    if (takeSignals()) show();
    for (;;) {
      // Keys typed before the terminal became too small wait until it is
      // large enough again, so that the dialogue goes on where it was.
      if (!tooSmall() && !keys_.empty()) {
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
      }
      if (now() >= deadline) return std::nullopt;
      waitForInput(deadline);
    }
  }

  void waitUntil(double deadline) override {
    if (takeSignals()) show();
    while (now() < deadline) waitForInput(deadline);
  }

 private:
  // The answers to the start-up questions. The first device attributes end
  // them: answers after those mean nothing.
  void takeAnswers() {
    while (const std::optional<std::string> report = decoder_.takeReport()) {
      if (questionsAnswered_) continue;
      if (const std::optional<CellSize> size = cellSizeIn(*report)) answeredCell_ = size;
      if (isDeviceAttributes(*report)) takeDeviceAttributes(*report);
    }
  }

  void takeDeviceAttributes(std::string_view report) {
    questionsAnswered_ = true;
    if (!announcesSixel(report)) return;
    std::optional<CellSize> cell = answeredCell_;
    if (!cell) cell = cellOfWindow(size_.pixelWidth, size_.pixelHeight, size_.columns, size_.rows);
    // Without the cell size an image could not be lined up with the text.
    if (!cell) return;
    sixelCell_ = cell;
    session_.setMode(kCursorBesideImages, kCursorBelowImages);
    // What was shown before the answer drew its graphics in braille.
    repaintAll_ = true;
    show();
  }

  void waitForInput(double deadline) {
    double wake = deadline;
    if (const std::optional<double> settle = decoder_.settleDeadline()) wake = std::min(wake, *settle);
    session_.wait(std::isinf(wake) ? -1.0 : std::max(0.0, wake - now()));
    if (takeSignals()) show();
    const std::string bytes = session_.readAvailable();
    if (!bytes.empty()) decoder_.feed(bytes, now());
    decoder_.settle(now());
    takeTypedKeys();
    takeAnswers();
  }

  // Keys typed while the size notice stands were meant for the notice, which
  // says they are ignored; the dialogue hidden behind it never sees them.
  void takeTypedKeys() {
    while (const std::optional<Key> key = decoder_.takeKey()) {
      if (!tooSmall()) keys_.push_back(*key);
    }
  }

  // Ends the program when asked to; true when the terminal changed size and
  // must be drawn anew.
  bool takeSignals() {
    const SessionSignals signals = session_.takeSignals();
    if (signals.quitSignal != 0) throw QuitRequested{signals.quitSignal};
    if (!signals.resized) return false;
    size_ = session_.size();
    repaintAll_ = true;
    return true;
  }

  bool tooSmall() const { return size_.columns < kTextColumns || size_.rows < rowsNeeded_; }

  void show() {
    if (picture_ == nullptr) return;
    if (tooSmall()) {
      // Written anew only when it changes: the program presents far more often.
      std::string notice = sizeNotice(size_.columns, size_.rows, rowsNeeded_);
      if (notice != noticeShown_) session_.write(notice);
      noticeShown_ = std::move(notice);
      repaintAll_ = true;
      return;
    }
    noticeShown_.reset();
    std::string out;
    if (pictureChanged_ || repaintAll_) out = drawPicture();
    if (!out.empty() || shownCursor_ != cursor_) {
      out += cursorSequence();
      shownCursor_ = cursor_;
    }
    session_.write(out);
  }

  std::string drawPicture() {
    // The band below the text grid shows only as far as the terminal has room.
    const int rows = std::min(kPictureRows, size_.rows);
    CellFrame frame = terminalFrame(*picture_, rows);
    const Rgb border = picture_->rgb(0);
    bool clear = repaintAll_ || !(border == border_) || rows != shownRows_;
    if (sixelCell_) {
      // A sixel image is replaced whole: the screen is cleared and drawn anew.
      if (!shownImage_.shows(*picture_, frame)) clear = true;
      shownImage_ = {frame.graphics, picture_->paletteRgb(), picture_, picture_->changeCount()};
      for (std::size_t at = 0; at < frame.cells.size(); ++at) {
        if (frame.graphics[at]) frame.cells[at] = TerminalCell{U' ', border, border};
      }
    }
    if (painter_.depth() == ColourDepth::NoColour) dropColours(frame);
    std::string out;
    if (clear) {
      // The cleared terminal takes the paper of the current colours: the border colour.
      out += renditionSequence(TerminalCell{U' ', border, border}, painter_.depth()) + "\x1b[2J";
      painter_.forget();
      border_ = border;
      shownRows_ = rows;
    }
    out += painter_.paint(frame.cells);
    if (sixelCell_ && clear) out += sixelPicture(frame);
    pictureChanged_ = false;
    repaintAll_ = false;
    return out;
  }

  std::string sixelPicture(const CellFrame& frame) const {
    int first = 0;
    int last = 0;
    for (int row = 1; row <= frame.rows; ++row) {
      for (int column = 1; column <= kTextColumns; ++column) {
        if (!frame.isGraphics(row, column)) continue;
        if (first == 0) first = row;
        last = row;
      }
    }
    if (first == 0) return {};
    return moveTo(first, 1) +
           encodeSixel(graphicsImage(*picture_, frame, first, last, *sixelCell_), picture_->paletteRgb());
  }

  std::string cursorSequence() const {
    if (!cursor_.visible) return std::string(kHideCursor);
    return moveTo(cursor_.row, cursor_.column) + std::string(kShowCursor);
  }

  // Declared in the order they must be made; destroyed in the reverse.
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  TerminalSession session_;
  KeyDecoder decoder_;
  std::deque<Key> keys_;
  CellPainter painter_;
  TerminalSession::Size size_;
  std::optional<CellSize> answeredCell_;
  std::optional<CellSize> sixelCell_;
  bool questionsAnswered_ = false;
  // The screen presented last, which the Console keeps, and how much of it
  // has been seen: its change count and its colours.
  const Screen* picture_ = nullptr;
  std::uint64_t seenChanges_ = 0;
  std::array<Rgb, kPaletteSize> seenColours_{};
  // What the picture needs of the terminal's height; a blank screen needs no row 25.
  int rowsNeeded_ = kTextRows - 1;
  bool pictureChanged_ = false;
  bool repaintAll_ = true;
  // The notice written, while it stands.
  std::optional<std::string> noticeShown_;
  Rgb border_{};
  int shownRows_ = 0;
  ShownImage shownImage_;
  InputCursor cursor_;
  std::optional<InputCursor> shownCursor_;
};

}  // namespace

std::optional<std::string> whyNoTerminal() {
  const bool input = ::isatty(STDIN_FILENO) != 0;
  const bool output = ::isatty(STDOUT_FILENO) != 0;
  if (input && output) return std::nullopt;
  if (input) return "standard output is not a terminal";
  if (output) return "standard input is not a terminal";
  return "neither standard input nor standard output is a terminal";
}

std::unique_ptr<Backend> openTerminalBackend() { return std::make_unique<TerminalBackend>(); }

}  // namespace numerology
