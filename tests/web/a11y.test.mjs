// The page for any reader: axe-core's rules at a desk and on a phone, on the start card, in
// play, at the replay question and at the end, and what the page's live region tells a
// screen reader at each.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { before, test } from "node:test";

import { Violations } from "../../harness/web/axe.mjs";
import * as web from "../../harness/web/harness.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

const site = SiteInBrowser(() => web.LaunchChromium([], { pressStart: false }));
let first;

before(() => {
  first = web.ExpectedScreen("first");
});

const News = (page) => page.$eval("#news", (news) => news.textContent);

async function Score(page) {
  const { cells } = await web.ReadScreen(page, first.font);
  const score = /^Score: (\d+) /.exec(web.RowText(cells[24]));
  return score ? Number(score[1]) : null;
}

const screens = [
  { name: "at a desk", viewport: { width: 1366, height: 768 } },
  {
    name: "on a phone",
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  },
];

test(
  "axe finds nothing on the card, in play, at the " +
    "question and at the end; the live region tells each",
  async (t) => {
    for (const { name, viewport } of screens) {
      await t.test(name, async () => {
        const { page, clock } = await web.OpenGame(site.browser, site.server, { viewport });
        const states = [
          ["the start card", () => web.UntilState(page, clock, "ready"), ""],
          [
            "play",
            async () => {
              await page.keyboard.press("Enter");
              await web.Until(page, clock, async () => (await Score(page)) === 3, 10000, "score 3");
            },
            "",
          ],
          [
            "the replay question",
            () => web.UntilScreen(page, clock, first),
            "Crashed. You scored 12. Play again? y or n",
          ],
          [
            "the end",
            async () => {
              await page.keyboard.press("n");
              await web.UntilState(page, clock, "ended");
            },
            "The game has ended.",
          ],
        ];
        for (const [state, Reach, news] of states) {
          await Reach();
          assert.equal(await News(page), news, `the live region at ${state}`);
          assert.deepEqual(await Violations(page, clock), [], `axe at ${state}`);
        }
        await page.close();
      });
    }
  },
);

test("the page can be zoomed, has a heading, and the canvas a name", async () => {
  const { page, clock } = await web.OpenGame(site.browser, site.server);
  await web.UntilState(page, clock, "ready");
  const seen = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name="viewport"]').content,
    heading: document.querySelector("h1")?.textContent,
    canvas: document.getElementById("screen").getAttribute("aria-label"),
    live: document.getElementById("news").getAttribute("role"),
  }));
  assert.doesNotMatch(seen.viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
  assert.equal(seen.heading, "Mirvaldoskenth");
  assert.ok(seen.canvas, "the canvas has a name");
  assert.equal(seen.live, "status", "a polite live region");
  await page.close();
});

test("why the game cannot go on is told as it is shown", async () => {
  // The program's WebAssembly missing: the page cannot start the game, and says why.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "mirval-site-"));
  fs.cpSync(web.siteDir, folder, { recursive: true });
  fs.rmSync(path.join(folder, "mirvaldoskenth.wasm"));
  const broken = await web.ServeSite(folder);
  try {
    const page = await site.browser.newPage();
    await page.goto(broken.url, { waitUntil: "domcontentloaded" });
    const clock = await web.VirtualClock(page);
    await web.UntilState(page, clock, "error");
    const [message, news] = await page.evaluate(() => [
      document.getElementById("message").textContent,
      document.getElementById("news").textContent,
    ]);
    assert.match(message, /mirvaldoskenth\.wasm: 404/);
    assert.equal(news, message);
    assert.deepEqual(await Violations(page, clock), []);
    await page.close();
  } finally {
    await broken.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
