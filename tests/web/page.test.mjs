// The page around the game: the picture's box at three sizes of screen, the on-screen keys
// of a touch screen, a hidden page holding the game, and playing offline after one visit.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import * as web from "../../harness/web/harness.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

const site = SiteInBrowser();
let first;

before(() => {
  first = web.ExpectedScreen("first");
});

async function Score(page) {
  const { cells } = await web.ReadScreen(page, first.font);
  const score = /^Score: (\d+) /.exec(web.RowText(cells[24]));
  return score ? Number(score[1]) : null;
}

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The picture on the screen is only in a screenshot, which needs frames that paused virtual
// time never makes: this test runs on the page's own clock, and looks at whatever frame of
// the game the page shows.
test("the picture fills the largest 4:3 box it can, sharp, in the palette's colours alone", async (t) => {
  const screens = [
    { name: "1366x768", viewport: { width: 1366, height: 768 }, touch: false },
    {
      name: "1024x768 at 1.5 device pixels",
      viewport: { width: 1024, height: 768, deviceScaleFactor: 1.5 },
      touch: false,
    },
    { name: "a 390x844 phone with touch", viewport: phone, touch: true },
  ];
  for (const { name, viewport, touch } of screens) {
    await t.test(name, async () => {
      const page = await site.browser.newPage();
      await page.setViewport(viewport);
      await page.goto(site.server.url, { waitUntil: "domcontentloaded" });
      await web.Until(
        page,
        web.realTime,
        async () => (await Score(page)) !== null,
        60000,
        async () => `the game on the canvas, ${await web.Shown(page, first.font)}`,
        50,
      );
      const box = await page.$eval("#screen", (canvas) => {
        const rect = canvas.getBoundingClientRect();
        return {
          x: rect.x,
          y: rect.y,
          width: rect.width,
          height: rect.height,
          rendering: getComputedStyle(canvas).imageRendering,
        };
      });
      assert.ok(
        ["pixelated", "crisp-edges"].includes(box.rendering),
        `scaled sharp: ${box.rendering}`,
      );
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `4:3: ${box.width}x${box.height}`);
      const keysShown = await page.$eval(
        "#touch-keys",
        (keys) => !keys.hidden && keys.getBoundingClientRect().height > 0,
      );
      assert.equal(keysShown, touch, "the on-screen keys on touch screens only");
      // The on-screen keys shown, each drawn with a border and a label.
      const keys = await page.$$eval("#touch-keys button", (buttons) =>
        buttons
          .map((b) => b.getBoundingClientRect())
          .filter((r) => r.width > 0)
          .map((r) => ({ x: r.x, y: r.y, width: r.width, height: r.height })),
      );
      if (touch) {
        // Upright: the picture as wide as the screen, at the top, the keys below it.
        assert.ok(Math.abs(box.width - viewport.width) < 1, `as wide as the screen: ${box.width}`);
        const top = await page.$eval('button[data-key="4"]', (b) => b.getBoundingClientRect().top);
        assert.ok(top >= box.y + box.height, "the keys below the picture");
      } else {
        const width = Math.min(viewport.width, (viewport.height * 4) / 3);
        assert.ok(
          Math.abs(box.width - width) < 1,
          `the largest 4:3 box: ${box.width}, not ${width}`,
        );
        assert.ok(Math.abs(box.x - (viewport.width - box.width) / 2) < 1, "centred across");
        assert.ok(Math.abs(box.y - (viewport.height - box.height) / 2) < 1, "centred down");
      }
      // Scaled without smoothing, the picture keeps to the palette's colours, the page around
      // it black but for the on-screen keys; the boxes' edges, which may fall between device
      // pixels, are left out.
      const shot = await web.Screenshot(page);
      const scale = viewport.deviceScaleFactor ?? 1;
      const inBox = (x, y, r, margin) =>
        x >= (r.x + margin) * scale &&
        x < (r.x + r.width - margin) * scale &&
        y >= (r.y + margin) * scale &&
        y < (r.y + r.height - margin) * scale;
      const colours = new Set();
      let lit = 0;
      const aroundLit = [];
      for (let y = 0; y < shot.height; ++y)
        for (let x = 0; x < shot.width; ++x) {
          const colour = shot.At(x, y);
          if (inBox(x, y, box, 1)) {
            colours.add(colour);
            if (colour !== 0) ++lit;
          } else if (
            !inBox(x, y, box, -1) &&
            !keys.some((key) => inBox(x, y, key, -1)) &&
            colour !== 0
          )
            aroundLit.push([x, y]);
        }
      const foreign = [...colours].filter((colour) => !web.palette.includes(colour));
      assert.deepEqual(
        foreign.map((c) => c.toString(16)),
        [],
        "colours off the palette inside the picture",
      );
      assert.ok(lit > 0, "the picture shows the game");
      assert.equal(
        aroundLit.length,
        0,
        `black around the picture: lit at device pixels ${JSON.stringify(aroundLit.slice(0, 5))}`,
      );
      await page.close();
    });
  }
});

// A touch on an on-screen key, or its release, and whether the key shows it.
async function Touching(page, key, down) {
  const button = `button[data-key="${key}"]`;
  await web.Touch(page, button, down);
  const shown = await page.$eval(button, (b) => b.classList.contains("down"));
  assert.equal(
    shown,
    down,
    `the on-screen key "${key}" shown ${down ? "pressed" : "released"} after the touch`,
  );
}

async function Tap(page, clock, key) {
  await Touching(page, key, true);
  await clock.Advance(30);
  await Touching(page, key, false);
}

async function Ship(page) {
  const { cells } = await web.ReadScreen(page, first.font);
  return cells[11].indexOf("v".charCodeAt(0)) + 1;
}

test("on a phone the on-screen keys steer, repeat when held, and answer the prompt", async () => {
  const { page, clock } = await web.OpenGame(site.browser, site.server, { viewport: phone });
  const shown = () => web.Shown(page, first.font);
  // The frame with score; a round that ends before it fails for what, with the screen.
  const at = async (score, what) => {
    await web.Until(
      page,
      clock,
      async () =>
        (await Score(page)) === score ||
        web.RowOf((await web.ReadScreen(page, first.font)).cells, "Play again") > 0,
      20000,
      async () => `the frame with score ${score}, ${await shown()}`,
      10,
    );
    assert.equal(
      await Score(page),
      score,
      `the round ended before the frame with score ${score}: ${what}, ${await shown()}`,
    );
  };
  await at(1, "no key touched yet");
  const start = await Ship(page);
  // A key touched while a frame shows is taken by the next, whose ship shows a frame later.
  await Tap(page, clock, "4");
  await at(3, 'a tap on "4"');
  assert.equal(await Ship(page), start - 1, 'a tap on "4" at score 1');
  // Held 1400 ms from score 3: the touch, then the PC's repeats after 500 ms and every
  // 1/10.9 s, one key a frame; the hold ends more than a tick after its last repeat.
  await Touching(page, "6", true);
  await clock.Advance(1400);
  await Touching(page, "6", false);
  const keys = 2 + Math.floor((1400 - 500) / (1000 / 10.9));
  await at(3 + 1 + keys + 2, `"6" held 1400 ms, which makes ${keys} keys`);
  assert.equal(
    (await Ship(page)) - (start - 1),
    keys,
    `"6" held 1400 ms: ${keys} keys, ${await shown()}`,
  );
  // "y" at the prompt plays the second round; "n" at its prompt ends the game.
  const prompt = async (wanted) =>
    web.Until(
      page,
      clock,
      async () =>
        web.RowOf((await web.ReadScreen(page, first.font)).cells, "Play again") > 0 === wanted,
      30000,
      async () => `${wanted ? "the prompt" : "a new round"}, ${await shown()}`,
    );
  await prompt(true);
  await Tap(page, clock, "y");
  await prompt(false);
  await prompt(true);
  await Tap(page, clock, "n");
  await web.UntilState(page, clock, "ended");
  await page.close();
});

test("a hidden page holds the game: no frame passes and its clock stands still", async () => {
  const { page, clock } = await web.OpenGame(site.browser, site.server);
  await web.Until(page, clock, async () => (await Score(page)) === 2, 10000, "score 2", 5);
  const shown = await web.ReadScreen(page, first.font);
  const other = await site.browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
  await clock.Advance(5000);
  assert.deepEqual(
    (await web.ReadScreen(page, first.font)).cells,
    shown.cells,
    "nothing moved while hidden",
  );
  await page.bringToFront();
  await other.close();
  // The frame that was waiting when the page was hidden goes on waiting for the rest of its
  // time: at the start pace a frame is 3 or 4 ticks.
  const showAt = await page.evaluate(() => performance.now());
  await web.Until(page, clock, async () => (await Score(page)) === 3, 1000, "score 3", 5);
  const waited = (await page.evaluate(() => performance.now())) - showAt;
  assert.ok(
    waited > 2 * web.tickMs && waited <= 4 * web.tickMs + 5,
    `the frame ended ${waited} ms after the page showed`,
  );
  await web.UntilScreen(page, clock, first);
  await page.close();
});

// The service worker installs on the page's own clock: its time is not the page's.
test("after one visit the page plays without a network", async () => {
  const page = await site.browser.newPage();
  await page.goto(site.server.url, { waitUntil: "domcontentloaded" });
  await web.UntilKept(page);
  site.server.Offline(true);
  await page.setOfflineMode(true);
  try {
    await page.reload({ waitUntil: "domcontentloaded" });
    await web.UntilScreen(page, web.realTime, first, 60000);
  } finally {
    site.server.Offline(false);
    await page.setOfflineMode(false);
  }
  await page.close();
});
