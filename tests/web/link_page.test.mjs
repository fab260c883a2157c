// A shared link opened in the page: it types its reading into the program,
// which arrives at the summary exactly as if typed; a link the program would
// refuse starts at the title and says why. At the summary the panel under the
// screen shows the native card's meanings of that reading; it goes when a new
// reading starts. A page that cannot start says why.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { linkRefusalTexts } from '../../web/reading_link.js';
import { startFailureText } from '../../web/start_failure.js';
import { nativeJson } from './support/native_card.mjs';
import { openPage, pressKeys } from './support/page.mjs';
import { expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { servedSiteInChromium } from './support/served_site.mjs';
import { serveSite } from './support/server.mjs';

const served = servedSiteInChromium();

const openAt = (fragment, site = served.site) =>
  openPage(served.launched.browser, { ...site, url: `${site.url}${fragment}` });

const shown = (page, selector) => page.$eval(selector, (element) => !element.hidden);
const statusText = (page) => page.$eval('#status', (element) => element.textContent);

// fragment, the lines a person would type for it: a year from 2000 on answers
// the notice, a name with blanks written with + too.
const links = [
  ['#name=Sergey%20Ivanov&date=02.03.1971', ['Sergey Ivanov', '0', '2', '0', '3', '1', '9', '7', '1', 'y']],
  ['#date=06.06.2006&name=Olga+K', ['Olga K', '0', '6', '0', '6', '2', 'y', '0', '0', '6', 'y']],
];

test('a link arrives at its reading\'s summary exactly as typed, silent until the first key, which goes on', async () => {
  for (const [fragment, lines] of links) {
    const keys = lineKeys(...lines);
    const { page, problems } = await openAt(fragment);
    await waitForScreen(page, expectedScreens(keys).at(-1), `${fragment}: the summary`);
    assert.equal(await shown(page, '#sound-note'), true, `${fragment}: the page asks for a key to have sound`);
    assert.match(await page.$eval('#sound-note', (element) => element.textContent), /нажмите любую клавишу/i);
    const more = [...keys, ...lineKeys('y')];
    await pressKeys(page, lineKeys('y'));
    await waitForScreen(page, expectedScreens(more).at(-1), `${fragment}: the graph, answered by key`);
    assert.equal(await shown(page, '#sound-note'), false, `${fragment}: the key allowed sound`);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('a link the program would refuse starts at the title and says once why', async () => {
  // fragment, why it is refused
  const refused = [
    ['#name=Anna&date=31.13.1980', 'date'],
    ['#name=%D0%90%D0%BD%D0%BD%D0%B0&date=02.03.1971', 'name'],
    ['#name=Anna', 'malformed'],
  ];
  for (const [fragment, refusal] of refused) {
    const { page, problems } = await openAt(fragment);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: 8000 });
    assert.equal(await statusText(page), linkRefusalTexts[refusal], fragment);
    assert.equal(await page.$eval('#status', (element) => element.closest('[aria-live="polite"]') !== null), true);
    assert.equal(await shown(page, '#sound-note'), false);
    await waitForScreen(page, expectedScreens([])[0], `${fragment}: the title screen`);
    // The user types as usual.
    const keys = lineKeys('Anna');
    await pressKeys(page, keys);
    await waitForScreen(page, expectedScreens(keys).at(-1), `${fragment}: the name typed`);
    assert.deepEqual(problems, [], fragment);
    await page.close();
  }
});

test('at the summary the panel shows the native card\'s meanings of the reading, and goes with a new reading', async () => {
  const [[fragment, lines]] = links;
  const { page, problems } = await openAt(fragment);
  await page.waitForSelector('#meanings:not([hidden])', { timeout: 8000 });
  const panel = await page.$eval('#meanings', (section) => ({
    headings: [...section.querySelectorAll('h3')].map((heading) => heading.textContent),
    texts: [...section.querySelectorAll('#meanings-list > p')].map((paragraph) => paragraph.textContent),
    live: section.closest('[aria-live]') !== null || section.querySelector('[aria-live]') !== null,
  }));
  const { digits, lines: squareLines, note } = nativeJson('Sergey Ivanov', '02.03.1971').meanings;
  assert.deepEqual(panel.texts, [...digits.map((digit) => digit.text), ...squareLines.map((line) => line.text), note]);
  assert.equal(panel.headings.length, 17);
  assert.equal(panel.headings[0], 'Цифра 1: 1111');
  assert.equal(panel.headings[3], 'Цифра 4: ни одной');
  assert.equal(panel.headings[9], `Линия 1-4-7 «${squareLines[0].name}»: ${squareLines[0].count}`);
  assert.equal(panel.live, false, 'the panel is no live region');
  assert.match(await statusText(page), /что значат цифры и линии расчёта, написано рядом с экраном или под ним/i);

  // No graph, a new calculation: the title screen of a new reading.
  const keys = lineKeys(...lines, 'n', 'y');
  await pressKeys(page, lineKeys('n', 'y'));
  await waitForScreen(page, expectedScreens(keys).at(-1), 'the title screen of the new calculation');
  await page.waitForSelector('#meanings[hidden]', { timeout: 8000 });
  assert.equal(await page.$eval('#meanings-list', (list) => list.childElementCount), 0);
  assert.equal(await page.$eval('#reading button[data-action="share"]', (button) => button.disabled), true);
  assert.deepEqual(problems, []);
  await page.close();
});

test('opened from disk, the page says to serve it', async () => {
  const page = await served.launched.browser.newPage();
  await page.goto(`file://${join(process.env.NUMEROLOGY_SITE_DIR, 'index.html')}`);
  await page.waitForSelector('#from-disk:not([hidden])', { timeout: 8000 });
  assert.equal(await page.$eval('#from-disk', (element) => element.textContent), startFailureText(null, 'file:'));
  await page.close();
});

test('with the program\'s file missing, the page says it did not start', async () => {
  const copy = await mkdtemp(join(tmpdir(), 'numerology-site-'));
  try {
    await cp(process.env.NUMEROLOGY_SITE_DIR, copy, { recursive: true });
    await rm(join(copy, 'numerology.wasm'));
    const site = await serveSite(copy);
    const page = await served.launched.browser.newPage();
    await page.goto(site.url);
    await page.waitForFunction(() => /не запустился/.test(document.getElementById('status').textContent),
      { timeout: 8000 });
    assert.equal(await shown(page, '#from-disk'), false);
    await page.close();
    await site.close();
  } finally {
    await rm(copy, { recursive: true, force: true });
  }
});
