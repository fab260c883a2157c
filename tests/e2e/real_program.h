#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/virtual_display.h"
#include "tests/robustness/whole_program_run.h"

namespace numerology::testing {

// The real program in a window of its own Xvfb, typed at with xdotool. Its
// output, the server's log and, with SDL's disk driver, its sound go to files
// of this process's own, removed with it.
class RealProgram {
 public:
  RealProgram();
  // On an X screen of this size: one that holds the picture only at scale 1
  // keeps the window small, and quick to read back.
  RealProgram(int screenWidth, int screenHeight);
  ~RealProgram();

  RealProgram(const RealProgram&) = delete;
  RealProgram& operator=(const RealProgram&) = delete;

  // The audio driver SDL is to use; with "disk", the sound goes to a file.
  void start(const std::string& audioDriver);
  // With these variables for the sound, SDL_AUDIODRIVER among them.
  void start(const EnvironmentChanges& sound);
  // All the lines at once, as fast as a person never types: what the program
  // does not take at once waits for it, in order.
  void type(const std::vector<std::string>& lines);
  // Waits until the window shows what the headless run shows after the same
  // lines, the cursor blinked on or off; "" once it does, else how it differs.
  std::string differenceFromStateAfter(const std::vector<std::string>& lines);
  // Waits until the window shows the screen the headless run stopped at.
  std::string differenceFromScreenOf(const RunResult& expected);
  bool soundHasStarted();

  void closeWindow();
  void sendSignal(int signalNumber);
  std::optional<int> waitForExit(std::chrono::milliseconds limit);
  std::string output() const;
  const std::string& displayName() const { return display_.name(); }

 private:
  std::string output_;
  std::string audioFile_;
  std::string serverLog_;
  std::string toolOutput_;
  VirtualDisplay display_;
  std::unique_ptr<ChildProcess> program_;
  WindowId window_ = 0;
};

// The name, the eight digits of a date whose code holds three sixes, and the
// confirmation: the summary then plays the phrase.
std::vector<std::string> threeSixesEntry();

// Where a run stands when a fault comes: after these lines, at a prompt, in
// one of the program's pauses or while the phrase sounds.
struct FaultPoint {
  const char* name;
  std::vector<std::string> lines;
  enum class Stop { AtPrompt, InPause, PhraseSounding } stop;
};

// Every phase where the program can stand.
std::vector<FaultPoint> faultPoints();

// Types the point's lines and waits until the program stands there; throws
// when it never gets there.
void bringTo(RealProgram& program, const FaultPoint& point);

enum class Fault { WindowClosed, Sigint, Sigterm };
inline constexpr Fault kFaults[] = {Fault::WindowClosed, Fault::Sigint, Fault::Sigterm};

const char* faultName(Fault fault);
void inflict(RealProgram& program, Fault fault);
// The exit status a shell sees after the fault: closing the window is the
// program's own end, and a signal ends it by that signal.
int exitStatusAfter(Fault fault);

}  // namespace numerology::testing
