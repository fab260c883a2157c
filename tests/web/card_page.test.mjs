// The card in the page: the running program's own module makes the text and
// the pictures of a reading while the program waits for a key, and they are
// the native card's: the same bytes of text, the same pixels as the browser
// decodes the pictures.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { nativePictures, nativeText } from './support/native_card.mjs';
import { openPage, pressKeys } from './support/page.mjs';
import { decodePng } from './support/png.mjs';
import { expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { servedSiteInChromium } from './support/served_site.mjs';

const served = servedSiteInChromium();

// The card's forms of a reading, made in the page and the pictures decoded
// by the browser, as base64.
function pageCard(page, name, date) {
  return page.evaluate(async (readingName, readingDate) => {
    const { createCard } = await import('/card.js');
    const card = createCard(window.Module);
    const base64 = (bytes) => {
      let binary = '';
      for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
      return btoa(binary);
    };
    const decoded = async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return base64(new Uint8Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer));
    };
    const pictures = {};
    for (const { fileName, bytes } of card.pictures(readingName, readingDate)) pictures[fileName] = await decoded(bytes);
    return { text: base64(card.textBytes(readingName, readingDate)), pictures };
  }, name, date);
}

test('the page makes the native card\'s text and pictures while its program waits in the middle of an entry', async () => {
  const keys = lineKeys('Olga', '1');
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await pressKeys(page, keys);
  await waitForScreen(page, expectedScreens(keys).at(-1), 'in the middle of the entry');
  for (const [name, date] of [['Sergey Ivanov', '02.03.1971'], ['Olga', '06.06.2006']]) {
    const made = await pageCard(page, name, date);
    assert.ok(Buffer.from(made.text, 'base64').equals(nativeText(name, date)), `the text of ${name} ${date}`);
    const native = nativePictures(name, date);
    assert.deepEqual(Object.keys(made.pictures).sort(), Object.keys(native).sort());
    for (const [fileName, rgba] of Object.entries(made.pictures)) {
      assert.ok(Buffer.from(rgba, 'base64').equals(Buffer.from(decodePng(native[fileName]).rgba)), fileName);
    }
  }
  // The program goes on where it stood.
  const more = [...keys, ...lineKeys('5')];
  await pressKeys(page, lineKeys('5'));
  await waitForScreen(page, expectedScreens(more).at(-1), 'the entry going on');
  assert.deepEqual(problems, []);
  await page.close();
});
