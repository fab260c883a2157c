// The reading whose summary the screen has shown, kept beyond the screen: the
// controls under it (share its link, copy its text, save its pictures) and
// the panel of what its square's counts mean. Everything comes from the
// card (card.js), made by the program's own card code; nothing is re-drawn
// or re-written here.
import { readingFragment } from './reading_link.js';

// How long a saved picture's address is kept for its download to start.
const kDownloadMilliseconds = 60000;

const texts = Object.freeze({
  linkCopied: 'Ссылка скопирована.',
  shareFellBack: 'Поделиться не вышло, поэтому ссылка скопирована.',
  textCopied: 'Текст расчёта скопирован.',
  picturesSaved: 'Картинки расчёта сохраняются в папку загрузок.',
  clipboardRefused: 'Браузер не дал записать в буфер обмена. Разрешите странице доступ к нему и нажмите ещё раз.',
  notKept: 'Этот расчёт не сохранить и не отправить: в его дате не только цифры от 0 до 9.',
  meaningsBelow: 'Что значат цифры и линии расчёта, написано рядом с экраном или под ним.',
});

const headingOfDigit = ({ digit, count }) => `Цифра ${digit}: ${String(digit).repeat(count) || 'ни одной'}`;
const headingOfLine = ({ cells, name, count }) => `Линия ${cells} «${name}»: ${count}`;

// buttons: the container of the buttons with data-action; panel: the
// meanings' section, list: where its texts go, page: what holds the screen,
// which makes room for the panel beside it; say(text) puts a line in the
// page's messages; card() is the page's card, once the program has started;
// onLayout() is called when the panel comes or goes.
export function createKeptReading({ buttons, panel, list, page, say, card, onLayout }) {
  const controller = new AbortController();
  let reading = null;
  // Counts the readings shown, so that a late card's work for one since
  // replaced does nothing.
  let shown = 0;

  const setEnabled = (enabled) => {
    for (const button of buttons.querySelectorAll('button[data-action]')) button.disabled = !enabled;
  };

  const clear = () => {
    reading = null;
    setEnabled(false);
    panel.hidden = true;
    list.replaceChildren();
    if (page.classList.contains('with-meanings')) {
      page.classList.remove('with-meanings');
      onLayout();
    }
  };

  const paragraph = (tag, text) => {
    const element = document.createElement(tag);
    element.textContent = text;
    return element;
  };

  const showMeanings = ({ digits, lines, note }) => {
    list.replaceChildren(
      ...digits.flatMap((digit) => [paragraph('h3', headingOfDigit(digit)), paragraph('p', digit.text)]),
      ...lines.flatMap((line) => [paragraph('h3', headingOfLine(line)), paragraph('p', line.text)]),
      paragraph('p', note));
    list.lastElementChild.className = 'note';
    // On a wide screen the panel stands beside the screen (index.html's
    // style); elsewhere it follows the page, and the page does not scroll
    // there by itself: the program waits for an answer, whose typing row and
    // keys stay in view.
    panel.hidden = false;
    page.classList.add('with-meanings');
    say(texts.meaningsBelow);
    onLayout();
  };

  const link = () => {
    const address = new URL(document.location.href);
    address.hash = readingFragment(reading.name, reading.date);
    return address.href;
  };

  const copy = async (text, done) => {
    try {
      await navigator.clipboard.writeText(text);
      say(done);
    } catch {
      say(texts.clipboardRefused);
    }
  };

  const share = async () => {
    const data = { title: document.title, text: `Расчёт для ${reading.name}, ${reading.date}`, url: link() };
    if (!navigator.share || navigator.canShare?.(data) === false) {
      await copy(data.url, texts.linkCopied);
      return;
    }
    try {
      await navigator.share(data);
    } catch (error) {
      // The user closed the share sheet: nothing to say.
      if (error.name === 'AbortError') return;
      await copy(data.url, texts.shareFellBack);
    }
  };

  const savePictures = () => {
    for (const { fileName, bytes } of card().pictures(reading.name, reading.date)) {
      const address = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      const anchor = document.createElement('a');
      anchor.href = address;
      anchor.download = fileName;
      anchor.click();
      setTimeout(() => URL.revokeObjectURL(address), kDownloadMilliseconds);
    }
    say(texts.picturesSaved);
  };

  const actions = {
    share,
    'copy-text': () => copy(card().text(reading.name, reading.date), texts.textCopied),
    'save-pictures': savePictures,
  };

  // A click leaves the focus where it was, on the screen or the keyboard
  // field, so that the next key still goes to the program.
  buttons.addEventListener('pointerdown', (event) => {
    if (event.target.closest('button[data-action]')) event.preventDefault();
  }, { signal: controller.signal });

  buttons.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-action]');
    if (button && reading !== null) actions[button.dataset.action]();
  }, { signal: controller.signal });

  clear();

  return {
    // The program shows a reading's summary (empty name and date: a new
    // reading starts). The card's work waits until the program waits.
    show(name, date) {
      shown += 1;
      if (name === '' && date === '') {
        clear();
        return;
      }
      if (reading?.name === name && reading?.date === date) return;
      const current = shown;
      setTimeout(() => {
        if (current !== shown) return;
        clear();
        if (card().refusal(name, date) !== null) {
          say(texts.notKept);
          return;
        }
        reading = { name, date };
        setEnabled(true);
        showMeanings(card().meanings(name, date));
      });
    },
    close() {
      controller.abort();
    },
  };
}
