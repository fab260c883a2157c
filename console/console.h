#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/music/audio_device.h"
#include "console/music/music_player.h"
#include "console/music/player_clock.h"
#include "console/screen/screen.h"

namespace numerology {

// The music-queue event was delivered at a step boundary: the phase under way
// is left there, and the run loop runs the registered step.
struct MusicEventDelivered {};

// endProgram has drained the music and silenced the speaker; the run loop ends
// and the program exits with status 0.
struct ProgramEnded {};

// The one facility for screen, keyboard, clock and music. Every operation that
// ends a step (a written line, a colour change, a clear, an input, a drawing
// operation, a music command, each tick of a pause) ends at a step boundary,
// where a raised music-queue event is delivered.
class Console {
 public:
  // The sound device, when there is one, plays only while there is music
  // (player_clock.h). With none, or one that cannot play, the player runs on
  // the backend's clock.
  Console(Backend& backend, MusicPlayer& player, AudioDevice* audioDevice = nullptr);

  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void setGraphicsMode();
  void clearScreen();
  void setTextColor(int colour);
  void setPaletteEntry(int index, int displayColour);

  void printText(std::string_view utf8);
  void printNumber(float value);
  void newLine();
  // A line of its own: the text, then newLine.
  void printLine(std::string_view utf8);

  std::string inputText(std::string_view prompt);
  float inputNumber(std::string_view prompt);

  void delaySeconds(float seconds);

  void drawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern = 0xFFFF);
  void drawFilledBox(int x1, int y1, int x2, int y2, int colour);

  void playMusic(std::string_view commands);
  void setMusicEvent(int threshold);
  void enableMusicEvent();
  void resetMusic();

  // Waits for the queued music, silences the speaker and throws ProgramEnded.
  [[noreturn]] void endProgram();

  // Tells the backend which reading the screen shows (Backend::showReading).
  void showReading(std::string_view name, std::string_view date) { backend_.showReading(name, date); }

  // A step of a phase that is not a console operation (a computation) is done.
  void stepBoundary();

  const Screen& screen() const { return screen_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int textColor() const { return colour_; }

 private:
  // What a line typed is read as.
  enum class LineKind { Text, Number };

  void writeText(std::u32string_view text);
  void writeCharacter(char32_t character);
  void advanceRow();
  std::string readLine(std::string_view prompt, LineKind kind);
  void eraseBack(std::size_t count);
  void present();
  void presentWithCursor(LineKind kind);
  void syncMusic();
  void waitForMusic();

  Backend& backend_;
  MusicPlayer& player_;
  // Stops the sound device when the Console goes, however the run ended.
  PlayerClock playerClock_;
  Screen screen_;
  int row_ = 1;
  int column_ = 1;
  int colour_ = 15;
};

}  // namespace numerology
