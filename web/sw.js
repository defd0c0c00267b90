// The service worker: keeps one build of the site (the page, the manifest, the icons and every
// hashed file) in a cache named after the build's version, so the game starts and races offline
// after the first visit. A new build is fetched whole into a cache of its own while the old one
// keeps serving; once it takes over (the next start, or a tap on the page's update notice) the
// old cache is deleted, so a page never mixes the files of two builds. web/finish_site.py writes
// the version and the list.
'use strict';
const VERSION = /*SKIDLOT_VERSION*/null;
const FILES = /*SKIDLOT_FILES*/null;
const CACHE = 'skidlot-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page and the unhashed files are asked of the server again (the HTTP cache may hold an
    // older build's); the hashed ones may come from the HTTP cache, their names say their bytes.
    await Promise.all(FILES.map(async (file) => {
      const hashed = /\.[0-9a-f]{10}\.[a-z]+$/.test(file);
      const response = await fetch(file, { cache: hashed ? 'default' : 'no-cache' });
      if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
      // A page of another build (the server changed while this one was installing) is refused:
      // the next check installs that build instead.
      if (file === 'index.html' && !(await response.clone().text()).includes(VERSION))
        throw new Error('index.html belongs to another build');
      await cache.put(file, response);
    }));
    // The first build of a browser takes over at once; a later one waits for its turn.
    if (!self.registration.active) await self.skipWaiting();
  })().catch(async (err) => {
    await caches.delete(CACHE);
    throw err;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('skidlot-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page's update notice was tapped: this build takes over now (the page reloads itself).
self.addEventListener('message', (event) => {
  if (event.data === 'skidlot-activate') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  // Every navigation inside the site is the page (its ?demo and ?script= are read by the page).
  const path = url.pathname.slice(scope.pathname.length);
  const key = request.mode === 'navigate' && (path === '' || path === 'index.html') ? 'index.html' : path;
  if (!FILES.includes(key)) return;  // scripts of a test, licences: from the server
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    return hit || fetch(request);
  })());
});
