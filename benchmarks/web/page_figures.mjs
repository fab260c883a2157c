// Figures of the page in headless Chromium, each beside the same figure of
// a minimal Emscripten page (minimal_page.cpp) measured in the same run,
// both served by scripts/serve_web.py as the README serves the page:
//   - the bytes a first visit transfers, every response's encoded bytes and
//     headers as they leave the server, the service worker's fetches
//     included (counted by a proxy between the browser and the server);
//   - navigation start to the first painted frame: the task that the
//     requestAnimationFrame after the first putImageData posts, which runs
//     once the frame holding the picture has been produced;
//   - a key to changed pixels on screen, from outside: from the moment the
//     key is sent through the DevTools protocol to the timestamp of the
//     first screencast frame that differs from the one before it;
//   - the renderer processes' processor time once the cursor rests, and the
//     whole browser's beside it.
// Printed, never asserted: the machine may be busy.
//
//   node benchmarks/web/page_figures.mjs PAGE_URL MINIMAL_PAGE_URL RUNS BLINK_SECONDS
//
// BLINK_SECONDS is how long the cursor blinks after it moves before it rests
// (bench_web.sh reads it from console/backend.h).
import { createServer, connect } from 'node:net';
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';

// puppeteer-core, which never downloads a browser, as the web tests install it.
const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const { default: puppeteer } = await import(require.resolve('puppeteer-core'));

const [pageUrl, minimalUrl, runsGiven, blinkGiven] = process.argv.slice(2);
const kRuns = Number(runsGiven);
const kBlinkMilliseconds = Number(blinkGiven) * 1000;
if (!pageUrl || !minimalUrl || !(kRuns > 0) || !(kBlinkMilliseconds > 0)) {
  throw new Error('usage: node page_figures.mjs PAGE_URL MINIMAL_PAGE_URL RUNS BLINK_SECONDS');
}
const kLoads = 5; // first visits a run, each in a fresh browser context
const kKeys = 20; // a run; every other one a Backspace, so the name never fills
// Apart by less than the cursor's half period: a key moves the cursor, which
// starts its blink afresh, shown, so no blink turn falls between a key and
// its frame.
const kKeyGapMilliseconds = 150;
// From the last move of the cursor until it rests, and a second more.
const kRestMilliseconds = kBlinkMilliseconds + 1000;
const kIdleMilliseconds = 10000;
const kQuietMilliseconds = 1000; // no byte for this long ends a visit
const kVisitLimitMilliseconds = 20000;
const kWorkerLimitMilliseconds = 3000; // for the service worker to be active

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => sorted(values)[Math.floor((values.length - 1) / 2)];

async function launch() {
  const args = ['--disable-gpu'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.NUMEROLOGY_CHROMIUM ?? '/usr/bin/chromium',
    headless: true, args });
  // Only the measured page's renderer runs.
  for (const blank of await browser.pages()) await blank.close();
  return browser;
}

// A proxy in front of a server that counts the bytes the server sends back.
async function countingProxy(url) {
  const target = new URL(url);
  const proxy = { bytes: 0, lastByteAt: 0 };
  const server = createServer((client) => {
    const upstream = connect(Number(target.port), target.hostname);
    upstream.on('data', (chunk) => {
      proxy.bytes += chunk.length;
      proxy.lastByteAt = Date.now();
    });
    client.pipe(upstream).pipe(client);
    client.on('error', () => upstream.destroy());
    upstream.on('error', () => client.destroy());
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  proxy.url = `http://127.0.0.1:${server.address().port}${target.pathname}`;
  proxy.close = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections?.();
  });
  return proxy;
}

// Notes when the frame holding the first picture put on a canvas has been
// produced, from navigation start.
const watchFirstFrame = (page) => page.evaluateOnNewDocument(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.firstPaintedFrame = null;
  window.firstPut = null;
  CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
    if (window.firstPut === null) {
      window.firstPut = performance.now();
      requestAnimationFrame(() => {
        const after = new MessageChannel();
        after.port1.onmessage = () => { window.firstPaintedFrame = performance.now(); };
        after.port2.postMessage(null);
      });
    }
    return put.apply(this, rest);
  };
});

// In a browser or one of its contexts.
async function openPage(browser, url) {
  const page = await browser.newPage();
  await watchFirstFrame(page);
  await page.goto(url);
  await page.waitForFunction(() => window.firstPaintedFrame !== null);
  return page;
}

// A first visit: the page, then whatever its service worker fetches, until the
// network is quiet.
async function firstVisitBytes(url) {
  const proxy = await countingProxy(url);
  const browser = await launch();
  const page = await openPage(browser, proxy.url);
  // A page with no service worker waits the limit out.
  const worker = await page.evaluate((limit) => Promise.race([
    navigator.serviceWorker.ready.then(() => true),
    new Promise((resolve) => setTimeout(() => resolve(false), limit)),
  ]), kWorkerLimitMilliseconds);
  const limit = Date.now() + kVisitLimitMilliseconds;
  while (Date.now() - proxy.lastByteAt < kQuietMilliseconds && Date.now() < limit) await sleep(100);
  const bytes = proxy.bytes;
  await browser.close();
  await proxy.close();
  return { bytes, worker };
}

async function firstPaintedFrames(url) {
  const browser = await launch();
  const times = [];
  for (let load = 0; load < kLoads; ++load) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, url);
    times.push(await page.evaluate(() => ({
      painted: window.firstPaintedFrame,
      put: window.firstPut,
      // When the last byte of the program's WebAssembly had come.
      wasm: Math.max(...performance.getEntriesByType('resource')
        .filter((entry) => entry.name.endsWith('.wasm')).map((entry) => entry.responseEnd)),
    })));
    await context.close();
  }
  await browser.close();
  return times;
}

// Screencast frames, each with its own timestamp (milliseconds since the
// epoch) and picture.
async function startScreencast(page) {
  const session = await page.createCDPSession();
  const frames = [];
  session.on('Page.screencastFrame', (frame) => {
    frames.push({ at: frame.metadata.timestamp * 1000, picture: frame.data });
    session.send('Page.screencastFrameAck', { sessionId: frame.sessionId }).catch(() => {});
  });
  await session.send('Page.startScreencast', { format: 'png', everyNthFrame: 1 });
  return { frames, stop: () => session.send('Page.stopScreencast') };
}

// Each key's time to the first frame after it that shows something else than
// the last frame before it.
async function keysToChangedPixels(page) {
  const screencast = await startScreencast(page);
  await sleep(500);
  const sent = [];
  for (let key = 0; key < kKeys; ++key) {
    sent.push({ at: Date.now(), before: screencast.frames.length });
    await page.keyboard.press(key % 2 === 0 ? 'a' : 'Backspace');
    await sleep(kKeyGapMilliseconds);
  }
  await sleep(500);
  await screencast.stop();
  const { frames } = screencast;
  const times = [];
  for (const { at, before } of sent) {
    const shown = frames[before - 1]?.picture;
    const changed = frames.slice(before).find((frame) => frame.at >= at && frame.picture !== shown);
    if (changed) times.push(changed.at - at);
  }
  return times;
}

// Nanoseconds on a processor of every thread of the browser's processes,
// the renderers' apart, from /proc: clock ticks are too coarse for a page
// that waits.
function browserCpu(rootPid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // The process has gone.
    }
  }
  const cpu = { renderers: 0, all: 0 };
  const pending = [rootPid];
  while (pending.length) {
    const pid = pending.pop();
    pending.push(...(children.get(pid) ?? []));
    try {
      let nanoseconds = 0;
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        nanoseconds += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      }
      cpu.all += nanoseconds;
      if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) cpu.renderers += nanoseconds;
    } catch {
      // The process or its thread has gone.
    }
  }
  return cpu;
}

// Percentages of a core over the next stretch, once the cursor has come to rest.
async function idleAtRest(browser) {
  await sleep(kRestMilliseconds);
  const pid = browser.process().pid;
  const before = browserCpu(pid);
  await sleep(kIdleMilliseconds);
  const after = browserCpu(pid);
  const percent = (nanoseconds) => (nanoseconds / (kIdleMilliseconds * 1e6)) * 100;
  return { renderers: percent(after.renderers - before.renderers), all: percent(after.all - before.all) };
}

async function typingAndIdle(url) {
  const browser = await launch();
  const page = await openPage(browser, url);
  const idle = await idleAtRest(browser);
  const keys = await keysToChangedPixels(page);
  await browser.close();
  return { idle, keys };
}

async function measure(url, figures) {
  const visit = await firstVisitBytes(url);
  figures.bytes.push(visit.bytes);
  figures.worker = visit.worker;
  for (const { painted, put, wasm } of await firstPaintedFrames(url)) {
    figures.frames.push(painted);
    figures.puts.push(put);
    figures.wasms.push(wasm);
  }
  const { idle, keys } = await typingAndIdle(url);
  figures.keys.push(...keys);
  figures.idleRenderers.push(idle.renderers);
  figures.idleAll.push(idle.all);
}

const emptyFigures = () => ({ bytes: [], frames: [], puts: [], wasms: [], keys: [], idleRenderers: [], idleAll: [] });
const page = emptyFigures();
const minimal = emptyFigures();
for (let run = 1; run <= kRuns; ++run) {
  await measure(pageUrl, page);
  await measure(minimalUrl, minimal);
  console.log(`run ${run}: the last visit's first painted frame ${page.frames.at(-1).toFixed(1)} / ${minimal.frames.at(-1).toFixed(1)} ms,` +
    ` idle renderer ${page.idleRenderers.at(-1).toFixed(3)} / ${minimal.idleRenderers.at(-1).toFixed(3)} %` +
    ` (page / minimal page); a first visit ${page.bytes.at(-1)} / ${minimal.bytes.at(-1)} bytes,` +
    ` the page's service worker ${page.worker ? 'active' : 'NOT active'} by its end`);
}

const spread = (values, format) => {
  const ordered = sorted(values);
  return `${format(median(values))} (${format(ordered[0])}–${format(ordered.at(-1))})`;
};
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (value) => `${value.toFixed(1)} ms`;
const percent = (value) => `${value.toFixed(3)} %`;
const met = (yes) => (yes ? 'met' : 'not met');
const ratio = median(page.frames) / median(minimal.frames);
const idleGap = median(page.idleRenderers) - median(minimal.idleRenderers);
const row = (cells) => console.log(`| ${cells.join(' | ')} |`);

console.log(`\nMedian (min–max) of ${kRuns} runs, headless Chromium, served by scripts/serve_web.py` +
  ` (KB = 1024 bytes; load ${readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}):\n`);
row(['measure', 'page', 'minimal Emscripten page (same run)', 'ratio, goal']);
console.log('|---|---|---|---|');
row(['bytes a first visit transfers (brotli, headers and the service worker\'s fetches included)',
  kb(median(page.bytes)), kb(median(minimal.bytes)), `≤ 150 KB: ${met(median(page.bytes) <= 150 * 1024)}`]);
row([`navigation start to the first painted frame (${page.frames.length} first visits)`,
  spread(page.frames, ms), spread(minimal.frames, ms), `${ratio.toFixed(2)}×, ≤ 1.2×: ${met(ratio <= 1.2)}`]);
row(['of which: the WebAssembly\'s last byte came', spread(page.wasms, ms), spread(minimal.wasms, ms), '']);
row(['of which: the first putImageData', spread(page.puts, ms), spread(minimal.puts, ms), '']);
row([`key sent to the screencast frame that shows it (${page.keys.length} keys)`,
  spread(page.keys, ms), spread(minimal.keys, ms), `${(median(page.keys) / median(minimal.keys)).toFixed(2)}×`]);
row([`renderer processor time, ${kIdleMilliseconds / 1000} s at the first prompt, cursor at rest`,
  spread(page.idleRenderers, percent), spread(minimal.idleRenderers, percent),
  `${idleGap >= 0 ? '+' : ''}${idleGap.toFixed(3)} points, within +0.2: ${met(idleGap <= 0.2)}`]);
row(['the whole browser\'s, the same stretch', spread(page.idleAll, percent), spread(minimal.idleAll, percent), '']);
