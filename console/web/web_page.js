// The page's side of the web backend, linked in by Emscripten as a library.
// Each entry hands its call to the page's modules (web/main.js gives them to
// the factory as `page`), reading the program's memory where the call points
// into it. Emscripten's jsifier takes entries written as `name: function`.

mergeInto(LibraryManager.library, {
  numerologyPageConfigure: function (kindShift, enter, backspace, left, escape, blinkHalfPeriod, blinkHalfPeriods) {
    Module.page.configure({
      kindShift: kindShift,
      kinds: { Enter: enter, Backspace: backspace, ArrowLeft: left, Escape: escape },
      blink: { halfPeriodMilliseconds: blinkHalfPeriod, halfPeriodsBeforeRest: blinkHalfPeriods },
    });
  },

  numerologyPageShowPicture: function (pixels, palette, firstLine, lineCount) {
    const kPixels = 640 * 480;
    const kPaletteBytes = 16 * 3;
    Module.page.showPicture(HEAPU8.subarray(pixels, pixels + kPixels),
      HEAPU8.subarray(palette, palette + kPaletteBytes), firstLine, lineCount);
  },

  numerologyPageShowRow: function (row, text, length) {
    const first = text >> 2;
    Module.page.showRow(row, String.fromCodePoint.apply(null, HEAPU32.subarray(first, first + length)));
  },

  numerologyPageShowCursor: function (visible, number, row, column, x, y, width, height, red, green, blue) {
    Module.page.showCursor({
      visible: visible !== 0,
      number: number !== 0,
      row: row,
      column: column,
      area: { x: x, y: y, width: width, height: height },
      colour: 'rgb(' + red + ', ' + green + ', ' + blue + ')',
    });
  },

  numerologyPageTakeKey: function () {
    return Module.page.takeKey();
  },

  numerologyPageShowReading: function (name, nameLength, date, dateLength) {
    Module.page.showReading(UTF8ToString(name, nameLength), UTF8ToString(date, dateLength));
  },

  numerologyPageSleep__deps: ['$Asyncify'],
  numerologyPageSleep: function (milliseconds, wakeOnKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleep(milliseconds, wakeOnKey !== 0, wakeUp);
    });
  },

  numerologyPageWaitForRestart__deps: ['$Asyncify'],
  numerologyPageWaitForRestart: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.waitForRestart(wakeUp);
    });
  },
});
