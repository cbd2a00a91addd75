// Keeps the site's own files so the page opens offline. It asks the network
// first, so a new version of the site is used as soon as it is there, and
// answers from the cache when the network does not answer. Only the files
// named here are ever kept: the user's files never pass through a fetch.

const CACHE = 'kuvro-web-1';
const FILES = [
  './',
  'index.html',
  'style.css',
  'app.js',
  'decoder.js',
  'i18n.js',
  'list.js',
  'names.js',
  'notice.js',
  'opening.js',
  'picture.js',
  'saving.js',
  'scanner.js',
  'status.js',
  'core.js',
  'worker.js',
  'kuvro-core.js',
  'kuvro-core.wasm',
  'vendor/fflate/fflate.js',
  'icon-32.png',
  'THIRD-PARTY.txt',
];

const kept = new Set(FILES.map((f) => new URL(f, self.registration.scope).href));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // One by one, so a file missing from a partial copy of the site does
    // not keep the rest out.
    await Promise.all(FILES.map((f) => cache.add(f).catch(() => {})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name !== CACHE && name.startsWith('kuvro-web-'))
        await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (request.method !== 'GET' || !kept.has(url.href))
    return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok)
        await cache.put(url.href, response.clone());
      return response;
    } catch (e) {
      const cached = await cache.match(url.href);
      if (cached)
        return cached;
      throw e;
    }
  })());
});
