// The program's one key queue, and everything that feeds it: the keyboard,
// the key row of a touch screen (buttons with data-key), and the keyboard
// field that a phone types into, composed text included. Keys wait in the
// queue as the DOM names them ("Enter", "a") and are encoded for the
// program as it takes them.

// The program's printable characters; the line editor passes over the rest.
const kFirstPrintable = 32;
const kLastPrintable = 126;
const isPrintable = (character) => {
  const code = character.codePointAt(0);
  return code >= kFirstPrintable && code <= kLastPrintable;
};
const isCyrillic = (character) => {
  const code = character.codePointAt(0);
  return code >= 0x400 && code <= 0x4ff;
};
const kNamedKeys = ['Enter', 'Backspace', 'ArrowLeft', 'Escape'];

// field: the keyboard field; keyRow: the buttons' container; onKey(key) is
// called after each key is queued, onLayoutNote() for a Cyrillic letter and
// onFullScreen() for Alt+Enter.
export function createKeys({ field, keyRow, onKey, onLayoutNote, onFullScreen }) {
  const controller = new AbortController();
  const { signal } = controller;
  let queue = [];
  let encoding = null;
  let ended = false;
  let commitTimer = 0;

  const push = (key) => {
    queue.push(key);
    onKey(key);
  };

  // A character typed on a keyboard goes in as it is, and the program passes
  // over what it does not take; composed and inserted text is kept to the
  // characters the program takes.
  const pushText = (text) => {
    for (const character of text) {
      if (isCyrillic(character)) onLayoutNote();
      if (isPrintable(character)) push(character);
    }
  };

  // The program's keys: printable characters, Enter, Backspace, Left arrow
  // and Esc. The browser's own use of them (going back, quick find,
  // scrolling) does not happen; every other key, and every key with Ctrl or
  // a system key, is left to the browser, as is a key for a focused button.
  const onKeyDown = (event) => {
    if (event.isComposing || ended || event.target instanceof HTMLButtonElement) return;
    commitComposition();
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      if (!event.repeat) onFullScreen();
      return;
    }
    const altGraph = event.getModifierState?.('AltGraph');
    if ((event.ctrlKey || event.metaKey) && !altGraph) return;
    const key = event.key;
    const named = kNamedKeys.includes(key);
    if (!named && Array.from(key).length !== 1) return;
    event.preventDefault();
    if (!named && isCyrillic(key)) onLayoutNote();
    push(key);
  };

  // What the field would take is typed into the program instead; composed
  // text is left to the field until the composition ends.
  const onBeforeInput = (event) => {
    if (event.inputType === 'insertCompositionText') return;
    event.preventDefault();
    if (ended) return;
    commitComposition();
    switch (event.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        pushText(event.data ?? '');
        break;
      case 'insertLineBreak':
      case 'insertParagraph':
        push('Enter');
        break;
      case 'deleteContentBackward':
        push('Backspace');
        break;
      default:
        break;
    }
  };

  // The composition's own data is unreliable (in Chromium at least): a turn
  // after it ends, what the field gained is the text committed. A key that
  // comes sooner takes it first, so that it goes in after it.
  const commitComposition = () => {
    if (!commitTimer) return;
    clearTimeout(commitTimer);
    commitTimer = 0;
    const text = field.value;
    field.value = '';
    if (!ended) pushText(text);
  };
  const onCompositionEnd = () => {
    clearTimeout(commitTimer);
    commitTimer = setTimeout(commitComposition);
  };

  const onKeyRowPointerDown = (event) => {
    // The focus stays where it is: on the field, the phone's keyboard stays open.
    if (event.target.closest('button[data-key]')) event.preventDefault();
  };

  const onKeyRowClick = (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button || ended) return;
    commitComposition();
    push(button.dataset.key);
  };

  window.addEventListener('keydown', onKeyDown, { signal });
  field.addEventListener('beforeinput', onBeforeInput, { signal });
  field.addEventListener('compositionend', onCompositionEnd, { signal });
  keyRow.addEventListener('pointerdown', onKeyRowPointerDown, { signal });
  keyRow.addEventListener('click', onKeyRowClick, { signal });

  const encode = (key) => {
    const kind = encoding.kinds[key];
    return kind === undefined ? key.codePointAt(0) : kind * encoding.kindShift;
  };

  return {
    // kinds: the program's kind of each named key; a key is kind * kindShift
    // + code point.
    configure(keyEncoding) {
      encoding = keyEncoding;
    },
    // Keys typed for the user (a shared link's reading), queued as if typed
    // but no gesture of theirs: onKey is not called.
    replay(replayed) {
      if (!ended) queue.push(...replayed);
    },
    waiting: () => queue.length > 0,
    take: () => (queue.length && encoding !== null ? encode(queue.shift()) : -1),
    // While the program has ended, keys are no answers to it, nor to the next run.
    setEnded(isEnded) {
      ended = isEnded;
      queue = [];
    },
    close() {
      controller.abort();
      clearTimeout(commitTimer);
    },
  };
}
