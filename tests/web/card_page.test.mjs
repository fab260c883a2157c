// The controls of a reading under the screen: once the summary of the reading
// typed is shown, they give its link, the native card's text byte for byte
// and the native card's pictures pixel for pixel, made by the running
// program's own module; a refused clipboard is said on the page. The program
// then goes on where it stood.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { nativePictures, nativeText } from './support/native_card.mjs';
import { openPage, pressKeys } from './support/page.mjs';
import { decodePng } from './support/png.mjs';
import { expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { servedSiteInChromium } from './support/served_site.mjs';

const served = servedSiteInChromium();

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// name as typed, the date's digits, the answers up to the summary, the link's
// fragment: the name as the entry keeps it (leading blanks dropped, cut at
// the comma), and a year from 2000 on, whose notice is answered.
const readings = [
  { name: 'Sergey Ivanov', date: '02.03.1971', lines: ['0', '2', '0', '3', '1', '9', '7', '1', 'y'],
    fragment: '#name=Sergey+Ivanov&date=02.03.1971' },
  { name: '  Olga, K', date: '06.06.2006', lines: ['0', '6', '0', '6', '2', 'y', '0', '0', '6', 'y'],
    fragment: '#name=Olga&date=06.06.2006' },
];

const actionButton = (action) => `#reading button[data-action="${action}"]`;

const statusText = (page) => page.$eval('#status', (element) => element.textContent);

async function allowClipboard(page) {
  await page.browserContext().overridePermissions(served.site.url.replace(/\/$/, ''),
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
}

// Types the reading up to its summary, whose controls then come on.
async function typeToSummary(page, { name, lines }) {
  const keys = lineKeys(name, ...lines);
  await pressKeys(page, keys);
  await waitForScreen(page, expectedScreens(keys).at(-1), `the summary of ${name}`);
  await page.waitForSelector(`${actionButton('copy-text')}:not([disabled])`, { timeout: 8000 });
  return keys;
}

// The files a download folder holds once the count expected has come whole.
async function downloaded(directory, count) {
  const giveUp = Date.now() + 20000;
  for (;;) {
    const files = (await readdir(directory)).filter((file) => !file.endsWith('.crdownload'));
    if (files.length >= count || Date.now() > giveUp) return files;
    await sleep(100);
  }
}

test('before a summary is shown, the controls are off', async () => {
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, expectedScreens([])[0], 'the title screen');
  const disabled = await page.$$eval('#reading button[data-action]',
    (buttons) => buttons.map((button) => [button.dataset.action, button.disabled]));
  assert.deepEqual(disabled, [['share', true], ['copy-text', true], ['save-pictures', true]]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('copy text gives the native card\'s text, and share, where the browser cannot, the link copied', async () => {
  for (const reading of readings) {
    const { page, problems } = await openPage(served.launched.browser, served.site, async (opened) => {
      await allowClipboard(opened);
      // Where the browser has a share sheet, the page uses it instead.
      await opened.evaluateOnNewDocument(() => {
        delete Navigator.prototype.share;
      });
    });
    const keys = await typeToSummary(page, reading);
    await page.click(actionButton('copy-text'));
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Текст расчёта скопирован.',
      { timeout: 8000 });
    const text = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(Buffer.from(text, 'utf8').equals(nativeText(reading.name, reading.date)), `the text of ${reading.name}`);

    await page.click(actionButton('share'));
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Ссылка скопирована.',
      { timeout: 8000 });
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${served.site.url}${reading.fragment}`);

    // The program goes on where it stood.
    const more = [...keys, ...lineKeys('y')];
    await pressKeys(page, lineKeys('y'));
    await waitForScreen(page, expectedScreens(more).at(-1), 'the graph after the controls');
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test('share hands the browser\'s share sheet the reading\'s link, and a refused clipboard is said', async () => {
  const { page, problems } = await openPage(served.launched.browser, served.site, (opened) =>
    opened.evaluateOnNewDocument(() => {
      Navigator.prototype.share = function (data) {
        this.shared = data;
        return Promise.resolve();
      };
      Navigator.prototype.canShare = () => true;
      // As a browser refuses it without a permission.
      Clipboard.prototype.writeText = () => Promise.reject(new DOMException('Write permission denied.',
        'NotAllowedError'));
    }));
  const [reading] = readings;
  await typeToSummary(page, reading);
  await page.click(actionButton('share'));
  await page.waitForFunction(() => navigator.shared !== undefined, { timeout: 8000 });
  assert.deepEqual(await page.evaluate(() => navigator.shared), {
    title: 'Нумерология', text: 'Расчёт для Sergey Ivanov, 02.03.1971', url: `${served.site.url}${reading.fragment}`,
  });
  await page.click(actionButton('copy-text'));
  await page.waitForFunction(() => /не дал записать в буфер обмена/.test(document.getElementById('status').textContent),
    { timeout: 8000 });
  assert.deepEqual(problems, []);
  await page.close();
});

test('save pictures downloads the native card\'s pictures, pixel for pixel, under its names', async () => {
  const directory = await mkdtemp(join(tmpdir(), 'numerology-downloads-'));
  try {
    const session = await served.launched.browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: directory });
    const { page, problems } = await openPage(served.launched.browser, served.site);
    const [reading] = readings;
    await typeToSummary(page, reading);
    await page.click(actionButton('save-pictures'));
    const native = nativePictures(reading.name, reading.date);
    const files = await downloaded(directory, Object.keys(native).length);
    assert.deepEqual(files.sort(), Object.keys(native).sort());
    for (const file of files) {
      const saved = decodePng(await readFile(join(directory, file)));
      assert.deepEqual([saved.width, saved.height], [640, 480], file);
      assert.ok(Buffer.from(saved.rgba).equals(Buffer.from(decodePng(native[file]).rgba)), file);
    }
    assert.match(await statusText(page), /Картинки расчёта сохраняются/);
    assert.deepEqual(problems, []);
    await page.close();
    await session.detach();
  } finally {
    await rm(directory, { recursive: true, force: true });
  }
});
