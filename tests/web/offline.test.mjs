// The page with no network: after one visit its service worker serves the
// whole site, and a new build replaces the cached site whole, never mixed
// with the build before. The server is stopped for real, as the DevTools
// offline switch does not reach service workers.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launchBrowser } from './support/browser.mjs';
import { openPage, pressKeys } from './support/page.mjs';
import { expectedScreens, lineKeys, waitForScreen } from './support/screens.mjs';
import { serveSite } from './support/server.mjs';

let chromium;
const copies = [];

before(async () => {
  chromium = await launchBrowser();
});
after(async () => {
  await chromium?.close();
  for (const copy of copies) await rm(copy, { recursive: true, force: true });
});

// A copy of the built site of the test's own, which it may change.
async function siteCopy() {
  const copy = await mkdtemp(join(tmpdir(), 'numerology-site-'));
  copies.push(copy);
  await cp(process.env.NUMEROLOGY_SITE_DIR, copy, { recursive: true });
  return copy;
}

// A new build of the copy: a marker in the page and in the program's
// script, and the service worker written again for them, as the build
// writes it.
async function rebuild(copy) {
  await appendFile(join(copy, 'index.html'), '<!-- rebuilt -->\n');
  await appendFile(join(copy, 'numerology.js'), '\n// rebuilt\n');
  const web = process.env.NUMEROLOGY_WEB_SOURCE;
  execFileSync(process.env.NUMEROLOGY_CMAKE, [`-DSITE_DIR=${copy}`, `-DSOURCE=${join(web, 'sw.js')}`,
    '-P', join(web, 'service_worker.cmake')]);
}

// Which build the page runs on: whether its page and its script, as the
// page fetches them now, carry the marker, and the caches there are.
function shownBuild(page) {
  return page.evaluate(async () => ({
    page: [...document.childNodes].some((node) => node.nodeType === Node.COMMENT_NODE && node.data.includes('rebuilt')),
    script: (await (await fetch('numerology.js')).text()).includes('// rebuilt'),
    caches: await caches.keys(),
  }));
}

const untilControlled = (page) =>
  page.waitForFunction(() => navigator.serviceWorker.controller !== null, { polling: 50, timeout: 20000 });

test('after one visit, a reload with the server stopped loads the page and runs a whole reading', async () => {
  const site = await serveSite(await siteCopy());
  const { page, problems } = await openPage(chromium.browser, site);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await site.close();
  await page.reload();
  await untilControlled(page);
  const keys = lineKeys('Sergey Ivanov', '0', '2', '0', '3', '1', '9', '7', '1', 'y', 'y', '');
  const screens = expectedScreens(keys);
  await waitForScreen(page, screens[0], 'the title screen, offline');
  await pressKeys(page, keys);
  await waitForScreen(page, screens.at(-1), 'the final report, offline');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a new build is served whole from the visit after the one that finds it, and the old cache goes', async () => {
  const copy = await siteCopy();
  const site = await serveSite(copy);
  const first = await openPage(chromium.browser, site);
  await first.page.evaluate(() => navigator.serviceWorker.ready);
  const [oldCache] = (await shownBuild(first.page)).caches;
  await first.page.close();

  await rebuild(copy);
  // This visit starts on the cached build; the new one installs meanwhile
  // and waits, and the page goes on with the files it started with.
  const second = await openPage(chromium.browser, site);
  await untilControlled(second.page);
  await second.page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null,
    { polling: 100, timeout: 20000 });
  const during = await shownBuild(second.page);
  assert.deepEqual([during.page, during.script], [false, false]);
  await waitForScreen(second.page, expectedScreens([])[0], 'the title screen of the build before');
  await second.page.close();

  const third = await openPage(chromium.browser, site);
  await untilControlled(third.page);
  const after = await shownBuild(third.page);
  assert.deepEqual([after.page, after.script], [true, true]);
  assert.equal(after.caches.length, 1);
  assert.notEqual(after.caches[0], oldCache);
  await waitForScreen(third.page, expectedScreens([])[0], 'the title screen of the new build');
  for (const visit of [first, second, third]) assert.deepEqual(visit.problems, []);
  await third.page.close();
  await site.close();
});

test('a new build found during a run takes over when the run has ended, at the restart, not before', async () => {
  const copy = await siteCopy();
  const site = await serveSite(copy);
  // A browser context of its own: after the visits of the tests above, the
  // shared one served this page's reload from what they left behind.
  const context = await chromium.browser.createBrowserContext();
  const { page, problems } = await openPage(context, site);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await untilControlled(page);
  await rebuild(copy);
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null,
    { polling: 100, timeout: 20000 });
  // A whole run to its end: no graph, no new calculation, no repeat.
  const keys = lineKeys('Anna', '1', '5', '0', '7', '1', '9', '8', '5', 'y', 'n', 'n', 'n');
  await pressKeys(page, keys);
  await page.waitForSelector('#ended:not([hidden])', { timeout: 20000 });
  assert.deepEqual((await shownBuild(page)).page, false, 'the run ended on the build it started with');
  // The restart takes the link out of the address (a navigation within the
  // page) before the new build reloads it: wait for the reloaded page itself.
  await page.click('#restart');
  await page.waitForFunction(
    () => [...document.childNodes].some((node) => node.nodeType === Node.COMMENT_NODE && node.data.includes('rebuilt')),
    { polling: 100, timeout: 20000 });
  await untilControlled(page);
  const after = await shownBuild(page);
  assert.deepEqual([after.page, after.script], [true, true]);
  await waitForScreen(page, expectedScreens([])[0], 'the title screen of the new build');
  assert.deepEqual(problems, []);
  await context.close();
  await site.close();
});
