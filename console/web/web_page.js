// The page's side of the web backend: the canvas and its letterbox, the
// blinking cursor, the keys, the sleeps that give the page back to the browser,
// and the messages below the screen. Linked in by Emscripten as a library; the
// elements it uses are index.html's (ids screen, keyboard, notice, ended,
// restart).

var NumerologyPageLibrary = {
  $NumerologyPage__deps: ['$Asyncify'],
  $NumerologyPage: {
    kWidth: 640,
    kHeight: 480,
    kCellWidth: 8,
    kCellHeight: 16,
    // The cursor is an underline: the two lowest pixel lines of its cell.
    kCursorHeight: 2,
    // The cursor is shown this long, then hidden as long, and so on.
    kBlinkMilliseconds: 270,
    // Turns of the blink before the cursor rests, shown: 18 blinks, a little
    // under ten seconds, after which a page left waiting wakes for nothing.
    kBlinkTurnsBeforeRest: 36,
    kKindShift: 2097152, // 2^21: a key is kind * 2^21 + code point
    kEnter: 1,
    kBackspace: 2,
    kLeft: 3,
    kEscape: 4,
    // How long the note about the keyboard layout stays.
    kNoticeMilliseconds: 5000,

    started: false,
    ended: false, // the program has ended and the page offers to start again
    canvas: null,
    context: null,
    picture: null, // the picture without the cursor, to draw the cursor over
    border: 'rgb(0, 0, 0)',
    cursor: { visible: false, row: 1, column: 1, colour: 'rgb(255, 255, 255)' },
    cursorShown: false,
    blinkTimer: 0,
    blinkTurns: 0, // since the cursor last moved
    keys: [],
    wakeOnKey: null, // wakes a sleep that ends at a key
    noticeTimer: 0,
    // Called at the first and every later user gesture, and before each sleep.
    gestureHooks: [],
    sleepHooks: [],

    start: function () {
      if (NumerologyPage.started) return;
      NumerologyPage.started = true;
      var canvas = document.getElementById('screen');
      NumerologyPage.canvas = canvas;
      NumerologyPage.context = canvas.getContext('2d', { alpha: false });
      NumerologyPage.picture = NumerologyPage.context.createImageData(NumerologyPage.kWidth, NumerologyPage.kHeight);
      window.addEventListener('keydown', NumerologyPage.onKeyDown);
      window.addEventListener('resize', NumerologyPage.fit);
      document.addEventListener('fullscreenchange', NumerologyPage.fit);
      canvas.addEventListener('dblclick', NumerologyPage.toggleFullScreen);
      canvas.addEventListener('pointerdown', NumerologyPage.onPointerDown);
      var keyboard = document.getElementById('keyboard');
      keyboard.addEventListener('beforeinput', NumerologyPage.onBeforeInput);
      NumerologyPage.fit();
      canvas.focus();
    },

    // The largest whole scale of device pixels that fits the window above the
    // message line, so that every screen pixel is a sharp square.
    fit: function () {
      var ratio = window.devicePixelRatio || 1;
      var message = document.getElementById('messages').offsetHeight;
      var scale = Math.max(1, Math.floor(Math.min(
          window.innerWidth * ratio / NumerologyPage.kWidth,
          (window.innerHeight - message) * ratio / NumerologyPage.kHeight)));
      var style = NumerologyPage.canvas.style;
      style.width = (NumerologyPage.kWidth * scale / ratio) + 'px';
      style.height = (NumerologyPage.kHeight * scale / ratio) + 'px';
    },

    toggleFullScreen: function () {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function () {});
      }
    },

    gesture: function () {
      NumerologyPage.gestureHooks.forEach(function (hook) { hook(); });
    },

    push: function (code) {
      NumerologyPage.keys.push(code);
      var wake = NumerologyPage.wakeOnKey;
      if (wake) wake();
    },

    // The program's keys: printable characters, Enter, Backspace, Left arrow
    // and Esc. The browser's own use of them (going back, quick find,
    // scrolling) does not happen; every other key, and every key with Ctrl or
    // a system key, is left to the browser.
    onKeyDown: function (event) {
      if (event.isComposing || NumerologyPage.ended) return;
      if (event.key === 'Enter' && event.altKey) {
        event.preventDefault();
        if (!event.repeat) NumerologyPage.toggleFullScreen();
        return;
      }
      var altGraph = event.getModifierState && event.getModifierState('AltGraph');
      if ((event.ctrlKey || event.metaKey) && !altGraph) return;
      var code = NumerologyPage.keyCode(event.key);
      if (code === null) return;
      event.preventDefault();
      // The program takes the key first: what the gesture starts (the sound)
      // takes a while, and the key's echo should not wait for it.
      NumerologyPage.push(code);
      NumerologyPage.gesture();
    },

    keyCode: function (key) {
      switch (key) {
        case 'Enter': return NumerologyPage.kEnter * NumerologyPage.kKindShift;
        case 'Backspace': return NumerologyPage.kBackspace * NumerologyPage.kKindShift;
        case 'ArrowLeft': return NumerologyPage.kLeft * NumerologyPage.kKindShift;
        case 'Escape': return NumerologyPage.kEscape * NumerologyPage.kKindShift;
      }
      var characters = Array.from(key);
      if (characters.length !== 1) return null;
      var codePoint = characters[0].codePointAt(0);
      NumerologyPage.noteLayout(codePoint);
      return codePoint;
    },

    // The answers are Latin letters, and the program passes over Cyrillic
    // ones: a reader typing with a Russian layout is told to switch it.
    noteLayout: function (codePoint) {
      if (codePoint < 0x400 || codePoint > 0x4ff) return;
      var notice = document.getElementById('notice');
      notice.hidden = false;
      clearTimeout(NumerologyPage.noticeTimer);
      NumerologyPage.noticeTimer = setTimeout(function () { notice.hidden = true; }, NumerologyPage.kNoticeMilliseconds);
    },

    // A tap on the screen opens the on-screen keyboard: a hidden text field
    // whose input is typed into the program.
    onPointerDown: function (event) {
      NumerologyPage.gesture();
      if (event.pointerType === 'mouse') return;
      // No mouse events after the tap, whose focusing would take the focus back.
      event.preventDefault();
      document.getElementById('keyboard').focus();
    },

    onBeforeInput: function (event) {
      event.preventDefault();
      switch (event.inputType) {
        case 'insertText':
        case 'insertReplacementText':
        case 'insertCompositionText':
          Array.from(event.data || '').forEach(function (character) {
            NumerologyPage.push(NumerologyPage.keyCode(character));
          });
          break;
        case 'insertLineBreak':
        case 'insertParagraph':
          NumerologyPage.push(NumerologyPage.kEnter * NumerologyPage.kKindShift);
          break;
        case 'deleteContentBackward':
          NumerologyPage.push(NumerologyPage.kBackspace * NumerologyPage.kKindShift);
          break;
      }
    },

    cursorArea: function () {
      var cursor = NumerologyPage.cursor;
      return {
        x: (cursor.column - 1) * NumerologyPage.kCellWidth,
        y: cursor.row * NumerologyPage.kCellHeight - NumerologyPage.kCursorHeight,
        width: NumerologyPage.kCellWidth,
        height: NumerologyPage.kCursorHeight,
      };
    },

    // Paints the underline over the picture, or puts the picture's own pixels
    // back where it stood.
    drawCursor: function (shown) {
      var area = NumerologyPage.cursorArea();
      var context = NumerologyPage.context;
      NumerologyPage.cursorShown = shown;
      if (shown) {
        context.fillStyle = NumerologyPage.cursor.colour;
        context.fillRect(area.x, area.y, area.width, area.height);
      } else {
        context.putImageData(NumerologyPage.picture, 0, 0, area.x, area.y, area.width, area.height);
      }
    },

    blink: function () {
      NumerologyPage.drawCursor(!NumerologyPage.cursorShown);
      NumerologyPage.blinkTurns += 1;
      var resting = NumerologyPage.cursorShown && NumerologyPage.blinkTurns > NumerologyPage.kBlinkTurnsBeforeRest;
      NumerologyPage.blinkTimer = resting ? 0 : setTimeout(NumerologyPage.blink, NumerologyPage.kBlinkMilliseconds);
    },
  },

  numerologyPageShowPicture__deps: ['$NumerologyPage'],
  numerologyPageShowPicture: function (rgba, firstLine, lineCount, red, green, blue) {
    NumerologyPage.start();
    var picture = NumerologyPage.picture;
    var lineBytes = NumerologyPage.kWidth * 4;
    var start = firstLine * lineBytes;
    picture.data.set(HEAPU8.subarray(rgba + start, rgba + start + lineCount * lineBytes), start);
    NumerologyPage.context.putImageData(picture, 0, 0, 0, firstLine, NumerologyPage.kWidth, lineCount);
    if (NumerologyPage.cursorShown) NumerologyPage.drawCursor(true);
    var border = 'rgb(' + red + ', ' + green + ', ' + blue + ')';
    if (border !== NumerologyPage.border) {
      NumerologyPage.border = border;
      document.body.style.backgroundColor = border;
      // The messages below the screen stay readable on any border.
      document.body.style.color = red + green + blue > 384 ? '#202020' : '#e0e0e0';
    }
  },

  numerologyPageShowCursor__deps: ['$NumerologyPage'],
  numerologyPageShowCursor: function (visible, row, column, red, green, blue) {
    NumerologyPage.start();
    var cursor = NumerologyPage.cursor;
    var colour = 'rgb(' + red + ', ' + green + ', ' + blue + ')';
    var moved = cursor.visible !== !!visible || cursor.row !== row || cursor.column !== column;
    var wasShown = NumerologyPage.cursorShown;
    if (wasShown) NumerologyPage.drawCursor(false);
    NumerologyPage.cursor = { visible: !!visible, row: row, column: column, colour: colour };
    if (!moved) {
      // Only the colour changed: the blink goes on as it was.
      if (wasShown) NumerologyPage.drawCursor(true);
      return;
    }
    clearTimeout(NumerologyPage.blinkTimer);
    NumerologyPage.blinkTimer = 0;
    // A cursor that has just moved shows at once, so the eye can follow it.
    NumerologyPage.blinkTurns = 0;
    if (visible) NumerologyPage.blink();
  },

  numerologyPageTakeKey__deps: ['$NumerologyPage'],
  numerologyPageTakeKey: function () {
    return NumerologyPage.keys.length ? NumerologyPage.keys.shift() : -1;
  },

  numerologyPageSleep__deps: ['$NumerologyPage', '$Asyncify'],
  numerologyPageSleep: function (milliseconds, wakeOnKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      NumerologyPage.sleepHooks.forEach(function (hook) { hook(); });
      var timer = 0;
      var wake = function () {
        clearTimeout(timer);
        NumerologyPage.wakeOnKey = null;
        wakeUp();
      };
      if (wakeOnKey) {
        if (NumerologyPage.keys.length) return wakeUp();
        NumerologyPage.wakeOnKey = wake;
      }
      if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
    });
  },

  numerologyPageWaitForRestart__deps: ['$NumerologyPage', '$Asyncify'],
  numerologyPageWaitForRestart: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      NumerologyPage.sleepHooks.forEach(function (hook) { hook(); });
      clearTimeout(NumerologyPage.blinkTimer);
      NumerologyPage.blinkTimer = 0;
      if (NumerologyPage.cursorShown) NumerologyPage.drawCursor(false);
      var ended = document.getElementById('ended');
      var restart = document.getElementById('restart');
      ended.hidden = false;
      NumerologyPage.ended = true;
      NumerologyPage.fit();
      restart.focus();
      restart.onclick = function () {
        restart.onclick = null;
        ended.hidden = true;
        NumerologyPage.ended = false;
        // Keys typed at the ended program are no answers to the new one.
        NumerologyPage.keys = [];
        NumerologyPage.fit();
        NumerologyPage.canvas.focus();
        wakeUp();
      };
    });
  },
};

mergeInto(LibraryManager.library, NumerologyPageLibrary);
