// The page as an app: its manifest, its icons and Chromium's installability
// check, which lists what would keep the page from being installed.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { openPage } from './support/page.mjs';
import { expectedScreens, waitForScreen } from './support/screens.mjs';
import { servedSiteInChromium } from './support/served_site.mjs';

const served = servedSiteInChromium();

test('Chromium finds nothing that keeps the page from being installed', async () => {
  const { page, problems } = await openPage(served.launched.browser, served.site);
  await waitForScreen(page, expectedScreens([])[0], 'the title screen');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { url } = await session.send('Page.getAppManifest');
  assert.equal(url, new URL('manifest.webmanifest', served.site.url).href);
  await session.detach();
  assert.deepEqual(problems, []);
  await page.close();
});

// "#rrggbb" of a computed "rgb(r, g, b)".
const hexColour = (rgb) => `#${rgb.match(/\d+/g).map((part) => Number(part).toString(16).padStart(2, '0')).join('')}`;

test('the manifest names the page in Russian, standalone, in the page\'s colours, with icons at their sizes, one maskable', async () => {
  const { page, problems } = await openPage(served.launched.browser, served.site);
  // The page takes the screen's border colour once the program shows it.
  await waitForScreen(page, expectedScreens([])[0], 'the title screen');
  const facts = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const cornerAlpha = context.getImageData(0, 0, 1, 1).data[3];
      icons.push({ sizes: icon.sizes, shown: `${bitmap.width}x${bitmap.height}`, type: icon.type,
        purpose: icon.purpose, cornerAlpha });
    }
    return {
      manifest,
      icons,
      description: document.querySelector('meta[name="description"]')?.content ?? '',
      themeColour: document.querySelector('meta[name="theme-color"]')?.content,
      pageBackground: getComputedStyle(document.body).backgroundColor,
    };
  });
  const { manifest } = facts;
  assert.equal(manifest.lang, 'ru');
  assert.equal(manifest.start_url, '.');
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.name && manifest.short_name && manifest.short_name.length <= 12);
  assert.equal(manifest.background_color, hexColour(facts.pageBackground));
  assert.equal(manifest.theme_color, facts.themeColour);
  assert.equal(manifest.theme_color, manifest.background_color);
  assert.match(facts.description, /[а-я]{4}/);
  for (const icon of facts.icons) assert.deepEqual([icon.shown, icon.type], [icon.sizes, 'image/png']);
  assert.deepEqual(facts.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort(),
    ['192x192 any', '512x512 any', '512x512 maskable']);
  // A maskable icon is cut to a shape: it must have no see-through corner.
  for (const icon of facts.icons) assert.equal(icon.cornerAlpha, icon.purpose === 'maskable' ? 255 : 0, icon.purpose);
  assert.deepEqual(problems, []);
  await page.close();
});
