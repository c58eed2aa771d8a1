// The page's test harness: the site served from a folder on 127.0.0.1, a headless Chromium of
// its own for each test, its clock run in virtual time, and the canvas read back into cells.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../..");

export const siteDir = path.resolve(
  process.env.MIRVAL_WEB_SITE ?? path.join(source, "build/web/site"),
);

// The constants of the program's seam with the page, which the build writes into the site
// (seam.js): none while the site is not built, as RequireSite then says.
const seamFile = path.join(siteDir, "seam.js");
const seam = fs.existsSync(seamFile) ? await import(pathToFileURL(seamFile).href) : {};

// The game's clock: ticks of 65536/1193180 s.
export const tickMs = seam.msPerTick;

// The picture's size and cells, and its colours: the mode's palette on a black background.
export const picture = seam.picture;
export const palette = picture && [
  picture.pcPalette[0],
  ...picture.modeColours.map((colour) => picture.pcPalette[colour]),
];

// puppeteer-core comes from harness/web/node_modules, installed by `npm ci`.
let puppeteer;
async function Puppeteer() {
  if (puppeteer) return puppeteer;
  try {
    puppeteer = (await import("puppeteer-core")).default;
  } catch {
    throw new Error(`puppeteer-core is not installed: run npm ci in ${here}`);
  }
  return puppeteer;
}

export function RequireSite() {
  if (!fs.existsSync(path.join(siteDir, "index.html")) || !fs.existsSync(seamFile))
    throw new Error(
      `the page's site is not built in ${siteDir}: run ` +
        `cmake --preset web && cmake --build --preset web`,
    );
}

// The first of names that is an executable on PATH, or null.
function OnPath(names) {
  for (const name of names)
    for (const folder of (process.env.PATH ?? "").split(":")) {
      const file = path.join(folder || ".", name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  return null;
}

// Chromium from MIRVAL_CHROMIUM, else the first of Debian's and Google's names on PATH.
export function ChromiumPath() {
  if (process.env.MIRVAL_CHROMIUM) return process.env.MIRVAL_CHROMIUM;
  const found = OnPath(["chromium", "chromium-browser", "google-chrome-stable", "google-chrome"]);
  if (found) return found;
  throw new Error(
    "Chromium is not on PATH (Debian: apt-get install chromium); MIRVAL_CHROMIUM names another",
  );
}

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

// Serves folder on 127.0.0.1 on a free port, each file with "Cache-Control: no-cache", or
// with plain, as a plain static server does: only its Last-Modified time, answering
// If-Modified-Since, so that the browser may count an old file as fresh for a tenth of its
// age. cors lets pages of any origin read the files (a sandboxed frame's origin is none).
// held(suffix) keeps back the answers for files whose names end so until the returned
// release is called; offline(true) refuses every request as a network that has gone would;
// hanging(true) takes every request and answers none, as a network without throughput does;
// requests lists the paths asked for.
export async function ServeSite(
  folder = siteDir,
  pages = {},
  { plain = false, cors = false } = {},
) {
  const holds = [];
  const requests = [];
  const hung = [];
  let refusing = false;
  let hanging = false;
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    requests.push(name);
    if (refusing) {
      request.socket.destroy();
      return;
    }
    if (hanging) {
      hung.push(response);
      return;
    }
    const answer = () => {
      const headers = cors ? { "Access-Control-Allow-Origin": "*" } : {};
      if (pages[name] !== undefined) {
        response.writeHead(200, {
          ...headers,
          "Content-Type": "text/html; charset=utf-8",
          "Cache-Control": "no-store",
        });
        response.end(pages[name]);
        return;
      }
      const file = path.join(folder, path.normalize(name === "/" ? "/index.html" : name));
      if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404, { ...headers, "Content-Type": "text/plain" });
        response.end("not found");
        return;
      }
      headers["Content-Type"] = contentTypes[path.extname(file)] ?? "application/octet-stream";
      if (plain) {
        const modified = fs.statSync(file).mtime;
        modified.setMilliseconds(0);
        headers["Last-Modified"] = modified.toUTCString();
        const since = Date.parse(request.headers["if-modified-since"] ?? "");
        if (since >= modified.getTime()) {
          response.writeHead(304, headers);
          response.end();
          return;
        }
      } else headers["Cache-Control"] = "no-cache";
      response.writeHead(200, headers);
      fs.createReadStream(file).pipe(response);
    };
    const hold = holds.find((h) => name.endsWith(h.suffix) && !h.released);
    if (hold) hold.waiting.push(answer);
    else answer();
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    requests,
    Held(suffix) {
      const hold = { suffix, released: false, waiting: [] };
      holds.push(hold);
      return () => {
        hold.released = true;
        for (const answer of hold.waiting.splice(0)) answer();
      };
    },
    Offline(refuse) {
      refusing = refuse;
      if (refuse) server.closeAllConnections();
    },
    Hanging(hang) {
      hanging = hang;
      if (!hang) for (const response of hung.splice(0)) response.destroy();
    },
    close: () =>
      new Promise((resolve) => {
        for (const response of hung.splice(0)) response.destroy();
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}

// The player's start: once the page's start card can start the game, a key, Enter, as a
// player would press it. Run in each page before its own script.
export function PressStart() {
  new MutationObserver((_changes, observer) => {
    if (document.body?.dataset.state !== "ready") return;
    observer.disconnect();
    for (const type of ["keydown", "keyup"])
      window.dispatchEvent(
        new KeyboardEvent(type, { key: "Enter", code: "Enter", bubbles: true, cancelable: true }),
      );
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-state"] });
}

// The page's script, page.js, and the modules it imports.
export const pageScripts = [
  "page.js",
  "screen.js",
  "clock.js",
  "keys.js",
  "touch.js",
  "program.js",
  "seam.js",
];

// The files a page needs to play, which the page's service worker keeps.
export const keptFiles = [
  "./",
  ...pageScripts,
  "page.css",
  "mirvaldoskenth.js",
  "mirvaldoskenth.wasm",
];

// What keeps the page from playing offline yet: '' once its worker is active and every file
// is kept. The worker installs on the page's own clock: its time is not the page's.
export function NotKept(page) {
  return page.evaluate(async (files) => {
    if (!("serviceWorker" in navigator)) return "the browser gives the page no service workers";
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration) return "no service worker is registered";
    if (!registration.active)
      return (
        `the service worker is not active (installing: ` +
        `${!!registration.installing}, waiting: ${!!registration.waiting})`
      );
    const missing = [];
    for (const file of files)
      if (!(await caches.match(new URL(file, location.href).href, { ignoreSearch: true })))
        missing.push(file);
    return missing.length ? `not kept: ${missing.join(", ")}` : "";
  }, keptFiles);
}

// Waits until the page's worker keeps every file, on the worker's own clock.
export async function UntilKept(page) {
  let why = "";
  await Until(
    page,
    realTime,
    async () => (why = await NotKept(page)) === "",
    60000,
    () => why,
    50,
  );
}

// A headless Chromium with a profile of its own, removed when it closes. The sandbox needs
// an unprivileged user: as root it is turned off. Its pages press the start card's key once
// it is ready, unless pressStart is false. The benchmark also runs it with its GPU (gpu) and
// in a window on $DISPLAY (headful).
export async function LaunchChromium(
  extraArguments = [],
  { pressStart = true, gpu = false, headful = false } = {},
) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mirval-chromium-"));
  const args = [
    ...(headful ? [] : ["--headless"]),
    ...(gpu ? [] : ["--disable-gpu"]),
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
    ...extraArguments,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await (await Puppeteer()).launch({
    executablePath: ChromiumPath(),
    headless: !headful,
    args,
    timeout: 60000,
    protocolTimeout: 60000,
  });
  if (pressStart) {
    const started = new WeakSet();
    const starting = async (page) => {
      if (!started.has(page)) await page.evaluateOnNewDocument(PressStart);
      started.add(page);
      return page;
    };
    const newPage = browser.newPage.bind(browser);
    const pages = browser.pages.bind(browser);
    browser.newPage = async (...rest) => starting(await newPage(...rest));
    browser.pages = async (...rest) => Promise.all((await pages(...rest)).map(starting));
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Firefox from MIRVAL_FIREFOX, else Debian's Firefox ESR or Mozilla's Firefox on PATH.
export function FirefoxPath() {
  if (process.env.MIRVAL_FIREFOX) return process.env.MIRVAL_FIREFOX;
  const found = OnPath(["firefox-esr", "firefox"]);
  if (found) return found;
  throw new Error(
    "Firefox is not on PATH (Debian: apt-get install firefox-esr); MIRVAL_FIREFOX names another",
  );
}

// A headless Firefox with a profile of its own, removed when it closes, driven over WebDriver
// BiDi.
export async function LaunchFirefox(prefs = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mirval-firefox-"));
  const browser = await (await Puppeteer()).launch({
    browser: "firefox",
    executablePath: FirefoxPath(),
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: prefs,
    timeout: 60000,
    protocolTimeout: 60000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The page's clock in virtual time, paused from now on: it moves only by Advance, timers and
// all, as fast as the page can run them. The time of day goes on from the page's start.
export async function VirtualClock(page, startMs = Date.UTC(2026, 0, 5, 0, 0, 2)) {
  const session = await page.createCDPSession();
  await session.send("Emulation.setVirtualTimePolicy", {
    policy: "pause",
    initialVirtualTime: startMs / 1000,
  });
  return {
    session,
    // Lets ms of the page's time pass, whether or not the page is fetching: with its service
    // worker answering, Chromium's wait for the page's fetches was seen never to end.
    Advance(ms) {
      return new Promise((resolve) => {
        session.once("Emulation.virtualTimeBudgetExpired", resolve);
        session.send("Emulation.setVirtualTimePolicy", { policy: "advance", budget: ms });
      });
    },
  };
}

// The page's clock driven from the test, for a browser without virtual time (Firefox). Run
// in the page before its scripts, it stands in for the page's time (performance.now,
// Date.now, new Date()) and its timers: time moves only by window.testClock.Advance(ms),
// which runs the timers falling due on the way in their order, each at its own time, and
// lets the page finish what each one started before the next. How fast the machine runs
// the page changes nothing the page sees.
export function TestClock(startMs) {
  const realTimeout = window.setTimeout.bind(window);
  const RealDate = window.Date;
  let now = 0;
  let next = 1;
  const timers = new Map();
  performance.now = () => now;
  window.Date = class extends RealDate {
    constructor(...given) {
      if (given.length === 0) super(startMs + now);
      else super(...given);
    }
    // biome-ignore lint/style/useNamingConvention: the name Date's callers know
    static now() {
      return startMs + now;
    }
  };
  window.setTimeout = (callback, ms = 0, ...given) => {
    const id = next++;
    timers.set(id, { id, at: now + Math.max(0, Number(ms) || 0), callback, given });
    return id;
  };
  window.clearTimeout = (id) => timers.delete(id);
  // A task of the page's own: what a timer's callback started (promises, events) is done.
  const settle = () => new Promise((resolve) => realTimeout(resolve, 0));
  window.testClock = {
    async Advance(ms) {
      const end = now + ms;
      for (;;) {
        await settle();
        let due = null;
        for (const timer of timers.values())
          if (timer.at <= end && (!due || timer.at < due.at)) due = timer;
        if (!due) break;
        timers.delete(due.id);
        now = Math.max(now, due.at);
        if (typeof due.callback === "function") due.callback(...due.given);
      }
      now = end;
      await settle();
    },
  };
}

// A page's clock run by TestClock, as Until takes it.
export function TestClockOf(page) {
  return { Advance: (ms) => page.evaluate((ms) => window.testClock.Advance(ms), ms) };
}

// The PC's glyphs and the in-process game's screen at a replay prompt (expected_screen).
export function ExpectedScreen(...round) {
  const helper =
    process.env.MIRVAL_EXPECTED_SCREEN ??
    path.join(source, "build/default/harness/web/expected_screen");
  return JSON.parse(execFileSync(helper, round, { encoding: "utf8" }));
}

// The canvas read back: each cell's 8x8 pixels, lit where not the background, matched
// against the glyphs; the lowest code with that glyph, 0 for a blank or an unknown picture.
// foreign counts pixels in none of the palette's colours.
export async function ReadScreen(page, font) {
  const given = { font, picture, colours: palette };
  return page.evaluate(({ font, picture, colours }) => {
    const { width, height, cellSize: cell } = picture;
    const canvas = document.getElementById("screen");
    const pixels = canvas.getContext("2d").getImageData(0, 0, width, height).data;
    const rgb = (colour) => [colour >> 16, (colour >> 8) & 0xff, colour & 0xff].join(",");
    const palette = new Set(colours.map(rgb));
    const codes = new Map();
    font.forEach((glyph, code) => {
      const key = glyph.join(",");
      if (!codes.has(key)) codes.set(key, code);
    });
    const background = pixels.slice(0, 3).join(",");
    let foreign = 0;
    for (let i = 0; i < pixels.length; i += 4)
      if (!palette.has(`${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`)) ++foreign;
    const cells = [];
    for (let row = 0; row < height / cell; ++row) {
      const line = [];
      for (let column = 0; column < width / cell; ++column) {
        const glyph = [];
        for (let y = 0; y < cell; ++y) {
          let bits = 0;
          for (let x = 0; x < cell; ++x) {
            const at = ((row * cell + y) * width + column * cell + x) * 4;
            if (`${pixels[at]},${pixels[at + 1]},${pixels[at + 2]}` !== background)
              bits |= 0x80 >> x;
          }
          glyph.push(bits);
        }
        line.push(codes.get(glyph.join(",")) ?? 0);
      }
      cells.push(line);
    }
    return { cells, foreign };
  }, given);
}

// A row of cells as text, for messages: printable ASCII as itself, other codes as {n}.
export function RowText(row) {
  return row
    .map((code) =>
      code >= 32 && code < 127 ? String.fromCharCode(code) : code === 0 ? " " : `{${code}}`,
    )
    .join("");
}

export function ScreenText(cells) {
  return cells.map((row, index) => `${String(index + 1).padStart(2)}|${RowText(row)}|`).join("\n");
}

export function State(page) {
  return page.evaluate(() => document.body.dataset.state);
}

// The page's state and the rows of the picture, for messages.
export async function Shown(page, font) {
  return `state "${await State(page)}":\n${ScreenText((await ReadScreen(page, font)).cells)}`;
}

// Runs the page's clock a step at a time until test(page) holds, at most limitMs of it (the
// steps' sum, or on a clock that tells its time, Now's).
export async function Until(page, clock, test, limitMs, what, stepMs = 20) {
  const start = clock.Now?.();
  for (let passed = 0; ; passed = clock.Now ? clock.Now() - start : passed + stepMs) {
    const result = await test(page);
    if (result) return result;
    if (passed >= limitMs)
      throw new Error(
        `not within ${limitMs} ms of the page's time: ` +
          `${typeof what === "function" ? await what() : what}`,
      );
    await clock.Advance(stepMs);
  }
}

export function UntilState(page, clock, state, limitMs = 10000) {
  return Until(
    page,
    clock,
    async () => (await State(page)) === state,
    limitMs,
    async () => `state "${state}" (it is "${await State(page)}")`,
  );
}

// A page of the game in browser, its clock in virtual time from before the program starts:
// the program's WebAssembly is held back until the clock is set and beforeStart(page) has run.
export async function OpenGame(
  browser,
  server,
  { viewport = { width: 1366, height: 768 }, timezone, beforeStart } = {},
) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (timezone) await page.emulateTimezone(timezone);
  const release = server.Held(".wasm");
  await page.goto(server.url, { waitUntil: "domcontentloaded" });
  const clock = await VirtualClock(page);
  if (beforeStart) await beforeStart(page, clock);
  release();
  return { page, clock };
}

export function Differences(seen, expected) {
  const rows = [];
  for (let row = 0; row < 25; ++row)
    if (seen[row].join() !== expected[row].join())
      rows.push(
        `row ${row + 1}: seen     |${RowText(seen[row])}|\n ` +
          `       expected |${RowText(expected[row])}|`,
      );
  return rows.join("\n");
}

// Runs the page until the canvas shows expected (an in-process game's screen) in only the
// palette's colours; fails with the rows that differ when it does not within limitMs.
export async function UntilScreen(page, clock, expected, limitMs = 30000) {
  let last;
  await Until(
    page,
    clock,
    async () => {
      last = await ReadScreen(page, expected.font);
      return last.foreign === 0 && Differences(last.cells, expected.cells) === "";
    },
    limitMs,
    async () =>
      `the in-process game's screen (state "${await State(page)}", ${last.foreign} ` +
      `pixels off the palette):\n${Differences(last.cells, expected.cells)}`,
    50,
  );
}

// The first row (from 1) showing text, 0 when none does.
export function RowOf(cells, text) {
  return cells.findIndex((row) => RowText(row).includes(text)) + 1;
}

// Pointer input made in the page itself, at the middle of the element as the page's layout
// places it: Chromium hands the page mouse and touch input only along with a new frame of the
// page, which paused virtual time never makes. The element the browser finds at that point
// takes the events, so an element covering the one meant takes them instead.
async function PointerAt(page, selector, types, pointerType) {
  const hit = await page.$eval(
    selector,
    (element, types, pointerType) => {
      const rect = element.getBoundingClientRect();
      const x = rect.x + rect.width / 2;
      const y = rect.y + rect.height / 2;
      // A finger lifted goes to the element that captured its pointer at the touch, even where
      // that element no longer shows (the "y" the game has just taken).
      const lifting = types.length === 1 && types[0] === "pointerup";
      const target = lifting ? element : document.elementFromPoint(x, y);
      if (!target || !element.contains(target))
        return target ? target.outerHTML.slice(0, 80) : "nothing";
      // Pointer 1 is the browser's primary pointer, the one it always knows, so that the page
      // may capture it.
      const common = {
        bubbles: true,
        cancelable: true,
        composed: true,
        clientX: x,
        clientY: y,
        view: window,
      };
      for (const type of types) {
        const down = type.endsWith("down");
        const init = { ...common, button: 0, buttons: down ? 1 : 0 };
        if (type.startsWith("pointer"))
          target.dispatchEvent(
            new PointerEvent(type, { ...init, pointerId: 1, pointerType, isPrimary: true }),
          );
        else target.dispatchEvent(new MouseEvent(type, init));
      }
      return "";
    },
    types,
    pointerType,
  );
  if (hit) throw new Error(`${selector} is covered at its middle by ${hit}`);
}

// A click of the mouse in the middle of the element.
export function Click(page, selector) {
  return PointerAt(
    page,
    selector,
    ["pointerdown", "mousedown", "pointerup", "mouseup", "click"],
    "mouse",
  );
}

// A finger put on the middle of the element (down) or lifted from it.
export function Touch(page, selector, down) {
  return PointerAt(page, selector, down ? ["pointerdown"] : ["pointerup"], "touch");
}

// The page's own clock, for what virtual time cannot carry (a reload, a screenshot): Until
// waits on it. Waits on it are only for events that come sooner or later, each with a limit
// far beyond what a loaded machine needs, never for how much happens in a time.
export const realTime = {
  Advance: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
  Now: () => performance.now(),
};

// A screenshot of the page, which needs a new frame of it: taken on the page's own clock, as
// paused virtual time makes no frames. In device pixels, read back in another page of the
// same browser: { width, height, At(x, y) } with colours as 0xrrggbb.
export async function Screenshot(page) {
  const png = await page.screenshot({ encoding: "base64", captureBeyondViewport: false });
  const reader = await page.browser().newPage();
  const { width, height, rgb } = await reader.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const rgb = [];
    for (let i = 0; i < data.length; i += 4)
      rgb.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return { width: image.width, height: image.height, rgb };
  }, png);
  await reader.close();
  return { width, height, At: (x, y) => rgb[y * width + x] };
}
