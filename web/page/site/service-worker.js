// Keeps a copy of the page and the game's files so that an installed game starts offline. Each
// file comes from the network when it answers (so a new build is picked up) and from the copy
// when it does not. Requests to other origins (the backend) are left alone.
"use strict";
const CACHE = "shoal-v1";
const FILES = ["./", "index.html", "shoal.js", "shoal.wasm", "shoal.data", "shoal.worker.js",
               "manifest.webmanifest", "icon.svg"];

// The site's config.json (where its backend is) too, when the site has one: the first visit
// fetched it before this worker ran, and offline the page would lose its backend's address.
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES).then(() => fetch("config.json", {cache: "no-store"})
      .then((answer) => (answer.ok ? cache.put("config.json", answer) : undefined))
      .catch(() => undefined)))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      // A file never copied (the site's config.json) is answered as unavailable rather than
      // as a network error, which Firefox reports on the page as a fault of this worker.
      .catch(() => caches.match(request, {ignoreSearch: true}).then(
        (cached) => cached || new Response("", {status: 503, statusText: "Offline"}))));
});
