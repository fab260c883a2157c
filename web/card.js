// The card of a reading, made in the page by the program's own card code
// (app/web_card.cpp): its text, the same bytes as numerology-card prints, the
// meanings of its square as --json gives them, and its pictures, the same pixels as
// numerology-card --png draws. Nothing here re-draws or re-checks anything:
// the C++ side decides.

// Why a reading would be refused, by the code that numerologyCardRefusal returns.
const refusals = [null, 'name', 'date', 'malformed'];

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// createCard(module): module is the program's Emscripten module (its
// exports and memory). Each call runs the reading anew, a few milliseconds.
export function createCard(module) {
  // A string's UTF-8 bytes in memory of the module's own, for the length of
  // use(address, length).
  const withString = (string, use) => {
    const bytes = encoder.encode(string);
    const address = module._malloc(Math.max(bytes.length, 1));
    if (address === 0) throw new Error('the card has no memory left');
    try {
      module.HEAPU8.set(bytes, address);
      return use(address, bytes.length);
    } finally {
      module._free(address);
    }
  };

  const withReading = (name, date, use) =>
    withString(name, (nameAddress, nameLength) =>
      withString(date, (dateAddress, dateLength) => use(nameAddress, nameLength, dateAddress, dateLength)));

  // A block that the module handed out: its length in four bytes, then the
  // bytes, copied out before the block is freed. Null stays null.
  const takeBlock = (address) => {
    if (address === 0) return null;
    try {
      const view = new DataView(module.HEAPU8.buffer, address, 4);
      const length = view.getUint32(0, true);
      return module.HEAPU8.slice(address + 4, address + 4 + length);
    } finally {
      module._free(address);
    }
  };

  const form = (name, date, index) =>
    takeBlock(withReading(name, date, (...reading) => module._numerologyCardForm(...reading, index)));

  const pictureNames = Array.from({ length: module._numerologyCardPictureCount() },
    (_, index) => decoder.decode(takeBlock(module._numerologyCardPictureName(index))));

  // 'name', 'date' or 'malformed' (a date not written DD.MM.YYYY), or null
  // when the program would take the reading.
  const refusal = (name, date) => refusals[withReading(name, date, module._numerologyCardRefusal)];

  return {
    refusal,
    // The lines a person types from the title screen to the summary's graph
    // question, or null for a refused reading.
    entryLines(name, date) {
      const block = takeBlock(withReading(name, date, module._numerologyCardEntryLines));
      return block === null ? null : decoder.decode(block).split('\n').slice(0, -1);
    },
    // The reading's text as UTF-8 bytes, or null for a refused reading.
    textBytes(name, date) {
      return form(name, date, 0);
    },
    // The reading's text, or null for a refused reading.
    text(name, date) {
      const bytes = form(name, date, 0);
      return bytes === null ? null : decoder.decode(bytes);
    },
    // What the counts of the square tend to say, as numerology-card --json
    // gives them under "meanings": { digits, lines, note }; null for a
    // refused reading.
    meanings(name, date) {
      const block = takeBlock(withReading(name, date, module._numerologyCardMeanings));
      return block === null ? null : JSON.parse(decoder.decode(block));
    },
    // The pictures as PNG files, [{ fileName, bytes }] in the card's order
    // (title, summary, graph, final report, square), or null for a refused
    // reading.
    pictures(name, date) {
      if (refusal(name, date) !== null) return null;
      return pictureNames.map((fileName, index) => ({ fileName, bytes: form(name, date, index + 1) }));
    },
  };
}
