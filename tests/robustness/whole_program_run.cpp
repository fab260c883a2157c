/*
 * Runs the whole program on a headless backend with scripted keys and sorts the ways it can stop
 * into two accepted endings or a RunFailure. The keys are loaded before the loop starts; the loop
 * then runs until it returns or an exception leaves it. The result is read afterwards from the
 * same backend and console.
 */
#include "tests/robustness/whole_program_run.h"

#include <exception>

#include "console/console.h"
#include "console/music/music_player.h"
#include "phases/phases.h"
#include "tests/robustness/bounded_backend.h"

namespace numerology::testing {

namespace {

// Each member is built from ones above it, so the order of declaration matters: moved up, a member
// would be handed objects not yet constructed.
struct WholeProgram {
  MusicPlayer player;
  BoundedBackend backend{player};
  Console console{backend, player};
  Program program{console};
};

RunResult::Ending runToItsEnd(WholeProgram& whole) {
  try {
    const int status = runLoop(whole.program);
    if (status != 0) throw RunFailure("the run loop returned status " + std::to_string(status));
    // endProgram waits for the music before it ends the program.
    if (!whole.player.idle()) throw RunFailure("music was still playing after the end");
    return RunResult::Ending::EndedWithStatusZero;
  } catch (const KeysExhausted&) {
    // Keys are only read for a typed line, whose cursor shows.
    if (!whole.backend.lastCursor().visible) throw RunFailure("keys were asked for outside a typed line");
    return RunResult::Ending::WaitingForInput;
  } catch (const RunFailure&) {
    // A RunFailure is also a std::exception; without this handler the next one would wrap its
    // message a second time.
    throw;
  } catch (const std::exception& error) {
    throw RunFailure(std::string("the run threw: ") + error.what());
  } catch (...) {
    throw RunFailure("the run threw something that is no std::exception");
  }
}

}  // namespace

RunResult runWholeProgram(const KeyScript& script) {
  WholeProgram whole;
  load(script, whole.backend);
  RunResult result;
  result.ending = runToItsEnd(whole);
  result.keysTyped = script.size();
  // With 10 keys typed and 3 left, 7 were read.
  result.keysRead = script.size() - whole.backend.keysLeft();
  result.simulatedSeconds = whole.backend.now();
  result.mostWaiting = whole.backend.mostWaiting();
  result.screen = whole.console.screen();
  result.cursor = whole.backend.lastCursor();
  return result;
}

}  // namespace numerology::testing
