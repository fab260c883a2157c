/*
 * Flushes stdio before raising the signal, because death by a default action skips exit's flush,
 * and unblocks it so it can arrive.
 */
#include "console/quit_signal.h"

#include <csignal>
#include <cstdio>

namespace numerology {

int endAsAsked(const QuitRequested& quit) {
  if (quit.signal == 0) return 0;
  std::fflush(nullptr);
  std::signal(quit.signal, SIG_DFL);
  sigset_t asked;
  sigemptyset(&asked);
  sigaddset(&asked, quit.signal);
  ::sigprocmask(SIG_UNBLOCK, &asked, nullptr);
  std::raise(quit.signal);
  return 128 + quit.signal;
}

}  // namespace numerology
