// Figures of the page in headless Chromium, each beside the same figure of a
// minimal page that puts one 640x480 canvas up (minimal_page.html): the
// download (gzip), navigation to the first frame, a key to the changed
// canvas, and the browser's processor time while the page waits at a prompt.
// Printed, never asserted: the machine may be busy.
//
//   node benchmarks/web/page_figures.mjs SITE_DIR
import { readdir, readFile, mkdtemp, writeFile, rm } from 'node:fs/promises';
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, dirname } from 'node:path';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from '../../tests/web/support/browser.mjs';
import { serveSite } from '../../tests/web/support/server.mjs';

const siteDir = process.argv[2];
if (!siteDir) throw new Error('usage: node page_figures.mjs SITE_DIR');
const kLoads = 10;
const kKeys = 20;
const kIdleSeconds = 10;
const kSettleSeconds = 5;

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function gzipSize(directory) {
  let total = 0;
  for (const name of await readdir(directory)) {
    total += gzipSync(await readFile(join(directory, name)), { level: 9 }).length;
  }
  return total;
}

// Notes when the page first hands the canvas a picture, and when it first
// does so after each key.
async function watchCanvas(page) {
  await page.evaluateOnNewDocument(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    window.figures = { firstFrame: null, keyAt: null, keyToFrame: [] };
    CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
      const now = performance.now();
      if (window.figures.firstFrame === null) window.figures.firstFrame = now;
      if (window.figures.keyAt !== null) {
        window.figures.keyToFrame.push(now - window.figures.keyAt);
        window.figures.keyAt = null;
      }
      return put.apply(this, rest);
    };
    window.addEventListener('keydown', () => { window.figures.keyAt = performance.now(); }, true);
  });
}

async function firstFrame(browser, url) {
  const times = [];
  for (let load = 0; load < kLoads; ++load) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await watchCanvas(page);
    await page.goto(url);
    await page.waitForFunction(() => window.figures.firstFrame !== null);
    times.push(await page.evaluate(() => window.figures.firstFrame));
    await page.close();
  }
  return median(times);
}

async function keyToFrame(page) {
  for (let key = 0; key < kKeys; ++key) {
    await page.keyboard.press('a');
    await sleep(50);
  }
  const times = await page.evaluate(() => window.figures.keyToFrame);
  return { median: median(times), max: Math.max(...times), count: times.length };
}

// Processor seconds of the browser and all its processes, from /proc.
function browserCpuSeconds(rootPid) {
  const ticks = 100;
  const children = new Map();
  const usage = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      usage.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks);
    } catch {
      // The process has gone.
    }
  }
  let total = 0;
  const pending = [rootPid];
  while (pending.length) {
    const pid = pending.pop();
    total += usage.get(pid) ?? 0;
    pending.push(...(children.get(pid) ?? []));
  }
  return total;
}

async function idleCpuPercent(browser) {
  const pid = browser.process().pid;
  // The browser's own start-up work settles first.
  await sleep(kSettleSeconds * 1000);
  const before = browserCpuSeconds(pid);
  await sleep(kIdleSeconds * 1000);
  return ((browserCpuSeconds(pid) - before) / kIdleSeconds) * 100;
}

// The figures of one page, each in a browser of its own so that nothing else runs beside it.
async function measure(url, afterTyping) {
  const figures = {};
  {
    const chromium = await launchBrowser();
    figures.firstFrame = await firstFrame(chromium.browser, url);
    await chromium.close();
  }
  {
    const chromium = await launchBrowser();
    const page = await chromium.browser.newPage();
    await watchCanvas(page);
    await page.goto(url);
    await page.waitForFunction(() => window.figures.firstFrame !== null);
    figures.idleFirstPrompt = await idleCpuPercent(chromium.browser);
    figures.keyToFrame = await keyToFrame(page);
    await afterTyping(page);
    figures.idleAfterKeys = await idleCpuPercent(chromium.browser);
    await chromium.close();
  }
  return figures;
}

const site = await serveSite(siteDir);
const referenceDir = await mkdtemp(join(tmpdir(), 'numerology-minimal-page-'));
await writeFile(join(referenceDir, 'index.html'),
  await readFile(join(dirname(fileURLToPath(import.meta.url)), 'minimal_page.html')));
const reference = await serveSite(referenceDir);

// After the keys, the page waits at the next prompt; its audio context has been made.
const pageFigures = await measure(site.url, async (page) => { await page.keyboard.press('Enter'); await sleep(1500); });
const referenceFigures = await measure(reference.url, async () => {});
const sizes = { page: await gzipSize(siteDir), reference: await gzipSize(referenceDir) };

await site.close();
await reference.close();
await rm(referenceDir, { recursive: true, force: true });

const row = (what, page, minimal) => console.log(`${what.padEnd(60)} ${String(page).padStart(12)} ${String(minimal).padStart(12)}`);
const ms = (value) => `${value.toFixed(1)} ms`;
const percent = (value) => `${value.toFixed(2)} %`;
console.log(`${''.padEnd(60)} ${'page'.padStart(12)} ${'minimal page'.padStart(12)}`);
row('download, gzip -9 (every file of the site)', `${(sizes.page / 1024).toFixed(1)} KB`, `${(sizes.reference / 1024).toFixed(1)} KB`);
row(`navigation to first frame, median of ${kLoads} loads`, ms(pageFigures.firstFrame), ms(referenceFigures.firstFrame));
row(`key to changed canvas, median of ${pageFigures.keyToFrame.count} keys`, ms(pageFigures.keyToFrame.median), ms(referenceFigures.keyToFrame.median));
row('key to changed canvas, slowest', ms(pageFigures.keyToFrame.max), ms(referenceFigures.keyToFrame.max));
row(`browser CPU idle at the first prompt, ${kIdleSeconds} s`, percent(pageFigures.idleFirstPrompt), percent(referenceFigures.idleFirstPrompt));
row(`browser CPU idle at a later prompt (sound made, now silent), ${kIdleSeconds} s`, percent(pageFigures.idleAfterKeys), percent(referenceFigures.idleAfterKeys));
