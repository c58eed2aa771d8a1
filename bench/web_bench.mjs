// The benchmark's browser figures: the site's code gzipped, the page's load to its first frame
// beyond the game's start-up tick wait, and the CPU of Chromium's renderer and GPU processes
// while the game plays, at the start pace and at a tick a frame, each beside a floor measured
// in the same run: a page that changes one pixel of a canvas of the same size and scaling at
// the same rate. Prints the rows as tab-separated lines: figure, measured, target, ratio,
// result. Run by mirval_bench; MIRVAL_WEB_SITE names the site (build/web/site).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import * as web from '../harness/web/harness.mjs';
import { Pilot } from '../harness/web/pilot.mjs';

const viewport = { width: 1280, height: 1024 }; // the window's benchmark desktop: a 1280x960 box
const loads = 5;
const startPaceFrames = [1, 15]; // the round's frames 1 to 15, as the window's
const tickPaceFrames = [200, 290]; // past frame 196 every frame is one tick
const cpuTarget = 1.5; // times the floor
const codeTargetKb = 100;
const firstFrameTargetMs = 100;

const rows = [];
function Row(figure, measured, target, ratio = '', result = '-') {
  rows.push([figure, measured, target, ratio, result].join('\t'));
}

// The code a visitor downloads, each file gzipped at the best level.
function SiteCode() {
  const code = ['index.html', 'page.css', 'page.js', 'mirvaldoskenth.js', 'mirvaldoskenth.wasm', 'service-worker.js', 'manifest.webmanifest'];
  let total = 0;
  const parts = [];
  for (const name of code) {
    const file = path.join(web.siteDir, name);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    if (name.startsWith('mirvaldoskenth.')) parts.push(`${name} ${(bytes.length / 1024).toFixed(1)} -> ${(gzipped / 1024).toFixed(1)} KB`);
  }
  const kb = total / 1024;
  Row('site code gzipped (html, css, js, wasm, worker, manifest)', `${kb.toFixed(1)} KB`, `<= ${codeTargetKb} KB`, '', kb <= codeTargetKb ? 'PASS' : 'FAIL');
  Row('of it the program', parts.join('; '), 'raw -> gzipped');
}

// The CPU time so far, in ns, of each of the browser's renderer processes and of its GPU
// process: all their threads', from schedstat.
async function ProcessCpu(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const cpu = { renderers: new Map(), gpu: 0 };
  for (const { type, id } of processInfo) {
    if (type !== 'renderer' && type !== 'GPU') continue;
    let ns = 0;
    try {
      for (const task of fs.readdirSync(`/proc/${id}/task`))
        ns += Number(fs.readFileSync(`/proc/${id}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch {}
    if (type === 'GPU') cpu.gpu += ns;
    else cpu.renderers.set(id, ns);
  }
  return { ...cpu, at: process.hrtime.bigint() };
}

// The shares of one core between two readings: the page's renderer is the one that worked.
function Shares(from, to) {
  const wall = Number(to.at - from.at);
  let renderer = 0;
  for (const [id, ns] of to.renderers) renderer = Math.max(renderer, ns - (from.renderers.get(id) ?? 0));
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
        if (document.body?.dataset.state === 'playing') window.startedAt ??= [performance.now(), Date.now()];
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
        window.firstDraw ??= performance.now();
        return put.apply(this, rest);
      };
    });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.firstDraw !== undefined, { polling: 50, timeout: 10000 });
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
  return sorted[Math.floor(sorted.length / 2)];
}

// The CPU while the game plays one long round, steered by the pilot.
async function PlayCpu(font) {
  const browser = await web.LaunchChromium();
  try {
    const [page] = await browser.pages();
    await page.setViewport(viewport);
    const session = await browser.target().createCDPSession();
    await page.evaluateOnNewDocument(Pilot, font);
    await page.evaluateOnNewDocument(() => (window.pilot.steering = false));
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    // The first round, without keys, to its prompt; "y" and the pilot steers the second, as
    // the page has settled.
    await web.Until(page, web.realTime, async () => web.RowOf((await web.ReadScreen(page, font)).cells, 'Play again'), 20000, 'the first prompt', 200);
    const base = await page.evaluate(() => ((window.pilot.steering = true), window.pilot.looks));
    await page.keyboard.press('y');
    const span = async ([from, to]) => {
      from += base;
      to += base;
      await page.evaluate((n) => window.pilot.Reach(n), from);
      const [cpu, shown, busy] = [await ProcessCpu(session), await page.evaluate(() => performance.now()), await page.evaluate(() => window.pilot.busyMs)];
      await page.evaluate((n) => window.pilot.Reach(n), to);
      const [cpu2, shown2, busy2] = [await ProcessCpu(session), await page.evaluate(() => performance.now()), await page.evaluate(() => window.pilot.busyMs)];
      const seconds = Number(cpu2.at - cpu.at) / 1e9;
      return {
        ...Shares(cpu, cpu2),
        fps: ((to - from) * 1000) / (shown2 - shown),
        pilot: (busy2 - busy) / 1000 / seconds,
        seconds,
      };
    };
    const start = await span(startPaceFrames);
    const tick = await span(tickPaceFrames);
    const { missed } = await page.evaluate(() => window.pilot);
    return { start, tick, missed };
  } finally {
    await browser.close();
  }
}

// The floor: one pixel of a canvas like the game's, changed fps times a second for seconds.
const floorPage = `<!DOCTYPE html><html><head><meta charset="utf-8"><link rel="stylesheet" href="page.css"></head>
<body data-state="playing"><main id="stage"><canvas id="screen" width="320" height="200"></canvas></main>
<script>
const context = document.getElementById("screen").getContext("2d", { alpha: false });
const pixel = context.createImageData(1, 1);
let lit = false;
function change() {
  lit = !lit;
  pixel.data.set(lit ? [255, 255, 255, 255] : [0, 0, 0, 255]);
  context.putImageData(pixel, 160, 100);
}
window.run = (fps) => { window.changes = 0; setInterval(() => { change(); ++window.changes; }, 1000 / fps); };
</script></body></html>`;

async function FloorCpu(fps, seconds) {
  const browser = await web.LaunchChromium();
  try {
    const [page] = await browser.pages();
    await page.setViewport(viewport);
    const session = await browser.target().createCDPSession();
    await page.goto(`${server.url}floor.html`, { waitUntil: 'load' });
    await page.evaluate((fps) => window.run(fps), fps);
    await page.waitForFunction((fps) => window.changes >= fps, { polling: 200 }, fps);
    const cpu = await ProcessCpu(session);
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const cpu2 = await ProcessCpu(session);
    return Shares(cpu, cpu2);
  } finally {
    await browser.close();
  }
}

const percent = (share) => `${(share * 100).toFixed(2)} %`;

function CpuRows(pace, play, floor) {
  for (const [type, name] of [['renderer', 'renderer'], ['gpu', 'GPU process']]) {
    const ratio = play[type] / floor[type];
    Row(`CPU of the page's ${name}, ${pace} (${play.fps.toFixed(1)} frames/s)`, percent(play[type]),
      `<= ${cpuTarget} x floor ${percent(floor[type])}`, floor[type] > 0 ? ratio.toFixed(2) : '',
      floor[type] > 0 ? (ratio <= cpuTarget ? 'PASS' : 'FAIL') : '-');
  }
  Row(`of the renderer's, the benchmark's pilot, ${pace}`, percent(play.pilot), 'reading each frame, typing keys');
}

web.RequireSite();
const server = await web.ServeSite(web.siteDir, { '/floor.html': floorPage });
try {
  SiteCode();
  const font = web.ExpectedScreen('first').font;
  const times = [];
  for (let i = 0; i < loads; ++i) times.push(await Load());
  const first = Median(times.map((t) => t.firstFrame));
  const beyond = Median(times.map((t) => t.firstFrame - t.tickWait));
  const wait = Median(times.map((t) => t.tickWait));
  Row(`load to first frame, median of ${loads} fresh loads`, `${first.toFixed(1)} ms`, `start-up tick wait ${wait.toFixed(1)} ms`);
  Row('load to first frame, beyond the tick wait', `${beyond.toFixed(1)} ms`, `<= ${firstFrameTargetMs} ms`, '', beyond <= firstFrameTargetMs ? 'PASS' : 'FAIL');
  const play = await PlayCpu(font);
  const startFloor = await FloorCpu(play.start.fps, Math.max(3, play.start.seconds));
  const tickFloor = await FloorCpu(play.tick.fps, Math.max(3, play.tick.seconds));
  CpuRows('start pace', play.start, startFloor);
  CpuRows('a tick a frame', play.tick, tickFloor);
  if (play.missed) Row('frames the pilot did not see', String(play.missed), 'target 0');
} finally {
  await server.close();
}
for (const row of rows) console.log(row);
