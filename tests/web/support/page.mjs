// The page in a browser tab: what it logs, what it asks the server for, and
// the keys a person types.
import { installCanvasCheck } from './screens.mjs';

// prepare(page), when given, runs before the page loads.
export async function openPage(browser, site, prepare = async () => {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (message) => problems.push(`console ${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`);
  });
  await page.setViewport({ width: 1280, height: 1024 });
  await installCanvasCheck(page);
  await prepare(page);
  await page.goto(site.url);
  return { page, problems };
}

// Each key as a keydown of its own, the way a keyboard sends it: a named key
// (Enter, Backspace, ArrowLeft, Escape) or a character of any script. Firefox
// has no DevTools protocol: there the keyboard types what it has keys for.
export async function pressKeys(page, keys) {
  if (page.browser().protocol !== 'cdp') {
    for (const key of keys) await (Array.from(key).length === 1 ? page.keyboard.type(key) : page.keyboard.press(key));
    return;
  }
  const session = await page.createCDPSession();
  for (const key of keys) {
    if (Array.from(key).length === 1) {
      await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key, unmodifiedText: key });
      await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
    } else {
      await page.keyboard.press(key);
    }
  }
  await session.detach();
}
