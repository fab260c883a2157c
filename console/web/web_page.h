#pragma once

#include <cstdint>

// The page's side of the web backend and the web sound device, written in
// JavaScript (web_page.js, web_audio.js forward to the page's modules) and
// linked in as Emscripten libraries.
extern "C" {

// --- the page's constants, which are the program's ---

// Called once, before anything else: how a key is encoded (kind * kindShift
// + code point, the kinds of Key::Kind) and how the cursor blinks.
void numerologyPageConfigure(int kindShift, int enterKind, int backspaceKind, int leftKind, int escapeKind,
                             double blinkHalfPeriodMilliseconds, int blinkHalfPeriodsBeforeRest);

// --- the screen ---

// Puts the lines [firstLine, firstLine + lineCount) of the 640x480 picture on
// the canvas: pixels are its palette indices, palette 16 colours of red,
// green and blue bytes. Colour 0 is also the page's around the screen.
void numerologyPageShowPicture(const std::uint8_t* pixels, const std::uint8_t* palette, int firstLine, int lineCount);
// The text that row 1-25 shows, as code points; U+FFFD where graphics drew over it.
void numerologyPageShowRow(int row, const char32_t* text, int length);
// Ends each present that changed anything: the input cursor over the picture
// (the page blinks it, starting shown) at text row and column, covering the
// rectangle given in screen pixels, and whether the line typed is a number.
void numerologyPageShowCursor(int visible, int number, int row, int column, int x, int y, int width, int height,
                              int red, int green, int blue);

// --- the keyboard and the clock ---

// The oldest key typed and not yet taken, encoded as numerologyPageConfigure
// says, or -1 when none waits.
int numerologyPageTakeKey();
// Gives the page back to the browser for the milliseconds (forever when
// negative), or until a key is typed when wakeOnKey is not 0.
void numerologyPageSleep(double milliseconds, int wakeOnKey);

// --- the reading ---

// The reading whose summary the screen shows, its name and its date written
// DD.MM.YYYY, as UTF-8 with their lengths; both empty when none is.
void numerologyPageShowReading(const char* name, int nameLength, const char* date, int dateLength);

// --- the end of the program ---

// Says below the screen that the program has ended and offers to start again;
// returns when the user takes the offer.
void numerologyPageWaitForRestart();

// --- the sound ---

// The page may ask the device for samples from now on (see web_audio.cpp).
void numerologyPageStartAudio(void* device);
// The page asks the device no more; what it has already been given plays out.
void numerologyPageStopAudio();
}
