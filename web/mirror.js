// The screen's text as the page's text: 25 rows in a list that screen
// readers, copy and find-in-page read, and one polite live region that says
// what is new when the program waits for a line: the newest rows written
// since the last key, at most five, ending with the prompt.

const kRows = 25;
const kMostAnnounced = 5;
// An empty row still holds a character, so that it is read as a blank row.
const kBlank = '\u00a0';
// What the program gives for a cell that graphics drew over.
const kDrawnOver = '\ufffd';

const rowText = (text) => text.replaceAll(kDrawnOver, ' ').trimEnd();

export function createMirror(list, live) {
  const texts = Array(kRows).fill('');
  const items = texts.map(() => {
    const item = document.createElement('div');
    item.setAttribute('role', 'listitem');
    item.textContent = kBlank;
    return item;
  });
  list.replaceChildren(...items);
  // Rows (1-25) written since the last key.
  const fresh = new Set();
  let promptRow = 0;

  const announce = (cursorRow) => {
    const above = [...fresh]
      .filter((row) => row < cursorRow && texts[row - 1] !== '')
      .sort((one, other) => one - other)
      .slice(1 - kMostAnnounced);
    const rows = [...above, cursorRow];
    live.replaceChildren(...rows.map((row) => {
      const line = document.createElement('p');
      line.textContent = texts[row - 1] || kBlank;
      return line;
    }));
  };

  return {
    showRow(row, text) {
      const shown = rowText(text);
      fresh.add(row);
      if (texts[row - 1] === shown) return;
      texts[row - 1] = shown;
      items[row - 1].textContent = shown || kBlank;
    },

    // After each present: a program now waiting at a new prompt, or with new
    // rows written above it, has them said; the echo of a typed key is not.
    presented(cursor) {
      if (!cursor.visible) return;
      const echoOnly = cursor.row === promptRow && [...fresh].every((row) => row === promptRow);
      if (echoOnly) return;
      promptRow = cursor.row;
      announce(cursor.row);
    },

    // The prompt the program waits at: its row up to the cursor, and the row
    // above it too where the question stands there, over a lone "?".
    prompt(cursor) {
      if (!cursor.visible) return '';
      const own = texts[cursor.row - 1].slice(0, cursor.column - 1).trim();
      if (own.length > 1 || cursor.row === 1) return own;
      return `${texts[cursor.row - 2].trim()} ${own}`.trim();
    },

    keyTyped() {
      fresh.clear();
      live.replaceChildren();
    },

    // A new run starts from a screen the page has not seen.
    reset() {
      fresh.clear();
      promptRow = 0;
      live.replaceChildren();
    },
  };
}
