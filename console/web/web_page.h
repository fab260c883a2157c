#pragma once

#include <cstdint>

// The page's side of the web backend and the web sound device, written in
// JavaScript (web_page.js, web_audio.js) and linked in as Emscripten libraries.
extern "C" {

// --- the screen ---

// Puts the lines [firstLine, firstLine + lineCount) of the 640x480 picture
// (red, green, blue, alpha for each pixel) on the canvas, and colours the
// letterbox around it.
void numerologyPageShowPicture(const std::uint8_t* rgba, int firstLine, int lineCount, int borderRed, int borderGreen,
                               int borderBlue);
// The input cursor over the picture: the page blinks it, starting shown.
void numerologyPageShowCursor(int visible, int row, int column, int red, int green, int blue);

// --- the keyboard and the clock ---

// The oldest key typed and not yet taken, encoded as kind * 2^21 + code point
// (see web_backend.cpp), or -1 when none waits.
int numerologyPageTakeKey();
// Gives the page back to the browser for the milliseconds (forever when
// negative), or until a key is typed when wakeOnKey is not 0.
void numerologyPageSleep(double milliseconds, int wakeOnKey);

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
