// What the page says when its program cannot start: one line on the page
// instead of a black canvas and a reason in the developer console only.

// Opened from disk, the browser refuses to fetch the program's files.
const fromDiskText = 'Калькулятор не запускается с диска: откройте страницу через веб-сервер — '
  + 'bash scripts/serve_web.sh или любой другой сервер для папки build/web/site.';
const failedText = 'Калькулятор не запустился: не удалось загрузить или запустить его файлы. '
  + 'Обновите страницу; если не поможет, откройте её позже.';

// The line for a failure, whatever its reason (Emscripten's abort text, an
// Error, a rejected fetch); protocol is the page's, "file:" from disk.
export function startFailureText(reason, protocol = globalThis.location?.protocol) {
  if (protocol === 'file:') return fromDiskText;
  const detail = reason instanceof Error ? reason.message : String(reason ?? '');
  return detail === '' ? failedText : `${failedText} (${detail})`;
}

// Watches a window for what ends the start: an unhandled rejection or an
// uncaught error, and gives onAbort for Emscripten's option of that name.
// show(text) is called once, for the first failure. close() stops watching,
// once the program runs.
export function watchStartFailures(target, show, protocol = globalThis.location?.protocol) {
  const listening = new AbortController();
  let shown = false;
  const fail = (reason) => {
    if (shown) return;
    shown = true;
    show(startFailureText(reason, protocol));
  };
  target.addEventListener('unhandledrejection', (event) => fail(event.reason), { signal: listening.signal });
  target.addEventListener('error', (event) => fail(event.error ?? event.message), { signal: listening.signal });
  return {
    onAbort: fail,
    close: () => listening.abort(),
  };
}
