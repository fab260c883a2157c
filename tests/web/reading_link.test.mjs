// A shared link's reading: what the page makes of a fragment, and the keys it
// types, which bring the headless program to the reading's summary.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { linkRefusalTexts, readingFragment, readingLink } from '../../web/reading_link.js';
import { nativePictures, wasmCard } from './support/native_card.mjs';
import { decodePng } from './support/png.mjs';
import { expectedScreens } from './support/screens.mjs';

const card = await wasmCard();

// A headless screen (palette and indices) as red, green, blue and alpha.
function screenRgba(screen) {
  const palette = Buffer.from(screen.palette, 'base64');
  const pixels = Buffer.from(screen.pixels, 'base64');
  const rgba = new Uint8Array(pixels.length * 4);
  pixels.forEach((index, at) => {
    rgba.set(palette.subarray(index * 3, index * 3 + 3), at * 4);
    rgba[at * 4 + 3] = 255;
  });
  return rgba;
}

// fragment, name and date it names: spaces as %20 or +, a year from 2000 on.
const links = [
  ['#name=Sergey%20Ivanov&date=02.03.1971', 'Sergey Ivanov', '02.03.1971'],
  ['#date=06.06.2006&name=Olga+K', 'Olga K', '06.06.2006'],
  ['#name=%20%20Ivan%2C%20the%20first&date=31.12.1999', '  Ivan, the first', '31.12.1999'],
];

test('the keys of a link bring the program to the reading\'s summary, waiting for the graph answer', () => {
  for (const [fragment, name, date] of links) {
    const link = readingLink(fragment, card);
    assert.deepEqual([link.name, link.date], [name, date]);
    const screens = expectedScreens(link.keys);
    assert.equal(screens.length, link.keys.length + 1, `${fragment}: the program read every key`);
    const summary = decodePng(nativePictures(name, date)['summary_screen.png']);
    assert.ok(Buffer.from(screenRgba(screens.at(-1))).equals(Buffer.from(summary.rgba)), `${fragment}: the summary`);
  }
});

test('the keys are the name, Enter, and each answer with its Enter', () => {
  const { keys } = readingLink('#name=Ab&date=01.02.2003', card);
  assert.deepEqual(keys, ['A', 'b', 'Enter', '0', 'Enter', '1', 'Enter', '0', 'Enter', '2', 'Enter',
    '2', 'Enter', 'y', 'Enter', '0', 'Enter', '0', 'Enter', '3', 'Enter', 'y', 'Enter']);
});

test('no fragment is no link', () => {
  for (const fragment of ['', '#']) assert.equal(readingLink(fragment, card), null, fragment);
});

// fragment, why it cannot be used.
const refusedLinks = [
  ['#name=%D0%A1%D0%B5%D1%80%D0%B3%D0%B5%D0%B9&date=02.03.1971', 'name'],
  [`#name=${'a'.repeat(256)}&date=02.03.1971`, 'name'],
  ['#name=Nul%00here&date=02.03.1971', 'name'],
  ['#name=Anna&date=31.13.1980', 'date'],
  ['#name=Anna&date=00.01.1980', 'date'],
  ['#name=Anna&date=2.3.1971', 'malformed'],
  ['#name=Anna', 'malformed'],
  ['#date=02.03.1971', 'malformed'],
  ['#name=Anna&name=Olga&date=02.03.1971', 'malformed'],
  ['#name=Anna&date=02.03.1971&lang=en', 'malformed'],
  ['#reading', 'malformed'],
];

test('a link the program would refuse says why, in one of three texts', () => {
  for (const [fragment, refusal] of refusedLinks) {
    assert.deepEqual(readingLink(fragment, card), { refusal, text: linkRefusalTexts[refusal] }, fragment);
  }
  assert.equal(new Set(Object.values(linkRefusalTexts)).size, 3);
});

test('a reading\'s own fragment opens it again, whatever its name holds', () => {
  for (const name of ['Sergey Ivanov', 'a&date=01.01.1900', '50% + 50%=#1', ' ,']) {
    const link = readingLink(readingFragment(name, '15.07.1985'), card);
    assert.deepEqual([link.name, link.date], [name, '15.07.1985'], name);
  }
});
