// The page's service worker (sw.js beside this module), registered where the
// browser has them: not on file://, nor where the page is not a secure context.

// registerServiceWorker() resolves to null where there are no service
// workers, or to { registration, updateWaiting(), takeOver() }.
export async function registerServiceWorker(container = globalThis.navigator?.serviceWorker) {
  if (!container) return null;
  const registration = await container.register(new URL('sw.js', import.meta.url));
  return {
    registration,
    // Whether a new build is installed and waits while this page runs on the
    // build before.
    updateWaiting() {
      return registration.waiting !== null && container.controller !== null;
    },
    // Lets a waiting new build take over and reloads the page on its files;
    // for where a reading has ended, never in the middle of one. False when
    // no build waits.
    takeOver() {
      const waiting = registration.waiting;
      if (waiting === null) return false;
      container.addEventListener('controllerchange', () => globalThis.location.reload(), { once: true });
      waiting.postMessage('take-over');
      return true;
    },
  };
}
