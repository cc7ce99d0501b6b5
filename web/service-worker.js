// The page's service worker: keeps every file of the page in a cache of its own, and serves the
// page from there, so that after one visit it opens and plays with no network. Each release has
// its own cache, named after a hash of its files (filled in at build time by
// service_worker.cmake): a new release's worker fills its cache from the server, takes over,
// and removes the caches of the releases before it in the same folder.
"use strict";

const files = [@DANKESHI_SITE_FILES@];
const release = "@DANKESHI_SITE_HASH@";
// Several copies of the page may live in different folders of one site: each keeps its own.
const prefix = "dankeshi " + self.registration.scope + " ";
const cache_name = prefix + release;

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cache_name);
      // From the server, not from the browser's cache, which may hold the last release's files.
      await cache.addAll(files.map((file) => new Request(file, { cache: "reload" })));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(prefix) && name !== cache_name) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  // The page itself, under its folder's address (where an installed app starts) or its own,
  // whatever the query.
  const folder = new URL(self.registration.scope).pathname;
  const page = request.mode === "navigate" && url.pathname === folder ? "index.html" : null;
  event.respondWith(
    (async () => {
      const cache = await caches.open(cache_name);
      const kept = await cache.match(page ?? request, { ignoreSearch: true });
      return kept ?? fetch(request);
    })(),
  );
});
