// The page's card code, run under node: the same text, the same pictures and
// the same refusals as the native numerology-card.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { nativeJson, nativePictures, nativeStatus, nativeText, wasmCard } from './support/native_card.mjs';
import { decodePng } from './support/png.mjs';

const card = await wasmCard();

// name, date: a year before 2000, one from 2000 on (the notice), a name read
// as a typed line (leading blanks dropped, cut at the comma), the longest name.
const readings = [
  ['Sergey Ivanov', '02.03.1971'],
  ['Anna', '15.07.1985'],
  ['Olga', '06.06.2006'],
  ['   Ivan, the first', '31.12.1999'],
  ['~'.repeat(255), '10.10.1010'],
];

test('the text is the native card\'s, byte for byte', () => {
  for (const [name, date] of readings) {
    assert.deepEqual(Buffer.from(card.textBytes(name, date)), nativeText(name, date), `${name} ${date}`);
    assert.equal(card.text(name, date), nativeText(name, date).toString('utf8'));
  }
});

test('the meanings are the native card\'s, as its --json gives them', () => {
  for (const [name, date] of readings) {
    assert.deepEqual(card.meanings(name, date), nativeJson(name, date).meanings, `${name} ${date}`);
  }
});

test('the pictures show the native card\'s pixels, under the same names', () => {
  for (const [name, date] of readings.slice(0, 3)) {
    const native = nativePictures(name, date);
    const pictures = card.pictures(name, date);
    assert.deepEqual(pictures.map((picture) => picture.fileName).sort(), Object.keys(native).sort());
    for (const { fileName, bytes } of pictures) {
      const shown = decodePng(bytes);
      const expected = decodePng(native[fileName]);
      assert.deepEqual([shown.width, shown.height], [640, 480], fileName);
      assert.ok(Buffer.from(shown.rgba).equals(Buffer.from(expected.rgba)), `${fileName} of ${name} ${date}`);
    }
  }
});

// name, date, what is wrong: each refused by the native card as well.
const refused = [
  ['Сергей', '02.03.1971', 'name'],
  ['A'.repeat(256), '02.03.1971', 'name'],
  ['Tab\there', '02.03.1971', 'name'],
  ['Nul\0here', '02.03.1971', 'name'],
  ['Anna', '31.13.1980', 'date'],
  ['Anna', '32.01.1980', 'date'],
  ['Anna', '00.05.1980', 'date'],
  ['Anna', '05.00.1980', 'date'],
  ['Anna', '2.3.1971', 'malformed'],
  ['Anna', '02-03-1971', 'malformed'],
  ['Anna', '02.03.19710', 'malformed'],
  ['Anna', '', 'malformed'],
  ['Сергей', '2.3.1971', 'name'],
];

test('a reading is refused for its name, its date or a malformed date, as the native card refuses it', () => {
  for (const [name, date, reason] of refused) {
    assert.equal(card.refusal(name, date), reason, `${JSON.stringify(name)} ${date}`);
    assert.equal(card.text(name, date), null);
    assert.equal(card.pictures(name, date), null);
    assert.equal(card.meanings(name, date), null);
    assert.equal(card.entryLines(name, date), null);
    // The native command line cannot carry a NUL.
    if (!name.includes('\0')) assert.equal(nativeStatus(name, date), 2, `${name} ${date}`);
  }
  for (const [name, date] of readings) assert.equal(card.refusal(name, date), null, `${name} ${date}`);
});

test('the lines typed up to the summary answer the notice only for a year from 2000 on', () => {
  assert.deepEqual(card.entryLines('Sergey Ivanov', '02.03.1971'),
    ['Sergey Ivanov', '0', '2', '0', '3', '1', '9', '7', '1', 'y']);
  assert.deepEqual(card.entryLines('Olga', '06.06.2006'), ['Olga', '0', '6', '0', '6', '2', 'y', '0', '0', '6', 'y']);
  assert.deepEqual(card.entryLines('', '01.01.1900'), ['', '0', '1', '0', '1', '1', '9', '0', '0', 'y']);
});
