// Any text of music commands through the command reader, then through the
// player: its queue, its event and the samples it makes.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/music/music_commands.h"
#include "console/music/music_player.h"
#include "tests/fuzz/fuzz_check.h"

namespace numerology::fuzzing {
namespace {

// Every note the commands can name lies well inside what a speaker can play.
constexpr double kLowestAudible = 20;
constexpr double kHighestAudible = 20000;

void checkSettings(const MusicSettings& settings) {
  require(settings.tempo >= kSlowestTempo && settings.tempo <= kFastestTempo, "the tempo stays in its range");
  require(settings.octave >= kLowestOctave && settings.octave <= kHighestOctave, "the octave stays in its range");
  require(settings.length >= kLongestDivision && settings.length <= kShortestDivision, "the length stays in its range");
}

void checkEntry(const MusicEntry& entry) {
  require(entry.tempo >= kSlowestTempo && entry.tempo <= kFastestTempo, "an entry's tempo is in range");
  require(entry.division >= kLongestDivision && entry.division <= kShortestDivision, "an entry's length is in range");
  require(entry.frequency == 0 || (entry.frequency >= kLowestAudible && entry.frequency <= kHighestAudible),
          "a note is audible and a rest is silent");
}

void readAll(std::string_view commands) {
  MusicSettings settings;
  MusicCommandReader reader(commands, settings);
  std::size_t entries = 0;
  while (const std::optional<MusicEntry> entry = reader.next()) {
    checkEntry(*entry);
    checkSettings(settings);
    ++entries;
    require(entries <= commands.size(), "every entry takes at least one character of the text");
  }
  checkSettings(settings);
}

// A short stretch of sound at the player's position.
void checkSamples(MusicPlayer& player) {
  std::array<float, 64> samples{};
  player.render(samples);
  for (const float sample : samples) {
    require(std::isfinite(sample) && std::fabs(sample) <= 1, "samples are finite and within full scale");
  }
}

// Moves the player's clock to its next change, sounding a little on the way.
void stepPlayer(MusicPlayer& player, int& eventsTaken) {
  checkSamples(player);
  const std::optional<std::int64_t> next = player.nextChangeAt();
  if (next) {
    require(*next > player.position(), "the next change lies ahead");
    player.advanceTo(*next);
  }
  require(player.waitingCount() <= MusicPlayer::kQueueCapacity, "at most 32 entries wait");
  if (player.takeEvent()) ++eventsTaken;
}

void playAll(std::string_view commands, bool resetMidway) {
  MusicPlayer player;
  player.setEventThreshold(MusicPlayer::kQueueCapacity);
  player.enableEvent();
  int eventsTaken = 0;
  player.play(commands, [&] { stepPlayer(player, eventsTaken); });
  if (resetMidway) {
    checkSamples(player);
    player.reset();
    require(player.idle(), "a reset silences the player at once");
  }
  while (!player.idle()) stepPlayer(player, eventsTaken);
  checkSamples(player);
  require(eventsTaken <= 1, "the music-queue event is delivered at most once until a reset");
}

}  // namespace
}  // namespace numerology::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numerology::fuzzing;
  if (size == 0) return 0;
  // The first byte chooses whether a reset cuts the music short.
  const bool resetMidway = (data[0] & 1U) != 0;
  const std::string_view commands(reinterpret_cast<const char*>(data + 1), size - 1);
  readAll(commands);
  playAll(commands, resetMidway);
  return 0;
}
