#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace numerology {

enum class MusicMode { Foreground, Background };

// What the commands set and later notes rely on. The player keeps it from one
// text to the next until a reset brings back these defaults.
struct MusicSettings {
  int tempo = 120;  // quarter notes a minute
  int octave = 4;
  int length = 4;  // notes last 1/length of a whole note
  MusicMode mode = MusicMode::Foreground;
};

// One note or rest. It lasts 1/division of a whole note at its tempo: a whole
// note lasts 240/tempo seconds, so the entry lasts 240 / (tempo * division) s.
struct MusicEntry {
  double frequency = 0;  // Hz; 0 for a rest
  int tempo = 120;
  int division = 4;
};

// The ranges that keep every entry audible, at least 1/68 s long and never a
// division by zero.
inline constexpr int kSlowestTempo = 32;
inline constexpr int kFastestTempo = 255;
inline constexpr int kLowestOctave = 0;
inline constexpr int kHighestOctave = 6;
inline constexpr int kLongestDivision = 1;
inline constexpr int kShortestDivision = 64;

// Reads a text of music commands, one note or rest at a time.
//
//   T n    tempo, n from 32 to 255
//   O n    octave, 0 to 6; octave 2 begins at middle C and holds A at 440 Hz
//   L n    length of the notes that follow, 1/n of a whole note, n from 1 to 64
//   P n    a rest of 1/n of a whole note, n from 1 to 64
//   A..G   a note of the current octave; "-" right after the letter lowers it a
//          semitone, "+" or "#" raises it one; a number after that is the
//          note's own length 1/n, n from 1 to 64
//   MB MF  background and foreground mode
//   MN ML MS  read and ignored: every note sounds for 7/8 of its length
//
// Letters may be of either case, and blanks are skipped wherever they stand,
// inside a number too. A command whose number is missing or out of its range
// does nothing at all (a note or rest with such a number is not played). Every
// other character (other letters, signs, dots, stray digits) is skipped on its
// own, so the reader always moves on and always ends.
class MusicCommandReader {
 public:
  MusicCommandReader(std::string_view commands, MusicSettings& settings);

  // The next note or rest, after the commands before it have changed the
  // settings; nothing once the text is used up.
  std::optional<MusicEntry> next();

 private:
  bool atEnd();
  char peek();
  char take();
  std::optional<int> readNumber();
  std::optional<int> readNumberIn(int lowest, int highest);
  std::optional<MusicEntry> readNote(char letter);
  int readAccidental();
  void readMode();

  std::string_view commands_;
  std::size_t next_ = 0;
  MusicSettings& settings_;
};

}  // namespace numerology
