// Keeps the site's files so that a page once opened plays again without a network. The
// network comes first while it answers, asked past the browser's own cache, so a new build is
// seen on the next load; what it gives is kept, and the kept files answer when it fails or
// keeps the page waiting.
const keep = "mirvaldoskenth-@PROJECT_VERSION@";
const files = [
  "./",
  "index.html",
  "page.css",
  "page.js",
  "screen.js",
  "clock.js",
  "keys.js",
  "touch.js",
  "program.js",
  "seam.js",
  "mirvaldoskenth.js",
  "mirvaldoskenth.wasm",
  "manifest.webmanifest",
  "mirvaldoskenth.svg",
  "icon-192.png",
  "icon-512.png",
  "icon-maskable-512.png",
  "apple-touch-icon.png",
];

// How long a network that has not answered may keep the page waiting for a kept file.
const patience = 3000;
// After a network that did not answer, the kept files answer at once for a while (a captive
// portal, Wi-Fi without throughput), each file still asked for to keep it fresh.
const slowFor = 30000;
let slowUntil = 0;

// A static server that sends no cache headers lets the browser's cache count a file as fresh
// for a tenth of its age: the network is asked to confirm every file instead.
function Fresh(request) {
  if (request.mode === "navigate")
    return new Request(request.url, { cache: "no-cache", credentials: "same-origin" });
  return new Request(request, { cache: "no-cache" });
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(keep)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name !== keep).map((name) => caches.delete(name))),
      )
      .then(() => self.clients.claim()),
  );
});

function Answer(event) {
  const request = event.request;
  const kept = () => caches.match(request, { ignoreSearch: true });
  const network = fetch(Fresh(request)).then((response) => {
    slowUntil = 0;
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(keep).then((cache) => cache.put(request, copy)));
    }
    return response;
  });
  event.waitUntil(network.catch(() => {}));
  return new Promise((resolve) => {
    let answered = false;
    const give = (response) => {
      if (answered || !response) return;
      answered = true;
      resolve(response);
    };
    const wait = Date.now() < slowUntil ? 0 : patience;
    const timer = setTimeout(() => {
      slowUntil = Date.now() + slowFor;
      kept().then(give);
    }, wait);
    network.then(
      (response) => {
        clearTimeout(timer);
        give(response);
      },
      () => {
        clearTimeout(timer);
        kept().then((response) => give(response || Response.error()));
      },
    );
  });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(Answer(event));
});
