// Whole runs typed into the page key by key: after every key the canvas
// shows, pixel for pixel, what the headless backend shows after the same key.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { openPage, pressKeys } from './support/page.mjs';
import { expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { servedSiteInChosenBrowser } from './support/served_site.mjs';

// In Chromium, and in Firefox as well (see CMakeLists.txt).
const served = servedSiteInChosenBrowser();

function dateLines(date) {
  return Array.from(date.replaceAll('.', ''));
}

async function typeComparingEveryScreen(keys) {
  const screens = expectedScreens(keys);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'before the first key');
  for (let at = 0; at < keys.length; ++at) {
    await pressKeys(page, [keys[at]]);
    if (at + 1 < screens.length) await waitForScreen(page, screens[at + 1], `after key ${at + 1} (${keys[at]})`);
  }
  return { page, problems, screens };
}

test('the typical run shows every screen as the headless backend does, and the page then offers to start again', async () => {
  // Typing slips put right with Backspace, Left arrow and Esc are part of it.
  const keys = [
    ...Array.from('Ivx'), 'Backspace', ...Array.from('am'), 'ArrowLeft', ...Array.from('n'), 'Enter',
    ...lineKeys(...dateLines('15.07.1985'), 'y', 'y', '', 'n'),
    ...Array.from('no'), 'Escape', ...lineKeys('n'),
  ];
  const { page, problems, screens } = await typeComparingEveryScreen(keys);
  assert.equal(screens.length, keys.length, 'the program reads every key and ends at the last');

  await page.waitForSelector('#ended:not([hidden])', { timeout: 8000 });
  const ended = await page.$eval('#ended', (element) => element.textContent);
  assert.match(ended, /Программа завершена/);
  assert.match(ended, /Начать заново/);

  await page.click('#restart');
  await waitForScreen(page, screens[0], 'the title screen of the new run');
  assert.equal(await page.$eval('#ended', (element) => element.hidden), true);
  assert.deepEqual(problems, [], 'the page logs nothing and every request succeeds');
  await page.close();
});

test('a date with three sixes shows the warning and every other screen as the headless backend does', async () => {
  const keys = lineKeys('Anna', ...dateLines('16.06.1986'), 'y', 'y', '', 'n', 'n');
  const { page, problems, screens } = await typeComparingEveryScreen(keys);
  assert.equal(screens.length, keys.length);
  assert.deepEqual(problems, []);
  await page.close();
});
