// The page: builds its objects around index.html's elements, then starts the
// program, handing them to it as `page` (console/web/web_page.js and
// web_audio.js forward the program's calls to it).
import createNumerology from './numerology.js';
import { createAudio } from './audio.js';
import { createCard } from './card.js';
import { createFit } from './fit.js';
import { createKeptReading } from './kept_reading.js';
import { createKeys } from './keys.js';
import { createMirror } from './mirror.js';
import { readingLink } from './reading_link.js';
import { registerServiceWorker } from './register_sw.js';
import { createScreenView } from './screen_view.js';
import { watchStartFailures } from './start_failure.js';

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

// Puts a line in the messages under the screen, a polite live region: a new
// node each time, so that the same line said again is said again.
const say = (text) => element('status').replaceChildren(document.createTextNode(text));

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
  // The page's card, once the program has started, and the service
  // worker's registration (register_sw.js), once it is registered.
  let card = null;
  let worker = null;
  const kept = createKeptReading({
    buttons: element('reading'), panel: element('meanings'), list: element('meanings-list'), page: element('page'),
    say, card: () => card, onLayout: () => fit.fit(),
  });
  let noticeTimer = 0;
  let wakeOnKey = null;

  const soundNote = element('sound-note');

  // The first key or tap allows the page sound; the note that asked for one goes.
  const onGesture = () => {
    soundNote.hidden = true;
    audio.onGesture();
  };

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
      onGesture();
    },
    onLayoutNote: noteLayout,
    onFullScreen: toggleFullScreen,
  });

  // A tap on the screen opens the phone's own keyboard: the keyboard field,
  // whose input is typed into the program.
  canvas.addEventListener('pointerdown', (event) => {
    onGesture();
    if (event.pointerType === 'mouse') return;
    // No mouse events after the tap, whose focusing would take the focus back.
    event.preventDefault();
    field.focus();
  });
  canvas.addEventListener('dblclick', toggleFullScreen);
  canvas.focus();

  // The page runs without it, only not offline.
  registerServiceWorker().then((registered) => {
    worker = registered;
  }, (error) => console.warn(`numerology: no offline copy: ${error.message}`));

  // A shared link's reading is typed for the user; it plays no sound until
  // their first key or tap, and the page says so meanwhile. A link that
  // cannot be used says why.
  const openLink = () => {
    const link = readingLink(document.location.hash, card);
    if (link?.keys) {
      keys.replay(link.keys);
      soundNote.hidden = false;
      wakeOnKey?.();
    } else if (link) {
      say(link.text);
    }
  };

  const ending = { shown: element('ended'), restart: element('restart') };

  return {
    audio,

    // The program has started, in module: its card is the page's.
    started(module) {
      card = createCard(module);
      openLink();
    },

    showReading: kept.show,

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
        // A new build waiting takes over here, where no reading runs: the
        // page loads it and starts at the title, whatever link opened it.
        if (worker?.updateWaiting()) {
          history.replaceState(null, '', document.location.pathname + document.location.search);
          if (worker.takeOver()) return;
        }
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

// Opened from disk, the static line in index.html has said why already.
const failures = watchStartFailures(window, (text) => {
  if (element('from-disk').hidden) say(text);
});
try {
  const page = createPage();
  page.started(await createNumerology({ page, onAbort: failures.onAbort }));
  failures.close();
} catch (error) {
  failures.onAbort(error);
}
