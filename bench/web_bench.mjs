// The benchmark's browser figures: the site's code gzipped, the page's load to its first frame
// beyond the game's start-up tick wait, the pixels each frame puts on the canvas against the
// least its changed cells need, the page's timers and animation frames from its own trace,
// and the CPU of Chromium's renderer and GPU processes while the game plays, at the start
// pace and at a tick a frame, in three launches of Chromium. Each CPU figure is held against
// a floor measured like for like in the same browser, its windows taken in turn with the
// game's: a canvas of the game's size with the context options the page asked for, in the
// page's own CSS box, changing one pixel at the rate the game was measured at. Prints the
// rows as tab-separated lines: figure, measured, target, ratio, result. Run by mirval_bench;
// MIRVAL_WEB_SITE names the site (build/web/site).
import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import * as web from "../harness/web/harness.mjs";
import { Pilot } from "../harness/web/pilot.mjs";

const viewport = { width: 1280, height: 1024 }; // the window's benchmark desktop: a 1280x960 box
const loads = 5;
const windows = 4; // of each page, in turn
const windowMs = 10000;
const settleMs = 1000; // after a page comes to the front, before its window
const tickPaceFrame = 200; // past frame 196 every frame is one tick
const traceMs = 5000;
const cpuTarget = 1.5; // times the floor
const pixelTarget = 1.5; // times the least
const codeTargetKb = 100;
const firstFrameTargetMs = 100;
const launches = [
  { name: "headless, default flags", options: { gpu: true } },
  { name: "headless, --disable-gpu", options: {} },
  { name: "headful under Xvfb", options: { gpu: true, headful: true }, xvfb: true },
];

const rows = [];
function Row(figure, measured, target, ratio = "", result = "-") {
  rows.push([figure, measured, target, ratio, result].join("\t"));
}

// The code a visitor downloads, each file gzipped at the best level.
function SiteCode() {
  const code = [
    "index.html",
    "page.css",
    ...web.pageScripts,
    "mirvaldoskenth.js",
    "mirvaldoskenth.wasm",
    "service-worker.js",
    "manifest.webmanifest",
  ];
  let total = 0;
  const parts = [];
  for (const name of code) {
    const file = path.join(web.siteDir, name);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    if (name.startsWith("mirvaldoskenth."))
      parts.push(
        `${name} ${(bytes.length / 1024).toFixed(1)} -> ${(gzipped / 1024).toFixed(1)} KB`,
      );
  }
  const kb = total / 1024;
  Row(
    "site code gzipped (html, css, js, wasm, worker, manifest)",
    `${kb.toFixed(1)} KB`,
    `<= ${codeTargetKb} KB`,
    "",
    kb <= codeTargetKb ? "PASS" : "FAIL",
  );
  Row("of it the program", parts.join("; "), "raw -> gzipped");
}

// The CPU time so far, in ns, of each of the browser's renderer processes and of its GPU
// process: all their threads', from schedstat.
async function ProcessCpu(session) {
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  const cpu = { renderers: new Map(), gpu: 0 };
  for (const { type, id } of processInfo) {
    if (type !== "renderer" && type !== "GPU") continue;
    let ns = 0;
    try {
      for (const task of fs.readdirSync(`/proc/${id}/task`))
        ns += Number(fs.readFileSync(`/proc/${id}/task/${task}/schedstat`, "utf8").split(" ")[0]);
    } catch {}
    if (type === "GPU") cpu.gpu += ns;
    else cpu.renderers.set(id, ns);
  }
  return { ...cpu, at: process.hrtime.bigint() };
}

// The shares of one core between two readings: the page's renderer is the one that worked.
function Shares(from, to) {
  const wall = Number(to.at - from.at);
  let renderer = 0;
  for (const [id, ns] of to.renderers)
    renderer = Math.max(renderer, ns - (from.renderers.get(id) ?? 0));
  return { renderer: renderer / wall, gpu: (to.gpu - from.gpu) / wall };
}

// One load of the game in a fresh profile: from the navigation's start to the first picture,
// and the part of it the program spent waiting for its first tick (its start to the tick
// boundary after it, from the page's own clock).
async function Load() {
  const browser = await web.LaunchChromium();
  try {
    const [page] = await browser.pages();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(() => {
      new MutationObserver(() => {
        if (document.body?.dataset.state === "playing")
          window.startedAt ??= [performance.now(), Date.now()];
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-state"] });
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
        window.firstDraw ??= performance.now();
        return put.apply(this, rest);
      };
    });
    await page.goto(server.url, { waitUntil: "domcontentloaded" });
    await page.waitForFunction(() => window.firstDraw !== undefined, {
      polling: 50,
      timeout: 10000,
    });
    return await page.evaluate((tickMs) => {
      const [started, wall] = window.startedAt;
      const local = wall - new Date(wall).getTimezoneOffset() * 60000;
      const intoTick = (local % 86400000) % tickMs;
      return { firstFrame: window.firstDraw, tickWait: tickMs - intoTick, started };
    }, web.tickMs);
  } finally {
    await browser.close();
  }
}

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length % 2
    ? sorted[(sorted.length - 1) / 2]
    : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
}

// Run in the game's page: the context options the page asks for; the frames, each the puts
// and copies the program makes before it sleeps; and while counting, each frame's pixels put
// against the least it needs: its cells that differ from the last picture moved up by none,
// one or two rows, whichever leaves fewest. While answering it types "y" at each replay
// prompt, so that rounds of the start pace follow one another. Run in the page, it is given
// the PC's glyphs and the picture's size (the site's seam.picture).
function Instrument(font, picture) {
  const { width, height, cellSize: cell } = picture;
  const [rows, columns] = [height / cell, width / cell];
  const bench = (window.bench = {
    frames: 0,
    counting: false,
    answering: false,
    answers: 0,
    put: 0,
    least: 0,
    counted: 0,
    options: null,
  });
  const glyph = (text) => font[text.charCodeAt(0)].join();
  const [promptP, promptL] = [glyph("P"), glyph("l")];
  const lit = (data, row, column) => {
    const bits = [];
    for (let y = 0; y < cell; ++y) {
      let line = 0;
      for (let x = 0; x < cell; ++x)
        if (data[(((row - 1) * cell + y) * width + (column - 1) * cell + x) * 4] !== 0)
          line |= 0x80 >> x;
      bits.push(line);
    }
    return bits.join();
  };
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, options) {
    if (this.id === "screen") bench.options ??= options ?? {};
    return getContext.call(this, type, options);
  };
  const cellDiffers = (now, before, row, column, rise) => {
    const from = row < rows - 1 - rise ? row + rise : row; // the copy leaves the rows below it
    for (let y = 0; y < cell; ++y)
      for (let x = 0; x < cell; ++x) {
        const at = ((row * cell + y) * width + column * cell + x) * 4;
        const was = ((from * cell + y) * width + column * cell + x) * 4;
        if (
          now[at] !== before[was] ||
          now[at + 1] !== before[was + 1] ||
          now[at + 2] !== before[was + 2]
        )
          return true;
      }
    return false;
  };
  const Least = (now, before) => {
    let least = Infinity;
    for (const rise of [0, 1, 2]) {
      let cells = 0;
      for (let row = 0; row < rows; ++row)
        for (let column = 0; column < columns; ++column)
          if (cellDiffers(now, before, row, column, row < rows - 1 ? rise : 0)) ++cells;
      least = Math.min(least, cells * cell * cell);
    }
    return least;
  };
  let burst = null;
  let image = null;
  // the last picture, while counting: black at first
  let before = new Uint8ClampedArray(width * height * 4);
  function End() {
    const put = burst.put;
    burst = null;
    ++bench.frames;
    if (!image) return;
    const data = image.data;
    if (bench.counting) {
      if (before) {
        bench.put += put;
        bench.least += Least(data, before);
        ++bench.counted;
      }
      before = new Uint8ClampedArray(data);
    } else {
      before = null;
    }
    const prompt = [22, 23, 24].some(
      (row) => lit(data, row, 1) === promptP && lit(data, row, 2) === promptL,
    );
    if (bench.answering && prompt) {
      ++bench.answers;
      if (bench.answering === "once") {
        bench.answering = false;
        window.pilot.steering = true;
      }
      window.dispatchEvent(new KeyboardEvent("keydown", { key: "y", code: "KeyY", bubbles: true }));
      window.dispatchEvent(new KeyboardEvent("keyup", { key: "y", code: "KeyY", bubbles: true }));
    }
  }
  function Note(pixels) {
    if (burst === null) {
      burst = { put: 0 };
      queueMicrotask(End);
    }
    burst.put += pixels;
  }
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (data, ...place) {
    const [, , , , width = data.width, height = data.height] = place;
    image = data;
    Note(width * height);
    return put.call(this, data, ...place);
  };
  const draw = CanvasRenderingContext2D.prototype.drawImage;
  CanvasRenderingContext2D.prototype.drawImage = function (source, ...place) {
    if (source === this.canvas) Note(0);
    return draw.call(this, source, ...place);
  };
}

// The floor: one pixel of a canvas of the game's size, changed fps times a second, with the
// context options the game's page asked for, in the game's CSS box.
const FloorPage = () => `<!DOCTYPE html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="page.css"></head>
<body data-state="playing">
<main id="stage"><canvas id="screen" width="${web.picture.width}" height="${web.picture.height}"></canvas></main>
<script>
let context = null;
let pixel = null;
let timer = null;
let lit = false;
window.run = (fps, options, box) => {
  const canvas = document.getElementById("screen");
  canvas.style.width = box.width + "px";
  canvas.style.height = box.height + "px";
  context ??= canvas.getContext("2d", options);
  pixel ??= context.createImageData(1, 1);
  clearInterval(timer);
  timer = setInterval(() => {
    lit = !lit;
    pixel.data.set(lit ? [255, 255, 255, 255] : [0, 0, 0, 255]);
    context.putImageData(pixel, ${web.picture.width / 2}, ${web.picture.height / 2});
  }, 1000 / fps);
  const rect = canvas.getBoundingClientRect();
  return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
};
window.stop = () => clearInterval(timer);
</script></body></html>`;

const Box = (page) =>
  page.$eval("#screen", (canvas) => {
    const rect = canvas.getBoundingClientRect();
    return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
  });

// An X server of its own for the headful launch, on the first free display.
async function StartXvfb() {
  const server = spawn(
    "Xvfb",
    ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
    {
      stdio: ["ignore", "ignore", "ignore", "pipe"],
    },
  );
  const display = await new Promise((resolve, reject) => {
    let text = "";
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`Xvfb ended (status ${code})`)));
    server.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(text.trim());
    });
    setTimeout(() => reject(new Error("Xvfb gave no display in 10 s")), 10000);
  });
  return { display: `:${display}`, stop: () => server.kill() };
}

// The page's own trace over ms: the timers it fired and the animation frames it ran, in the
// game's renderer, and the frames the game showed.
async function Trace(page, ms) {
  const frames = await page.evaluate(() => window.bench.frames);
  await page.tracing.start({ categories: ["devtools.timeline"] });
  await new Promise((resolve) => setTimeout(resolve, ms));
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
  const shown = (await page.evaluate(() => window.bench.frames)) - frames;
  const events = trace.traceEvents;
  const started = events.find((e) => e.name === "TracingStartedInBrowser");
  const frame = started?.args?.data?.frames?.find((f) => f.url?.startsWith(server.url));
  const pid = frame?.processId;
  const count = (name) =>
    events.filter((e) => e.name === name && e.ph !== "E" && (pid === undefined || e.pid === pid))
      .length;
  return {
    timers: count("TimerFire"),
    animationFrames: count("FireAnimationFrame"),
    frames: shown,
  };
}

// One launch of Chromium: the game's tab and the floor's (another site, so a renderer of its
// own) brought to the front in turn, the hidden one idle: the game's clock holds while its
// page is hidden, and the floor's timer is stopped.
async function MeasureLaunch(launch, font) {
  const browser = await web.LaunchChromium([], launch.options);
  try {
    const [game] = await browser.pages();
    await game.setViewport(viewport);
    const session = await browser.target().createCDPSession();
    await game.evaluateOnNewDocument(Pilot, font, web.picture);
    await game.evaluateOnNewDocument(() => (window.pilot.steering = false));
    await game.evaluateOnNewDocument(Instrument, font, web.picture);
    await game.evaluateOnNewDocument(() => (window.bench.counting = true));
    const floor = await browser.newPage();
    await floor.setViewport(viewport);
    await floor.goto(`${server.url.replace("127.0.0.1", "localhost")}floor.html`, {
      waitUntil: "load",
    });
    await game.bringToFront();
    await game.goto(server.url, { waitUntil: "domcontentloaded" });
    // The first round without keys to its prompt, and a second: the pixels put, counted.
    const untilAnswers = (n) =>
      game.waitForFunction((n) => window.bench.answers >= n, { polling: 200, timeout: 60000 }, n);
    await game.evaluate(() => (window.bench.answering = true));
    await untilAnswers(2);
    const startPixels = await game.evaluate(() => ({ ...window.bench }));
    await game.evaluate(() => (window.bench.counting = false));
    const options = startPixels.options;
    const box = await Box(game);
    const pace = async (name) => {
      const gameTimes = [];
      const floorTimes = [];
      let fps = 0;
      for (let i = 0; i < windows; ++i) {
        await game.bringToFront();
        await new Promise((resolve) => setTimeout(resolve, settleMs));
        const look = () =>
          game.evaluate(() => [window.bench.frames, performance.now(), window.pilot.busyMs]);
        const [cpu, [frames, at, busy]] = [await ProcessCpu(session), await look()];
        await new Promise((resolve) => setTimeout(resolve, windowMs));
        const [cpu2, [frames2, at2, busy2]] = [await ProcessCpu(session), await look()];
        fps = ((frames2 - frames) * 1000) / (at2 - at);
        gameTimes.push({ ...Shares(cpu, cpu2), fps, pilot: (busy2 - busy) / (at2 - at) });
        await floor.bringToFront();
        const floorBox = await floor.evaluate(
          (fps, options, box) => window.run(fps, options, box),
          fps,
          options,
          box,
        );
        if (floorBox.width !== box.width || floorBox.height !== box.height)
          throw new Error(
            `the floor's box ${JSON.stringify(floorBox)} is not the game's ${JSON.stringify(box)}`,
          );
        await new Promise((resolve) => setTimeout(resolve, settleMs));
        const fcpu = await ProcessCpu(session);
        await new Promise((resolve) => setTimeout(resolve, windowMs));
        floorTimes.push(Shares(fcpu, await ProcessCpu(session)));
        await floor.evaluate(() => window.stop());
      }
      return {
        name,
        fps: Median(gameTimes.map((w) => w.fps)),
        pilot: Median(gameTimes.map((w) => w.pilot)),
        game: {
          renderer: Median(gameTimes.map((w) => w.renderer)),
          gpu: Median(gameTimes.map((w) => w.gpu)),
        },
        floor: {
          renderer: Median(floorTimes.map((w) => w.renderer)),
          gpu: Median(floorTimes.map((w) => w.gpu)),
        },
      };
    };
    const start = await pace("start pace");
    await game.bringToFront();
    const startTrace = launch.trace ? await Trace(game, traceMs) : null;
    // The pilot steers the round after the next prompt to one frame a tick; the pixels of its
    // frames on the way there are counted too.
    const answers = (await game.evaluate(() => window.bench.answers)) + 1;
    await game.evaluate(() => (window.bench.answering = "once"));
    await untilAnswers(answers);
    const base = await game.evaluate(() => {
      window.bench.counting = true;
      return window.pilot.looks;
    });
    await game.evaluate((n) => window.pilot.Reach(n), base + tickPaceFrame);
    const all = await game.evaluate(() => ({
      ...window.bench,
      counting: (window.bench.counting = false),
    }));
    const steered = {
      put: all.put - startPixels.put,
      least: all.least - startPixels.least,
      counted: all.counted - startPixels.counted,
    };
    const tick = await pace("a tick a frame");
    await game.bringToFront();
    const tickTrace = launch.trace ? await Trace(game, traceMs) : null;
    const { missed } = await game.evaluate(() => window.pilot);
    const roundEnded =
      (await game.evaluate(() => window.bench.answers)) > answers ||
      (await web.RowOf((await web.ReadScreen(game, font)).cells, "Play again")) > 0;
    return {
      box,
      options,
      start,
      tick,
      startPixels,
      pixels: steered,
      startTrace,
      tickTrace,
      missed,
      roundEnded,
    };
  } finally {
    await browser.close();
  }
}

const percent = (share) => `${(share * 100).toFixed(2)} %`;

function CpuRows(launch, pace) {
  for (const [type, name] of [
    ["renderer", "renderer"],
    ["gpu", "GPU process"],
  ]) {
    const [game, floor] = [pace.game[type], pace.floor[type]];
    const ratio = game / floor;
    Row(
      `${launch}: CPU of the page's ${name}, ${pace.name} (${pace.fps.toFixed(1)} ` +
        `frames/s), median of ${windows} x ${windowMs / 1000} s`,
      percent(game),
      `<= ${cpuTarget} x floor ${percent(floor)}`,
      floor > 0 ? ratio.toFixed(2) : "",
      floor > 0 ? (ratio <= cpuTarget ? "PASS" : "FAIL") : "not measured",
    );
  }
  Row(
    `${launch}: of the renderer's, the benchmark's pilot, ${pace.name}`,
    percent(pace.pilot),
    "reading each frame, typing keys",
  );
}

function PixelRow(what, counts) {
  const ratio = counts.put / counts.least;
  Row(
    `pixels put a frame / least, ${what} (${counts.counted} frames)`,
    `${(counts.put / counts.counted).toFixed(0)} / ${(counts.least / counts.counted).toFixed(0)}`,
    `ratio <= ${pixelTarget}`,
    ratio.toFixed(2),
    ratio <= pixelTarget ? "PASS" : "FAIL",
  );
}

function TraceRow(pace, trace) {
  const fine = trace.timers <= trace.frames * 1.05 && trace.animationFrames === 0;
  Row(
    `page's own trace, ${pace}, ${traceMs / 1000} s: timers fired / frames shown; animation frames`,
    `${trace.timers} / ${trace.frames}; ${trace.animationFrames}`,
    "one timer a frame at most; none",
    "",
    fine ? "PASS" : "FAIL",
  );
}

web.RequireSite();
const server = await web.ServeSite(web.siteDir, { "/floor.html": FloorPage() });
try {
  SiteCode();
  const font = web.ExpectedScreen("first").font;
  const times = [];
  for (let i = 0; i < loads; ++i) times.push(await Load());
  const first = Median(times.map((t) => t.firstFrame));
  const beyond = Median(times.map((t) => t.firstFrame - t.tickWait));
  const wait = Median(times.map((t) => t.tickWait));
  Row(
    `load to first frame, median of ${loads} fresh loads`,
    `${first.toFixed(1)} ms`,
    `start-up tick wait ${wait.toFixed(1)} ms`,
  );
  Row(
    "load to first frame, beyond the tick wait",
    `${beyond.toFixed(1)} ms`,
    `<= ${firstFrameTargetMs} ms`,
    "",
    beyond <= firstFrameTargetMs ? "PASS" : "FAIL",
  );
  launches[0].trace = true;
  for (const launch of launches) {
    let xvfb = null;
    const display = process.env.DISPLAY;
    try {
      if (launch.xvfb) {
        xvfb = await StartXvfb();
        process.env.DISPLAY = xvfb.display;
      }
      const measured = await MeasureLaunch(launch, font);
      if (launch.trace) {
        Row(
          `floor: the page's context options and CSS box, read from the page`,
          `${JSON.stringify(measured.options)} ${measured.box.width}x${measured.box.height}`,
          "the same on the floor",
        );
        PixelRow("two rounds without keys", measured.startPixels);
        PixelRow(`the steered round's frames 1 to ${tickPaceFrame}`, measured.pixels);
        TraceRow("start pace", measured.startTrace);
        TraceRow("a tick a frame", measured.tickTrace);
      }
      CpuRows(launch.name, measured.start);
      CpuRows(launch.name, measured.tick);
      if (measured.missed)
        Row(`${launch.name}: frames the pilot did not see`, String(measured.missed), "target 0");
      if (measured.roundEnded)
        Row(
          `${launch.name}: the steered round ended before its last window`,
          "yes",
          "its rate is the median of the windows",
        );
    } catch (why) {
      for (const pace of ["start pace", "a tick a frame"])
        Row(
          `${launch.name}: CPU of the page's renderer and GPU process, ${pace}`,
          `not measured: ${String(why.message ?? why).split("\n")[0]}`,
          `<= ${cpuTarget} x floor`,
          "",
          "not measured",
        );
    } finally {
      xvfb?.stop();
      if (display === undefined) delete process.env.DISPLAY;
      else process.env.DISPLAY = display;
    }
  }
} finally {
  await server.close();
}
for (const row of rows) console.log(row);
