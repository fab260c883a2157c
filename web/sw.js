// The page's service worker: the site's files, kept whole under a cache named
// by the build, served from there first, so that the page starts and runs a
// reading with no network.
//
// A new build (new bytes in the two lines below, as web/service_worker.cmake
// writes them) installs beside the old one and waits: pages already open go
// on with the files they started with, and the old files are deleted only
// when the new build takes over, when no page runs on them any longer or when
// a page asks it to (the message 'take-over', sent where a reading has ended).

const build = 'numerology-unbuilt';
const siteFiles = [];

const isBuildCache = (name) => name.startsWith('numerology-');

self.addEventListener('install', (event) => {
  // Each file as the server has it now, never a copy of the build before
  // from the browser's own cache (which may still be asked whether its copy
  // is current, at the cost of a short answer instead of the whole file);
  // one file missing and the install fails.
  event.waitUntil(caches.open(build).then((cache) =>
    cache.addAll(siteFiles.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => isBuildCache(name) && name !== build).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(build)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached ?? fetch(request)));
});
