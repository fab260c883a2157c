// The page as a screen reader reads it: the screen's text as a list of its 25
// rows, what is new said through one polite live region, the keyboard field
// named by the prompt, and axe-core's checks.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

import { openPage, pressKeys } from './support/page.mjs';
import { expectedRows, expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { servedSiteInChromium } from './support/served_site.mjs';

const served = servedSiteInChromium();
const axeSource = readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// A row as the page's text gives it: cells drawn over read as blanks.
const asRead = (row) => row.replaceAll('\ufffd', ' ').trimEnd();

const mirroredRows = (page) => page.$$eval('#screen-text > [role="listitem"]',
  (items) => items.map((item) => item.textContent.replaceAll('\u00a0', ' ').trimEnd()));

const liveLines = (page) => page.$$eval('[aria-live="polite"]#screen-news > *', (lines) => lines.map((line) => line.textContent));

// Waits for the page's text to show the rows; fails with the first row that differs.
async function waitForRows(page, rows, what) {
  const expected = rows.map(asRead);
  try {
    await page.waitForFunction((wanted) => {
      const items = [...document.querySelectorAll('#screen-text > [role="listitem"]')];
      return items.length === wanted.length &&
        items.every((item, at) => item.textContent.replaceAll('\u00a0', ' ').trimEnd() === wanted[at]);
    }, { polling: 50, timeout: 8000 }, expected);
  } catch {
    const shown = await mirroredRows(page);
    const at = shown.findIndex((row, index) => row !== expected[index]);
    assert.fail(`${what}: ${shown.length} rows; row ${at + 1} reads "${shown[at]}", not "${expected[at]}"`);
  }
}

async function seriousAxeViolations(page) {
  await page.evaluate(await axeSource);
  const results = await page.evaluate(() => window.axe.run(document));
  return results.violations
    .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
    .map((violation) => `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target).join(', ')})`);
}

const dateKeys = lineKeys('1', '5', '0', '7', '1', '9', '8', '5');

test("the page's text holds the screen's rows, on the title, the summary and the graph", async () => {
  const summaryKeys = [...lineKeys('Ivan'), ...dateKeys, ...lineKeys('y')];
  const keys = [...summaryKeys, ...lineKeys('y')];
  const rows = expectedRows(keys);
  const screens = expectedScreens(keys);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'the title screen');
  await waitForRows(page, rows[0], 'the title screen');
  assert.equal(await page.$eval('#screen-text', (list) => list.getAttribute('role')), 'list');
  assert.equal(await page.$eval('#screen-text', (list) => getComputedStyle(list).display !== 'none'), true);

  await pressKeys(page, summaryKeys);
  await waitForScreen(page, screens[summaryKeys.length], 'the summary');
  const summary = rows[summaryKeys.length];
  assert.match(summary.join('\n'), /РЕЗУЛЬТАТ {2}РАСЧЕТА/, 'the screen is the summary');
  await waitForRows(page, summary, 'the summary');
  // Its prompt is a lone "?" under the question, which names the field with it.
  assert.match(await page.$eval('input', (input) => input.getAttribute('aria-label')),
    /^Построить график .*\(y\/n\) \?$/);

  // The graph's lines draw over the cells of its rows, which read as blanks.
  await pressKeys(page, lineKeys('y'));
  await waitForScreen(page, screens.at(-1), 'the graph');
  assert.ok(rows.at(-1).some((row) => row.includes('\ufffd')), 'the graph draws over cells');
  await waitForRows(page, rows.at(-1), 'the graph');
  assert.deepEqual(problems, []);
  await page.close();
});

test('after a name the live region says what is new and ends with the prompt now waiting, which names the field', async () => {
  const keys = lineKeys('Ivan');
  const rows = expectedRows(keys);
  const screens = expectedScreens(keys);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'the title screen');
  const titlePrompt = asRead(rows[0][11]);
  assert.deepEqual((await liveLines(page)).at(-1), titlePrompt);

  await pressKeys(page, keys);
  await waitForScreen(page, screens.at(-1), 'the first digit asked for');
  const prompt = asRead(rows.at(-1)[4]);
  assert.match(prompt, /ВВЕДИТЕ ПЕРВУЮ ЦИФРУ ДАТЫ/);
  await page.waitForFunction((wanted) => document.querySelector('#screen-news')?.lastElementChild?.textContent === wanted,
    { timeout: 8000 }, prompt);
  const lines = await liveLines(page);
  assert.ok(lines.length <= 5, `at most five rows: ${lines.length}`);
  assert.deepEqual(lines, rows.at(-1).slice(0, 5).map(asRead).filter((row) => row !== ''),
    'the rows written since the name, the prompt last');
  const field = await page.$eval('input', (input) => ({
    label: input.getAttribute('aria-label'), hidden: input.closest('[aria-hidden="true"]') !== null,
  }));
  assert.deepEqual(field, { label: prompt.trim(), hidden: false });

  // A key typed empties it; the echo of a digit is not announced.
  await pressKeys(page, ['1']);
  await waitForScreen(page, expectedScreens([...keys, '1']).at(-1), 'the digit typed');
  assert.deepEqual(await liveLines(page), []);
  assert.deepEqual(problems, []);
  await page.close();
});

test('axe-core finds nothing serious on the page, at a phone size and at a laptop size, a reading shown or not', async () => {
  const sizes = [
    { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
    { width: 1366, height: 768 },
  ];
  for (const size of sizes) {
    const { page, problems } = await openPage(served.launched.browser, served.site,
      (opened) => opened.setViewport(size));
    await waitForScreen(page, expectedScreens([])[0], 'the title screen');
    assert.deepEqual(await seriousAxeViolations(page), [], `${size.width}x${size.height}`);
    assert.deepEqual(problems, []);
    await page.close();

    // A link's reading: the controls on, the meanings shown.
    const reading = await openPage(served.launched.browser,
      { ...served.site, url: `${served.site.url}#name=Sergey%20Ivanov&date=02.03.1971` },
      (opened) => opened.setViewport(size));
    await reading.page.waitForSelector('#meanings:not([hidden])', { timeout: 8000 });
    assert.deepEqual(await seriousAxeViolations(reading.page), [], `${size.width}x${size.height}, a reading shown`);
    assert.deepEqual(reading.problems, []);
    await reading.page.close();
  }
});
