// Keeps the site's files so that a page once opened plays again without a network. The
// network comes first while there is one, so a new build is seen at once; what it gives is
// kept, and the kept files answer when it fails.
const keep = "mirvaldoskenth-@PROJECT_VERSION@";
const files = [
  "./",
  "index.html",
  "page.css",
  "page.js",
  "mirvaldoskenth.js",
  "mirvaldoskenth.wasm",
  "manifest.webmanifest",
  "mirvaldoskenth.svg",
];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(keep).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== keep).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(keep).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())),
  );
});
