// The page's keys during play, frame by frame on the canvas: steering, the PC's repeat of a
// held key (the browser's own repeats ignored), and the three break keys.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import * as web from "../../harness/web/harness.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

const site = SiteInBrowser();
let font;

before(() => {
  font = web.ExpectedScreen("first").font;
});

// The score and the ship's column (from 1; 0 when it is not on row 12) on the canvas.
async function Frame(page) {
  const { cells } = await web.ReadScreen(page, font);
  const score = /^Score: (\d+) /.exec(web.RowText(cells[24]));
  return {
    score: score ? Number(score[1]) : null,
    ship: cells[11].indexOf("v".charCodeAt(0)) + 1,
    cells,
  };
}

// Plays the page's clock 10 ms at a time up to the frame with score; act(frame) runs at every
// step on the way, and on the frame itself.
async function PlayTo(page, clock, score, act = async () => {}) {
  return web.Until(
    page,
    clock,
    async () => {
      const frame = await Frame(page);
      await act(frame);
      return frame.score === score ? frame : null;
    },
    20000,
    `the frame with score ${score}`,
    10,
  );
}

test(
  '"4" and "6" typed during play steer the ship ' + "one column a key, other keys do nothing",
  async () => {
    const { page, clock } = await web.OpenGame(site.browser, site.server);
    // A key typed while a frame shows is taken by the next, whose ship shows a frame later.
    const typed = [
      { score: 1, key: "4", move: -1 },
      { score: 3, key: "4", move: -1 },
      { score: 5, key: "6", move: +1 },
      { score: 7, key: "x", move: 0 },
    ];
    for (const { score, key, move } of typed) {
      await PlayTo(page, clock, score);
      await page.keyboard.press(key);
      const before = await PlayTo(page, clock, score + 1);
      const after = await PlayTo(page, clock, score + 2);
      assert.equal(after.ship - before.ship, move, `"${key}" typed at score ${score}`);
    }
    await page.close();
  },
);

test("a held key repeats at the PC's pace, first after 500 ms, then 10.9 times a second", async (t) => {
  const pcRepeat = 1000 / 10.9;
  // The holds of 860 and 1400 ms end more than a tick after the last repeat they make, so the
  // game has taken that repeat when the key is let go; the hold of 520 ms ends 20 ms after
  // its first repeat, before the game's next look at its keys, and the repeat is still its.
  for (const held of [300, 520, 860, 1400]) {
    await t.test(`held ${held} ms`, async () => {
      const { page, clock } = await web.OpenGame(site.browser, site.server);
      const start = await PlayTo(page, clock, 1);
      await page.keyboard.down("6");
      // The browser repeats the key its own way meanwhile: 30 times a second after 500 ms.
      let time = 0;
      for (; time + 33 < held - 150; time += 33) {
        await clock.Advance(33);
        if (time >= 500) await page.keyboard.down("6");
      }
      await clock.Advance(held - time);
      await page.keyboard.up("6");
      const keys = 1 + (held < 500 ? 0 : 1 + Math.floor((held - 500) / pcRepeat));
      // The ship takes one key a frame: a frame after the last it has moved one column a key.
      const end = await PlayTo(page, clock, 2 + keys + 2);
      assert.equal(end.ship - start.ship, keys, `${keys} keys from the held "6"`);
      await page.close();
    });
  }
});

// The keys as Chromium gives them: Ctrl+Pause on the Pause key, Ctrl with the Break key
// (which Chromium calls "Cancel"), and Ctrl+\.
const breakKeys = [
  { name: "Ctrl+Pause", key: "Pause", code: "Pause", windowsVirtualKeyCode: 19 },
  { name: "Ctrl+Break", key: "Cancel", code: "Pause", windowsVirtualKeyCode: 3 },
  { name: "Ctrl+\\", key: "\\", code: "Backslash", windowsVirtualKeyCode: 220 },
];

test("the break keys end the game at once, with the end message", async (t) => {
  for (const { name, ...event } of breakKeys) {
    await t.test(name, async () => {
      const { page, clock } = await web.OpenGame(site.browser, site.server);
      await PlayTo(page, clock, 3);
      const session = clock.session;
      await page.keyboard.down("Control");
      await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", modifiers: 2, ...event });
      await session.send("Input.dispatchKeyEvent", { type: "keyUp", modifiers: 2, ...event });
      await page.keyboard.up("Control");
      await web.UntilState(page, clock, "ended", 500);
      assert.equal(await page.$eval("#message", (m) => m.textContent), "The game has ended.");
      await page.close();
    });
  }
});
