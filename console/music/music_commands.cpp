/*
 * Turns a text of music commands into notes and rests on demand. Each call to next() carries out
 * the setting commands it meets, writing them to the caller's settings, until a command yields an
 * entry, so an entry takes the tempo in force where it stands in the text. Reading goes through
 * atEnd(), which steps over blanks, and the helpers look with peek() before they use a character
 * up with take(). The reader keeps a view and a reference, so both text and settings must outlive
 * it.
 */
#include "console/music/music_commands.h"

#include <algorithm>
#include <cmath>

namespace numerology {

namespace {

// Any number above every range; longer digit runs stop growing here.
constexpr int kNumberCeiling = 1'000'000;

char upperCase(char character) {
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

bool isDigit(char character) { return character >= '0' && character <= '9'; }

// Semitones of the letters A to G above the C that begins their octave.
constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};

// Equal temperament with A of octave 2 at 440 Hz, 9 semitones above its C.
double noteFrequency(int octave, int semitone) {
  // Octave 4 and semitone 0 give 2 - 9/12 = 1.25 octaves above 440 Hz, about 1046.5 Hz. Semitones
  // -1 (C-) and 12 (B+) need no wrapping: they fall in the neighbouring octave by themselves.
  return 440.0 * std::exp2(static_cast<double>(octave - 2) + static_cast<double>(semitone - 9) / 12.0);
}

}  // namespace

MusicCommandReader::MusicCommandReader(std::string_view commands, MusicSettings& settings)
    : commands_(commands), settings_(settings) {}

std::optional<MusicEntry> MusicCommandReader::next() {
  while (!atEnd()) {
    const char command = upperCase(take());
    switch (command) {
      case 'T':
        if (const auto tempo = readNumberIn(kSlowestTempo, kFastestTempo)) settings_.tempo = *tempo;
        break;
      case 'O':
        if (const auto octave = readNumberIn(kLowestOctave, kHighestOctave)) settings_.octave = *octave;
        break;
      case 'L':
        if (const auto length = readNumberIn(kLongestDivision, kShortestDivision)) settings_.length = *length;
        break;
      case 'P':
        if (const auto division = readNumberIn(kLongestDivision, kShortestDivision)) {
          return MusicEntry{0, settings_.tempo, *division};
        }
        break;
      case 'M': readMode(); break;
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G':
        if (const auto note = readNote(command)) return note;
        break;
      default: break;
    }
  }
  return std::nullopt;
}

bool MusicCommandReader::atEnd() {
  while (next_ < commands_.size() && commands_[next_] == ' ') ++next_;
  // The blanks are gone by now, so after a false result next_ is a valid index of a character that
  // is not a blank.
  return next_ == commands_.size();
}

// The '\0' at the end is no digit, sign or mode letter, so the helpers need no end check of their
// own.
char MusicCommandReader::peek() { return atEnd() ? '\0' : commands_[next_]; }

char MusicCommandReader::take() { return atEnd() ? '\0' : commands_[next_++]; }

std::optional<int> MusicCommandReader::readNumber() {
  if (!isDigit(peek())) return std::nullopt;
  int value = 0;
  while (isDigit(peek())) {
    // Clamped after each digit, the sum stays at 10,000,009 or less and cannot overflow.
    value = std::min(value * 10 + (take() - '0'), kNumberCeiling);
  }
  return value;
}

std::optional<int> MusicCommandReader::readNumberIn(int lowest, int highest) {
  const std::optional<int> value = readNumber();
  // The digits are used up even when the number is refused: T300 leaves the tempo as it was and
  // the reader stands after the last 0.
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return value;
}

std::optional<MusicEntry> MusicCommandReader::readNote(char letter) {
  const int semitone = kLetterSemitone[letter - 'A'] + readAccidental();
  int division = settings_.length;
  if (isDigit(peek())) {
    // The note's own length leaves settings_.length alone. A refused one, as in C99, drops the
    // note instead of falling back on the current length.
    const auto own = readNumberIn(kLongestDivision, kShortestDivision);
    if (!own) return std::nullopt;
    division = *own;
  }
  return MusicEntry{noteFrequency(settings_.octave, semitone), settings_.tempo, division};
}

int MusicCommandReader::readAccidental() {
  switch (peek()) {
    case '-': take(); return -1;
    case '+':
    case '#': take(); return 1;
    default: return 0;
  }
}

void MusicCommandReader::readMode() {
  switch (upperCase(peek())) {
    case 'B':
      settings_.mode = MusicMode::Background;
      take();
      break;
    case 'F':
      settings_.mode = MusicMode::Foreground;
      take();
      break;
    case 'N':
    case 'L':
    case 'S': take(); break;
    // The letter is not taken here, so next() reads it as a command: in MC the C is played.
    default: break;
  }
}

}  // namespace numerology
