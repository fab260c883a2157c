// The line the page shows when its program cannot start.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { startFailureText, watchStartFailures } from '../../web/start_failure.js';

test('from disk, the line says to serve the page, whatever the reason', () => {
  const text = startFailureText(new TypeError('Failed to fetch'), 'file:');
  assert.match(text, /bash scripts\/serve_web\.sh/);
  assert.match(text, /веб-сервер/);
  assert.doesNotMatch(text, /Failed to fetch/);
});

test('served, the line says the program did not start, with the reason given', () => {
  const served = startFailureText('both async and sync fetching of the wasm failed', 'https:');
  assert.match(served, /не запустился/);
  assert.match(served, /\(both async and sync fetching of the wasm failed\)$/);
  assert.match(startFailureText(new Error('numerology.wasm: 404'), 'http:'), /\(numerology\.wasm: 404\)$/);
  assert.doesNotMatch(startFailureText(undefined, 'http:'), /\(/);
});

// A rejection, an error or Emscripten's abort, each as the window reports it.
function failures(target, watcher) {
  return [
    () => target.dispatchEvent(Object.assign(new Event('unhandledrejection'), { reason: new Error('rejected') })),
    () => target.dispatchEvent(Object.assign(new Event('error'), { error: new Error('thrown'), message: 'thrown' })),
    () => watcher.onAbort('aborted'),
  ];
}

test('the first failure is shown, once, by whichever way it comes', () => {
  for (let first = 0; first < 3; ++first) {
    const target = new EventTarget();
    const shown = [];
    const watcher = watchStartFailures(target, (text) => shown.push(text), 'http:');
    const all = failures(target, watcher);
    all[first]();
    for (const failure of all) failure();
    assert.equal(shown.length, 1);
    assert.match(shown[0], [/\(rejected\)/, /\(thrown\)/, /\(aborted\)/][first]);
  }
});

test('once closed, the watcher shows nothing', () => {
  const target = new EventTarget();
  const shown = [];
  const watcher = watchStartFailures(target, (text) => shown.push(text), 'http:');
  watcher.close();
  target.dispatchEvent(Object.assign(new Event('unhandledrejection'), { reason: new Error('late') }));
  assert.deepEqual(shown, []);
});
