// Keeps the files of one version of the page for offline play, and serves
// them from the cache first. The large files are named by their content's
// hash: a new version takes over the unchanged ones from the old cache and
// downloads only what changed. A new version waits until the next start
// (the page asks it to take over before the game begins), never mid-game.
"use strict";

const PREFIX = "quillmere-";
const CACHE = PREFIX + "__QUILLMERE_VERSION__";
const FILES = [
  "./",
  // __QUILLMERE_FILES__
];
// Files named by their content never change under their name.
const HASHED = /\.[0-9a-f]{12}\.(js|wasm|data|json)$/;

async function oldCopy(url) {
  for (const key of await caches.keys()) {
    if (!key.startsWith(PREFIX) || key === CACHE) continue;
    const hit = await (await caches.open(key)).match(url);
    if (hit) return hit;
  }
  return null;
}

// What the page already fetched (it puts its downloads here) or an older
// version holds is not downloaded again.
async function precache() {
  const cache = await caches.open(CACHE);
  await Promise.all(FILES.map(async (file) => {
    const url = new URL(file, self.location).href;
    if (await cache.match(url)) return;
    const old = HASHED.test(url) ? await oldCopy(url) : null;
    await (old ? cache.put(url, old) : cache.add(new Request(url, { cache: "no-cache" })));
  }));
  // Language packs played with the old version come along too.
  for (const key of await caches.keys()) {
    if (!key.startsWith(PREFIX) || key === CACHE) continue;
    const old = await caches.open(key);
    for (const request of await old.keys()) {
      if (request.url.includes("/languages/") && !(await cache.match(request))) {
        await cache.put(request, await old.match(request));
      }
    }
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(precache());
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE)
                                      .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

// The version's own files come from the cache; a language pack is kept the
// first time it is fetched. Anything else (the content refresh, a test's
// settings) goes to the network as the game asks.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  const path = url.pathname.slice(scope.pathname.length);
  const page = request.mode === "navigate" || path === "" || path === "index.html";
  const own = page || FILES.includes("./" + path);
  const pack = path.startsWith("languages/") && HASHED.test(path);
  if (!own && !pack) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(page ? "./" : request, { ignoreSearch: true });
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && (pack || HASHED.test(path))) cache.put(request, response.clone()).catch(() => {});
    return response;
  })());
});
