// The page around the program: what it loads, the keys it takes and leaves to
// the browser, typing ahead, reloading, the layout notice, the on-screen
// keyboard, the letterbox, full screen and the blinking cursor.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';

import { openPage, pressKeys } from './support/page.mjs';
import { expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { servedSiteInChromium } from './support/served_site.mjs';

const served = servedSiteInChromium();

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

test('the page is Russian, has a title, a favicon and a noscript line, and loads only its own files', async () => {
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, expectedScreens([])[0], 'the title screen');
  assert.equal(await page.$eval('html', (element) => element.lang), 'ru');
  assert.equal(await page.title(), 'Нумерология');
  assert.match(await page.$eval('noscript', (element) => element.textContent), /JavaScript/);
  // The service worker fetches the rest of the site to keep it.
  const siteFiles = ['/', ...readdirSync(process.env.NUMEROLOGY_SITE_DIR).map((file) => `/${file}`)];
  const requested = [...new Set(served.site.requests)];
  for (const file of ['/', '/icon.png', '/main.js', '/numerology.js', '/numerology.wasm']) assert.ok(requested.includes(file), file);
  assert.deepEqual(requested.filter((path) => !siteFiles.includes(path)), []);
  // The program and the page's objects live in their modules, not on the
  // window: its names against a plain document's of the same origin (looked
  // at after the requests, as that document asks for a favicon of its own).
  const blank = await served.launched.browser.newPage();
  await blank.goto(new URL('icon.png', served.site.url).href);
  const ownNames = () => Object.getOwnPropertyNames(window);
  const blankNames = new Set(await blank.evaluate(ownNames));
  await blank.close();
  // The test's own helpers and puppeteer's aside.
  const added = (await page.evaluate(ownNames))
    .filter((name) => !blankNames.has(name) && name !== 'numerologyTest' && !/ariaQuerySelector/.test(name));
  assert.deepEqual(added, [], 'nothing of the page on its window');
  assert.deepEqual(problems, []);
  await page.close();
});

test('keys typed during a pause are kept and read in order, as on the desktop', async () => {
  const name = lineKeys('Ivan');
  const ahead = lineKeys('1', '5', '0');
  const screens = expectedScreens([...name, ...ahead]);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'the title screen');
  // The name's Enter starts a pause of a second; the digits come within it.
  const started = Date.now();
  await pressKeys(page, [...name, ...ahead]);
  assert.ok(Date.now() - started < 900, 'the keys came during the pause');
  await waitForScreen(page, screens.at(-1), 'after the typed-ahead digits');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a reload starts a fresh run', async () => {
  const keys = lineKeys('Olga', '1');
  const screens = expectedScreens(keys);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await pressKeys(page, keys);
  await waitForScreen(page, screens.at(-1), 'in the middle of the entry');
  await page.reload();
  await waitForScreen(page, screens[0], 'the title screen after the reload');
  await pressKeys(page, keys);
  await waitForScreen(page, screens.at(-1), 'the same entry again');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the program takes its keys from the browser, and leaves the others to it', async () => {
  const screens = expectedScreens(lineKeys('Ab'));
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'the title screen');
  await page.evaluate(() => {
    window.keyOutcomes = [];
    // Listened for after the page's own listener, on the same target.
    window.addEventListener('keydown', (event) => window.keyOutcomes.push([event.key, event.defaultPrevented]));
  });
  await pressKeys(page, ['A', 'b', '/', "'", ' ', 'Backspace', 'Backspace', 'Backspace', 'ArrowLeft', 'Escape']);
  await page.keyboard.press('Tab');
  await page.keyboard.press('F5');
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
  const outcomes = Object.fromEntries(await page.evaluate(() => window.keyOutcomes));
  for (const key of ['A', '/', "'", ' ', 'Backspace', 'ArrowLeft', 'Escape']) {
    assert.equal(outcomes[key], true, `${key} is the program's, and the browser does nothing with it`);
  }
  for (const key of ['Tab', 'F5', 's']) assert.equal(outcomes[key], false, `${key} is left to the browser`);
  // Esc cleared what was typed; the name goes on as if just begun.
  await pressKeys(page, lineKeys('Ab'));
  await waitForScreen(page, screens.at(-1), 'after the name');
  assert.equal(page.url(), served.site.url, 'Backspace did not go back');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a Cyrillic letter leaves the screen as it is and brings the note about the keyboard layout', async () => {
  const screens = expectedScreens([]);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'the title screen');
  assert.equal(await page.$eval('#notice', (element) => element.hidden), true);
  await pressKeys(page, ['д', 'а']);
  await page.waitForSelector('#notice:not([hidden])', { timeout: 2000 });
  assert.match(await page.$eval('#notice', (element) => element.textContent), /латинскими буквами/);
  await waitForScreen(page, screens[0], 'the screen after the Cyrillic letters');
  await page.waitForSelector('#notice[hidden]', { timeout: 10000 });
  assert.deepEqual(problems, []);
  await page.close();
});

test('on a touch screen a tap opens the on-screen keyboard, whose text is typed into the program', async () => {
  const keys = lineKeys('Ivan');
  const screens = expectedScreens(keys);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await page.setViewport({ width: 800, height: 700, hasTouch: true, isMobile: true });
  await waitForScreen(page, screens[0], 'the title screen');
  await page.touchscreen.tap(320, 240);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
  for (const character of 'Ivan') await page.keyboard.sendCharacter(character);
  assert.equal(await page.$eval('#keyboard', (element) => element.value), '', 'the field stays empty');
  await page.keyboard.press('Enter');
  await waitForScreen(page, screens.at(-1), 'after the name typed on the on-screen keyboard');
  assert.deepEqual(problems, []);
  await page.close();
});

// Phones upright, a phone on its side, laptops and a desktop: the screen
// takes the whole width upright, and elsewhere most of the largest 4:3
// rectangle that fits, with the key row and the messages kept in view.
const screenSizes = [
  { width: 390, height: 844, phone: true, upright: true },
  { width: 360, height: 780, phone: true, upright: true },
  { width: 844, height: 390, phone: true },
  { width: 1280, height: 800 },
  { width: 1366, height: 768 },
  { width: 1920, height: 1080 },
];

test('the screen fills the place it is given, sharp, framed and in the border colour, at every size', async () => {
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, expectedScreens([])[0], 'the title screen');
  const shown = () => page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const style = getComputedStyle(canvas);
    const inView = (element) => {
      const area = element.getBoundingClientRect();
      return area.top >= 0 && area.left >= 0 && area.bottom <= innerHeight + 0.5 && area.right <= innerWidth + 0.5;
    };
    const keyRow = document.getElementById('key-row');
    return {
      box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height },
      bitmap: [canvas.width, canvas.height],
      keyRowShown: getComputedStyle(keyRow).display !== 'none',
      keyRowInView: inView(keyRow),
      keyRowTop: keyRow.getBoundingClientRect().top,
      keyRowLeft: keyRow.getBoundingClientRect().left,
      messagesInView: inView(document.getElementById('messages')),
      border: getComputedStyle(document.body).backgroundColor,
      rendering: style.imageRendering,
      outline: [style.outlineWidth, style.outlineStyle],
      ratio: devicePixelRatio,
    };
  });
  for (const size of screenSizes) {
    const name = `${size.width}x${size.height}`;
    const phone = size.phone ? { deviceScaleFactor: 3, hasTouch: true, isMobile: true } : {};
    await page.setViewport({ width: size.width, height: size.height, ...phone });
    // The page refits when the window says it resized.
    await sleep(300);
    const screen = await shown();
    assert.deepEqual(screen.bitmap, [640, 480], `${name}: the canvas keeps its 640x480 pixels`);
    assert.ok(Math.abs(screen.box.width * 3 - screen.box.height * 4) < 1, `${name}: 4:3, ${screen.box.width}`);
    assert.ok(screen.box.left >= 0 && screen.box.top >= 0 && screen.box.right <= size.width &&
      screen.box.bottom <= size.height, `${name}: the screen lies in the window`);
    if (size.upright) {
      assert.ok(screen.box.width >= 0.95 * size.width, `${name}: upright, the full width (${screen.box.width})`);
    } else {
      const largest = Math.min(size.width, size.height * 4 / 3);
      assert.ok(screen.box.width >= 0.85 * largest, `${name}: most of the largest 4:3 (${screen.box.width})`);
    }
    const perPixel = screen.box.width / 640 * screen.ratio;
    if (perPixel >= 1 && Math.abs(perPixel - Math.round(perPixel)) > 1e-6) {
      // A fractional scale only where a whole one would be under 90 % of it.
      assert.ok(Math.floor(perPixel) < 0.9 * perPixel, `${name}: ${perPixel} device pixels a screen pixel`);
    }
    assert.equal(screen.keyRowShown, Boolean(size.phone), `${name}: the key row only on a touch screen`);
    if (size.phone) {
      assert.ok(screen.keyRowInView, `${name}: the key row in view`);
      assert.ok(screen.keyRowTop >= screen.box.bottom - 0.5 || screen.keyRowLeft >= screen.box.right - 0.5,
        `${name}: the key row beside or below the screen`);
    }
    assert.ok(screen.messagesInView, `${name}: the messages in view`);
    // After the title screen's palette change, the border is bright white.
    assert.equal(screen.border, 'rgb(255, 255, 255)');
    assert.equal(screen.rendering, 'pixelated');
    assert.deepEqual(screen.outline, ['1px', 'solid'], `${name}: a thin frame`);
  }
  // A whole scale where it comes near the largest: twice at 1920x1080.
  await page.setViewport({ width: 1920, height: 1080 });
  await sleep(300);
  assert.equal((await shown()).box.width, 1280);
  assert.deepEqual(problems, []);
  await page.close();
});

test('Alt+Enter and a double click switch full screen, and the program sees no key', async () => {
  const screens = expectedScreens([]);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'the title screen');
  const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 2000 });
  await page.click('#screen', { clickCount: 2 });
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 2000 });
  assert.equal(await fullScreen(), false);
  await waitForScreen(page, screens[0], 'the title screen, no Enter typed');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the input cursor blinks at the typing position', async () => {
  const screens = expectedScreens([]);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'the title screen');
  const { cursorRow, cursorColumn } = screens[0];
  const seen = new Set();
  for (let sample = 0; sample < 20; ++sample) {
    seen.add(await page.evaluate((row, column) => window.numerologyTest.pixel((column - 1) * 8 + 3, row * 16 - 1),
      cursorRow, cursorColumn));
    await sleep(60);
  }
  assert.equal(seen.size, 2, `the cursor's pixel shows two colours in turn: ${[...seen]}`);
  assert.deepEqual(problems, []);
  await page.close();
});

// The underline's last line at the column of the cursor's row, and a line
// of the same blank cell above it.
function cursorLooks(page, { cursorRow }) {
  const pixel = (column, above = 0) => page.evaluate((y, x) => window.numerologyTest.pixel(x, y),
    cursorRow * 16 - 1 - above, (column - 1) * 8 + 3);
  return {
    pixel,
    async coloursOver(column, samples) {
      const seen = new Set();
      for (let sample = 0; sample < samples; ++sample) {
        seen.add(await pixel(column));
        await sleep(60);
      }
      return seen;
    },
  };
}

test('the input cursor blinks for under five seconds after a key, then rests shown', async (context) => {
  const screens = expectedScreens([]);
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, screens[0], 'the title screen');
  const looks = cursorLooks(page, screens[0]);
  const column = screens[0].cursorColumn + 1;
  const blank = await looks.pixel(column, 4);
  await page.keyboard.type('A');
  // The blink's turns are timers, which a busy machine may run late: count
  // the blinks until the rest rather than time them. At a blink (shown, then
  // hidden) a little over half a second, as the window's cursor is, nine
  // blinks are five seconds.
  const typedAt = Date.now();
  const giveUp = typedAt + 30000;
  let hides = 0;
  let last = await looks.pixel(column);
  let unchangedSince = Date.now();
  while (Date.now() - unchangedSince < 1500 && Date.now() < giveUp) {
    await sleep(40);
    const now = await looks.pixel(column);
    if (now === last) continue;
    if (now === blank) hides += 1;
    last = now;
    unchangedSince = Date.now();
  }
  assert.ok(Date.now() < giveUp, 'the cursor comes to rest');
  assert.notEqual(last, blank, 'the resting cursor is shown, not hidden');
  assert.ok(hides >= 2, `the cursor blinked after the key: ${hides}`);
  assert.ok(hides <= 9, `the cursor hid ${hides} times, more than five seconds of blinking`);
  context.diagnostic(`${hides} blinks, resting ${(unchangedSince - typedAt) / 1000} s after the key`);

  await page.keyboard.type('b');
  const blinking = await looks.coloursOver(column + 1, 20);
  assert.equal(blinking.size, 2, `after a key the cursor blinks again: ${[...blinking]}`);
  assert.deepEqual(problems, []);
  await page.close();
});

test('with reduced motion asked for, the input cursor does not blink, shown at once', async () => {
  const screens = expectedScreens(lineKeys('A'));
  const { page, problems } = await openPage(served.launched.browser, served.site,
    (opened) => opened.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]));
  for (const [keys, screen] of [[[], screens[0]], [lineKeys('A'), screens.at(-1)]]) {
    await pressKeys(page, keys);
    await waitForScreen(page, screen, 'the cursor at a prompt');
    const looks = cursorLooks(page, screen);
    const seen = await looks.coloursOver(screen.cursorColumn, 20);
    assert.equal(seen.size, 1, `the cursor's pixel keeps one colour: ${[...seen]}`);
    assert.notEqual([...seen][0], await looks.pixel(screen.cursorColumn, 4), 'the cursor is shown');
  }
  assert.deepEqual(problems, []);
  await page.close();
});
