// The page: builds its objects around index.html's elements, then starts the
// program, handing them to it as `page` (console/web/web_page.js and
// web_audio.js forward the program's calls to it).
import createNumerology from './numerology.js';
import { createAudio } from './audio.js';
import { createFit } from './fit.js';
import { createKeys } from './keys.js';
import { createMirror } from './mirror.js';
import { createScreenView } from './screen_view.js';

// How long the note about the keyboard layout stays.
const kNoticeMilliseconds = 5000;

const element = (id) => document.getElementById(id);

const toggleFullScreen = () => {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    document.documentElement.requestFullscreen?.().catch(() => {});
  }
};

function createPage() {
  const canvas = element('screen');
  const field = element('keyboard');
  const notice = element('notice');
  const audio = createAudio();
  const view = createScreenView(canvas, document.body);
  const mirror = createMirror(element('screen-text'), element('screen-news'));
  const fit = createFit({
    page: element('page'),
    canvas,
    controls: element('controls'),
    typingRowBottom: () => view.typingRowBottom(),
  });
  let noticeTimer = 0;
  let wakeOnKey = null;

  // The answers are Latin letters, and the program passes over Cyrillic
  // ones: a reader typing with a Russian layout is told to switch it.
  const noteLayout = () => {
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      notice.hidden = true;
    }, kNoticeMilliseconds);
  };

  const keys = createKeys({
    field,
    keyRow: element('key-row'),
    onKey: () => {
      mirror.keyTyped();
      view.keyTyped();
      wakeOnKey?.();
      // The program takes the key first: what the gesture starts (the sound)
      // takes a while, and the key's echo should not wait for it.
      audio.onGesture();
    },
    onLayoutNote: noteLayout,
    onFullScreen: toggleFullScreen,
  });

  // A tap on the screen opens the phone's own keyboard: the keyboard field,
  // whose input is typed into the program.
  canvas.addEventListener('pointerdown', (event) => {
    audio.onGesture();
    if (event.pointerType === 'mouse') return;
    // No mouse events after the tap, whose focusing would take the focus back.
    event.preventDefault();
    field.focus();
  });
  canvas.addEventListener('dblclick', toggleFullScreen);
  canvas.focus();

  const ending = { shown: element('ended'), restart: element('restart') };

  return {
    audio,

    configure({ kindShift, kinds, blink }) {
      keys.configure({ kindShift, kinds });
      view.configureBlink(blink);
    },

    showPicture: view.showPicture,
    showRow: mirror.showRow,

    showCursor(cursor) {
      const moved = view.showCursor(cursor);
      mirror.presented(cursor);
      field.inputMode = cursor.number ? 'numeric' : 'text';
      field.setAttribute('aria-label', mirror.prompt(cursor) || 'Клавиатура калькулятора');
      if (moved) fit.keepTypingRowInView();
    },

    takeKey: keys.take,

    sleep(milliseconds, untilKey, wakeUp) {
      audio.pump();
      let timer = 0;
      const wake = () => {
        clearTimeout(timer);
        wakeOnKey = null;
        wakeUp();
      };
      if (untilKey) {
        if (keys.waiting()) {
          wakeUp();
          return;
        }
        wakeOnKey = wake;
      }
      if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
    },

    waitForRestart(wakeUp) {
      audio.pump();
      view.hideCursor();
      keys.setEnded(true);
      ending.shown.hidden = false;
      fit.fit();
      ending.restart.focus();
      ending.restart.addEventListener('click', () => {
        ending.shown.hidden = true;
        keys.setEnded(false);
        mirror.reset();
        fit.fit();
        canvas.focus();
        wakeUp();
      }, { once: true });
    },
  };
}

await createNumerology({ page: createPage() });
