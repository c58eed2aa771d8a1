// The page in Firefox: the first round read back and held against the in-process game,
// steering by keys and by touch, the end after "n" and playing again. Firefox has no virtual
// time: the page's clock and timers are the test's own (TestClock), so every frame comes at
// its time however slowly the machine runs the page.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import * as web from "../../harness/web/harness.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

// Touch events, and the touch handlers' names on the page that say a touch screen is there,
// which desktop Firefox leaves out, for the on-screen keys.
const site = SiteInBrowser(() =>
  web.LaunchFirefox({
    "dom.w3c_touch_events.enabled": 1,
    "dom.w3c_touch_events.legacy_apis.enabled": true,
  }),
);
let first;

before(() => {
  first = web.ExpectedScreen("first");
});

// A page of the game on the test's clock, once its program is running.
async function OpenGame({ viewport = { width: 1024, height: 768 } } = {}) {
  const page = await site.browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(web.TestClock, Date.UTC(2026, 0, 5, 0, 0, 2));
  await page.evaluateOnNewDocument(web.PressStart);
  await page.goto(site.server.url, { waitUntil: "domcontentloaded" });
  // The program loads on the browser's own clock; its frames then wait for the test's.
  await web.Until(
    page,
    web.realTime,
    async () => (await web.State(page)) === "playing",
    60000,
    async () => `the game playing (state "${await web.State(page)}")`,
    50,
  );
  return { page, clock: web.TestClockOf(page) };
}

async function Frame(page) {
  const { cells } = await web.ReadScreen(page, first.font);
  const score = /^Score: (\d+) /.exec(web.RowText(cells[24]));
  return { score: score ? Number(score[1]) : null, ship: cells[11].indexOf("v".charCodeAt(0)) + 1 };
}

function PlayTo(page, clock, score) {
  return web.Until(
    page,
    clock,
    async () => {
      const frame = await Frame(page);
      return frame.score === score ? frame : null;
    },
    20000,
    async () => `the frame with score ${score}, ${await web.Shown(page, first.font)}`,
    10,
  );
}

test("the first round without keys shows the in-process game's screen at its prompt", async () => {
  const { page, clock } = await OpenGame();
  await web.UntilScreen(page, clock, first);
  await page.close();
});

test('"4" and "6" typed during play steer the ship one column a key', async () => {
  const { page, clock } = await OpenGame();
  // A key typed while a frame shows is taken by the next, whose ship shows a frame later.
  for (const { score, key, move } of [
    { score: 1, key: "4", move: -1 },
    { score: 3, key: "6", move: +1 },
    { score: 5, key: "x", move: 0 },
  ]) {
    await PlayTo(page, clock, score);
    await page.keyboard.press(key);
    const before = await PlayTo(page, clock, score + 1);
    const after = await PlayTo(page, clock, score + 2);
    assert.equal(after.ship - before.ship, move, `"${key}" typed at score ${score}`);
  }
  await page.close();
});

test('"n" ends the game with the end message, and Enter plays again', async () => {
  const { page, clock } = await OpenGame();
  await web.UntilScreen(page, clock, first);
  await page.keyboard.press("n");
  await web.UntilState(page, clock, "ended", 1000);
  assert.equal(await page.$eval("#message", (m) => m.textContent), "The game has ended.");
  await page.keyboard.press("Enter");
  await web.Until(
    page,
    web.realTime,
    async () => (await web.State(page)) === "playing",
    60000,
    "the game playing again",
    50,
  );
  await web.UntilScreen(page, clock, first);
  await page.close();
});

test('on a touch screen a tap on the on-screen "4" steers the ship', async () => {
  const { page, clock } = await OpenGame({ viewport: { width: 390, height: 844, hasTouch: true } });
  assert.equal(
    await page.$eval("#touch-keys", (keys) => !keys.hidden),
    true,
    "the on-screen keys shown",
  );
  await PlayTo(page, clock, 1);
  const start = (await Frame(page)).ship;
  const { x, y } = await page.$eval('button[data-key="4"]', (b) => {
    const rect = b.getBoundingClientRect();
    return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
  });
  await page.touchscreen.touchStart(x, y);
  await page.touchscreen.touchEnd();
  await PlayTo(page, clock, 3);
  assert.equal((await Frame(page)).ship, start - 1, 'a tap on "4" at score 1');
  await page.close();
});
