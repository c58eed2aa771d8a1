// The page around the game: the picture's box at three sizes of screen, the on-screen keys
// of a touch screen, a hidden page holding the game, and playing offline after one visit.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as web from '../../harness/web/harness.mjs';

let server;
let browser;
let first;

before(async () => {
  web.RequireSite();
  first = web.ExpectedScreen('first');
  server = await web.ServeSite();
  browser = await web.LaunchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function Score(page) {
  const { cells } = await web.ReadScreen(page, first.font);
  const score = /^Score: (\d+) /.exec(web.RowText(cells[24]));
  return score ? Number(score[1]) : null;
}

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

test('the picture fills the largest 4:3 box it can, sharp, in the palette\'s colours alone', async (t) => {
  const screens = [
    { name: '1366x768', viewport: { width: 1366, height: 768 }, touch: false },
    { name: '1024x768 at 1.5 device pixels', viewport: { width: 1024, height: 768, deviceScaleFactor: 1.5 }, touch: false },
    { name: 'a 390x844 phone with touch', viewport: phone, touch: true },
  ];
  for (const { name, viewport, touch } of screens) {
    await t.test(name, async () => {
      const { page, clock } = await web.OpenGame(browser, server, { viewport });
      await web.Until(page, clock, async () => (await Score(page)) === 3, 10000, 'the frame with score 3');
      const box = await page.$eval('#screen', (canvas) => {
        const rect = canvas.getBoundingClientRect();
        return { x: rect.x, y: rect.y, width: rect.width, height: rect.height, rendering: getComputedStyle(canvas).imageRendering };
      });
      assert.ok(['pixelated', 'crisp-edges'].includes(box.rendering), `scaled sharp: ${box.rendering}`);
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `4:3: ${box.width}x${box.height}`);
      const keysShown = await page.$eval('#touch-keys', (keys) => !keys.hidden && keys.getBoundingClientRect().height > 0);
      assert.equal(keysShown, touch, 'the on-screen keys on touch screens only');
      if (touch) {
        // Upright: the picture as wide as the screen, at the top, the keys below it.
        assert.ok(Math.abs(box.width - viewport.width) < 1, `as wide as the screen: ${box.width}`);
        const keys = await page.$eval('button[data-key="4"]', (b) => b.getBoundingClientRect().top);
        assert.ok(keys >= box.y + box.height, 'the keys below the picture');
      } else {
        const width = Math.min(viewport.width, (viewport.height * 4) / 3);
        assert.ok(Math.abs(box.width - width) < 1, `the largest 4:3 box: ${box.width}, not ${width}`);
        assert.ok(Math.abs(box.x - (viewport.width - box.width) / 2) < 1, 'centred across');
        assert.ok(Math.abs(box.y - (viewport.height - box.height) / 2) < 1, 'centred down');
      }
      // Scaled without smoothing, the picture keeps to the palette's colours, the page around
      // it black; the box's edges, which may fall between device pixels, are left out.
      const shot = await web.Screenshot(page);
      const scale = viewport.deviceScaleFactor ?? 1;
      const inside = (x, y) =>
        x >= (box.x + 1) * scale && x < (box.x + box.width - 1) * scale && y >= (box.y + 1) * scale && y < (box.y + box.height - 1) * scale;
      const outside = (x, y) =>
        x < (box.x - 1) * scale || x >= (box.x + box.width + 1) * scale || y < (box.y - 1) * scale || y >= (box.y + box.height + 1) * scale;
      const colours = new Set();
      let lit = 0;
      let aroundLit = 0;
      for (let y = 0; y < shot.height; ++y)
        for (let x = 0; x < shot.width; ++x) {
          const colour = shot.At(x, y);
          if (inside(x, y)) {
            colours.add(colour);
            if (colour !== 0) ++lit;
          } else if (!touch && outside(x, y) && colour !== 0) ++aroundLit;
        }
      const foreign = [...colours].filter((colour) => !web.palette.includes(colour));
      assert.deepEqual(foreign.map((c) => c.toString(16)), [], 'colours off the palette inside the picture');
      assert.ok(lit > 0, 'the picture shows the game');
      assert.equal(aroundLit, 0, 'black around the picture');
      await page.close();
    });
  }
});

// A touch on an on-screen key and its release, as the phone's screen gives them, and the
// page's time of each, read from the key's "down" mark as it changes. The renderer lets
// touches through only as it makes frames, which virtual time holds back: this test runs on
// the page's own clock.
async function Touching(page, clock, key, down) {
  const button = `button[data-key="${key}"]`;
  if (down) {
    const { x, y } = await page.$eval(button, (b) => {
      const rect = b.getBoundingClientRect();
      return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
    });
    await page.touchscreen.touchStart(x, y);
  } else {
    await page.touchscreen.touchEnd();
  }
  await web.Until(page, clock, () => page.$eval(button, (b, down) => b.classList.contains('down') === down, down), 500,
    `the touch ${down ? 'on' : 'off'} "${key}"`, 2);
  return page.evaluate((key) => window.touchTimes[key].at(-1), key);
}

async function Tap(page, clock, key) {
  await Touching(page, clock, key, true);
  await clock.Advance(30);
  await Touching(page, clock, key, false);
}

async function Ship(page) {
  const { cells } = await web.ReadScreen(page, first.font);
  return cells[11].indexOf('v'.charCodeAt(0)) + 1;
}

test('on a phone the on-screen keys steer, repeat when held, and answer the prompt', async () => {
  const page = await browser.newPage();
  const clock = web.realTime;
  await page.setViewport(phone);
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  await page.evaluate(() => {
    window.touchTimes = {};
    for (const button of document.querySelectorAll('button[data-key]')) {
      window.touchTimes[button.dataset.key] = [];
      new MutationObserver(() => window.touchTimes[button.dataset.key].push(performance.now())).observe(button, {
        attributes: true,
        attributeFilter: ['class'],
      });
    }
  });
  const at = async (score) => web.Until(page, clock, async () => (await Score(page)) === score, 20000, `score ${score}`, 10);
  await at(1);
  const start = await Ship(page);
  await Tap(page, clock, '4');
  await at(3);
  assert.equal(await Ship(page), start - 1, 'a tap on "4"');
  // Held about 1.4 s: the touch, then the PC's repeats after 500 ms and every 1/10.9 s. A
  // repeat due in the last tick before the release may not have been taken yet.
  const pressed = await Touching(page, clock, '6', true);
  await clock.Advance(1400);
  const released = await Touching(page, clock, '6', false);
  const repeats = (by) => (by < 500 ? 0 : 1 + Math.floor((by - 500) / (1000 / 10.9)));
  const most = 1 + repeats(released - pressed);
  const least = 1 + repeats(released - pressed - web.tickMs);
  await at(3 + 8 + most);
  const moved = (await Ship(page)) - (start - 1);
  assert.ok(moved >= least && moved <= most, `"6" held ${released - pressed} ms moved the ship ${moved} columns`);
  // "y" at the prompt plays the second round; "n" at its prompt ends the game.
  const prompt = async (shown) => web.Until(page, clock,
    async () => (web.RowOf((await web.ReadScreen(page, first.font)).cells, 'Play again') > 0) === shown, 30000,
    shown ? 'the prompt' : 'a new round');
  await prompt(true);
  await Tap(page, clock, 'y');
  await prompt(false);
  await prompt(true);
  await Tap(page, clock, 'n');
  await web.UntilState(page, clock, 'ended');
  await page.close();
});

test('a hidden page holds the game: no frame passes and its clock stands still', async () => {
  const { page, clock } = await web.OpenGame(browser, server);
  await web.Until(page, clock, async () => (await Score(page)) === 2, 10000, 'score 2', 5);
  const shown = await web.ReadScreen(page, first.font);
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  await clock.Advance(5000);
  assert.deepEqual((await web.ReadScreen(page, first.font)).cells, shown.cells, 'nothing moved while hidden');
  await page.bringToFront();
  await other.close();
  // The frame that was waiting when the page was hidden goes on waiting for the rest of its
  // time: at the start pace a frame is 3 or 4 ticks.
  const showAt = await page.evaluate(() => performance.now());
  await web.Until(page, clock, async () => (await Score(page)) === 3, 1000, 'score 3', 5);
  const waited = (await page.evaluate(() => performance.now())) - showAt;
  assert.ok(waited > 2 * web.tickMs && waited <= 4 * web.tickMs + 5, `the frame ended ${waited} ms after the page showed`);
  await web.UntilScreen(page, clock, first);
  await page.close();
});

test('after one visit the page plays without a network', async () => {
  const page = await browser.newPage();
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    // Every file is kept once the worker has installed.
    await caches.open((await caches.keys())[0]).then((cache) => cache.match('mirvaldoskenth.wasm'));
  });
  await web.Until(page, web.realTime, () => web.State(page).then((s) => s === 'playing'), 10000, 'the game playing');
  server.offline(true);
  await page.setOfflineMode(true);
  try {
    await page.reload({ waitUntil: 'domcontentloaded' });
    await web.Until(page, web.realTime, () => web.State(page).then((s) => s === 'playing'), 10000, 'the game playing offline');
    await web.UntilScreen(page, web.realTime, first);
  } finally {
    server.offline(false);
    await page.setOfflineMode(false);
  }
  await page.close();
});
