#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "console/music/music_player.h"

namespace numerology {
namespace {

constexpr std::size_t kTenMilliseconds = MusicPlayer::kSampleRate / 100;

// The audio callback's work for 10 ms of sound, with the queue kept busy by
// the given commands. The counter gives seconds of sound per second of work.
void renderTenMilliseconds(benchmark::State& state, const std::string& commands) {
  MusicPlayer player;
  player.play("mb", [] {});
  std::array<float, kTenMilliseconds> buffer{};
  for (auto _ : state) {
    if (player.waitingCount() < MusicPlayer::kQueueCapacity / 2) {
      state.PauseTiming();
      player.play(commands, [] {});
      state.ResumeTiming();
    }
    player.render(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["sound_per_work"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.01, benchmark::Counter::kIsRate);
}

void threeSixesPhrase(benchmark::State& state) {
  renderTenMilliseconds(state, "T180 O2 P2 P8 L8 GGG L2 E- P24 P6 L8 FFF D2 D");
}

// The shortest notes there are: every 10 ms holds a fade-in and a fade-out.
void shortestNotes(benchmark::State& state) { renderTenMilliseconds(state, "T255 L64 O6 CDEFGAB"); }

// With no sound device the Console only moves the clock.
void silentSink(benchmark::State& state) {
  MusicPlayer player;
  player.play("mb", [] {});
  std::int64_t position = 0;
  for (auto _ : state) {
    if (player.waitingCount() < MusicPlayer::kQueueCapacity / 2) player.play("T255 L64 O6 CDEFGAB", [] {});
    position += static_cast<std::int64_t>(kTenMilliseconds);
    player.advanceTo(position);
  }
}

BENCHMARK(threeSixesPhrase);
BENCHMARK(shortestNotes);
BENCHMARK(silentSink);

}  // namespace
}  // namespace numerology
