// The page on a phone: a whole reading typed by taps on the key row and one
// name composed on the phone's keyboard, and text from an input method taken
// once, as committed. Chromium is told it has a touch screen, and the input
// method is driven through the DevTools protocol.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { openPage, pressKeys } from './support/page.mjs';
import { expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { servedSiteInChromium } from './support/served_site.mjs';

const served = servedSiteInChromium();

const phone = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const openPhonePage = () => openPage(served.launched.browser, served.site, (page) => page.setViewport(phone));

const field = (page) => page.$eval('input', (input) => ({
  value: input.value, inputMode: input.inputMode, enterKeyHint: input.enterKeyHint,
  focused: document.activeElement === input, id: input.id,
}));

// The input method composes the text step by step, as predictive text does,
// and commits it.
async function compose(page, steps, committed) {
  const session = await page.createCDPSession();
  for (const text of steps) {
    await session.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
  }
  await session.send('Input.insertText', { text: committed });
  await session.detach();
}

async function insertText(page, text) {
  const session = await page.createCDPSession();
  await session.send('Input.insertText', { text });
  await session.detach();
}

async function tapScreen(page) {
  const box = await page.$eval('#screen', (canvas) => {
    const area = canvas.getBoundingClientRect();
    return { x: area.left + area.width / 2, y: area.top + area.height / 2 };
  });
  await page.touchscreen.tap(box.x, box.y);
}

// The date's digits, each a line; a slip put right with Backspace, another with Esc.
const dateTaps = [
  '2', 'Backspace', '1', 'Enter',
  '7', '7', 'Escape', '5', 'Enter',
  ...lineKeys('0', '7', '1', '9', '8', '5'),
];
const answerTaps = lineKeys('y', 'y', '', 'n', 'n');
// After how many keys the program reads a number: the date's digits, and
// the key that leaves the graph (the second answer's Enter brings it).
const graphShownAfter = 5 + dateTaps.length + 4;
const readsNumberAfter = (keys) => (keys >= 5 && keys < 5 + dateTaps.length) || keys === graphShownAfter;

test('a whole reading by taps and a composed name on a phone, every screen as the headless backend shows it', async () => {
  const keys = [...Array.from('Ivan'), 'Enter', ...dateTaps, ...answerTaps];
  const screens = expectedScreens(keys);
  assert.equal(screens.length, keys.length, 'the program reads every key and ends at the last');
  const { page, problems } = await openPhonePage();
  await waitForScreen(page, screens[0], 'the title screen');
  assert.equal(await page.$eval('#touch-hint', (hint) => getComputedStyle(hint).display), 'block');

  await tapScreen(page);
  assert.equal((await field(page)).focused, true, 'a tap on the screen focuses the keyboard field');
  assert.equal((await field(page)).inputMode, 'text', 'a name is typed on a text keyboard');
  await compose(page, ['I', 'Iv', 'Iva', 'Ivan'], 'Ivan');
  await waitForScreen(page, screens[4], 'after the composed name');
  assert.equal((await field(page)).value, '', 'the field is emptied');

  for (let at = 4; at < keys.length; ++at) {
    await page.tap(`#key-row button[data-key="${keys[at]}"]`);
    if (at + 1 === keys.length) break; // the program has ended, and the page offers to start again
    assert.equal((await field(page)).focused, true, `the tap on ${keys[at]} leaves the focus on the field`);
    await waitForScreen(page, screens[at + 1], `after tap ${at + 1} (${keys[at]})`);
    const { inputMode, enterKeyHint } = await field(page);
    assert.equal(inputMode, readsNumberAfter(at + 1) ? 'numeric' : 'text', `after tap ${at + 1}: the keyboard for what is read`);
    assert.ok(enterKeyHint !== '', 'the keyboard says what Enter does');
  }
  await page.waitForSelector('#ended:not([hidden])', { timeout: 8000 });
  assert.deepEqual(problems, []);
  await page.close();
});

// What the input method gives, and the keys the program is to see.
const compositions = [
  { what: 'a word composed letter by letter', steps: ['I', 'Iv', 'Iva', 'Ivan'], committed: 'Ivan', typed: 'Ivan' },
  { what: 'one letter', steps: ['y'], committed: 'y', typed: 'y' },
  { what: 'a word changed while composed', steps: ['An', 'Ann', 'Anja'], committed: 'Anna', typed: 'Anna' },
  { what: 'letters the program does not take', steps: ['Ив', 'Иван'], committed: 'Иван', typed: '' },
  { what: 'a Latin name with a letter the program does not take', steps: ['Jos', 'José'], committed: 'José', typed: 'Jos' },
];

test('text composed by an input method reaches the program once, as committed, and the field is emptied', async () => {
  const { page, problems } = await openPhonePage();
  await waitForScreen(page, expectedScreens([])[0], 'the title screen');
  await tapScreen(page);
  for (const { what, steps, committed, typed } of compositions) {
    await compose(page, steps, committed);
    // Typed text, without composition, goes in as it is, after the composed
    // text even when it comes before the turn in which that is taken.
    await insertText(page, 'Zz');
    const keys = [...Array.from(typed), 'Z', 'z'];
    await waitForScreen(page, expectedScreens(keys).at(-1), `${what}: ${committed}`);
    assert.equal((await field(page)).value, '', `${what}: the field is emptied`);
    await page.tap('#key-row button[data-key="Escape"]');
    await waitForScreen(page, expectedScreens(['Escape'])[0], `${what}: the line cleared`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test("when the phone's keyboard covers the lower page, the page moves the typing row above it", async () => {
  const keys = [...lineKeys('Ivan', '1', '5', '0', '7', '1', '9', '8', '5'), ...lineKeys('y')];
  const screens = expectedScreens(keys);
  const { page, problems } = await openPhonePage();
  await waitForScreen(page, screens[0], 'the title screen');
  await pressKeys(page, keys);
  await waitForScreen(page, screens.at(-1), 'the summary, its prompt low on the screen');
  const { cursorRow } = screens.at(-1);
  const typingRowBottom = () => page.evaluate((row) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return box.top + row * 16 * (box.height / 480);
  }, cursorRow);
  const visible = 300;
  assert.ok(await typingRowBottom() > visible, 'the row would lie under the keyboard');
  // The keyboard opens: the visible part of the page shrinks, the page stays.
  await page.evaluate((height) => {
    const real = window.visualViewport;
    Object.defineProperty(window, 'visualViewport', {
      value: Object.assign(new EventTarget(), { width: real.width, height, offsetTop: 0, offsetLeft: 0, scale: 1 }),
    });
    window.dispatchEvent(new Event('resize'));
  }, visible);
  const bottom = await typingRowBottom();
  assert.ok(bottom <= visible, `the typing row's foot at ${bottom} px, above the keyboard at ${visible} px`);
  assert.ok(bottom > visible - 40, 'moved no further than it needs');
  assert.deepEqual(problems, []);
  await page.close();
});
