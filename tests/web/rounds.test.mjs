// The game's rounds on the page, each read back from the canvas and held against the game's
// own code run in-process: the first round, the second after "y", keys typed while the page
// loads, and the end after "n" with playing again.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as web from "../../harness/web/harness.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

const site = SiteInBrowser();

test("the first round without keys shows the in-process game's screen at its prompt", async () => {
  const { page, clock } = await web.OpenGame(site.browser, site.server);
  await web.UntilScreen(page, clock, web.ExpectedScreen("first"));
  assert.equal(await web.State(page), "playing");
  await page.close();
});

test('the prompt sleeps until a key, and "y" plays the second round as the in-process game does', async () => {
  const { page, clock } = await web.OpenGame(site.browser, site.server);
  await web.UntilScreen(page, clock, web.ExpectedScreen("first"));
  // The question needs nothing but a key: no timer wakes the program while it waits.
  await page.evaluate(() => {
    window.timersSet = 0;
    const set = window.setTimeout;
    window.setTimeout = (...rest) => {
      ++window.timersSet;
      return set(...rest);
    };
  });
  await clock.Advance(10000);
  assert.equal(await page.evaluate(() => window.timersSet), 0, "timers set at the prompt in 10 s");
  await page.keyboard.press("y");
  await web.UntilScreen(page, clock, web.ExpectedScreen("second"));
  await page.close();
});

test("keys typed while the page loads are the first round's", async () => {
  const keys = ["4", "4", "6", "x", "4"];
  const { page, clock } = await web.OpenGame(site.browser, site.server, {
    beforeStart: async (page) => {
      assert.equal(await web.State(page), "loading");
      for (const key of keys) await page.keyboard.press(key);
    },
  });
  await web.UntilScreen(page, clock, web.ExpectedScreen("first", ...keys));
  await page.close();
});

test('"n" ends the game with the end message, and playing again starts it afresh', async (t) => {
  const { page, clock } = await web.OpenGame(site.browser, site.server);
  const first = web.ExpectedScreen("first");
  for (const again of ["the button", "Enter", "Space"]) {
    await t.test(`again by ${again}`, async () => {
      await web.UntilScreen(page, clock, first);
      await page.keyboard.press("n");
      await web.UntilState(page, clock, "ended");
      assert.equal(await page.$eval("#message", (m) => m.textContent), "The game has ended.");
      assert.equal(await page.$eval("#again", (b) => b.hidden || b.offsetParent === null), false);
      if (again === "the button") await web.Click(page, "#again");
      else await page.keyboard.press(again === "Enter" ? "Enter" : " ");
      await web.UntilState(page, clock, "playing");
      assert.equal(await page.$eval("#message", (m) => m.textContent), "");
      // The new game's first frames replace the last one's prompt.
      await web.Until(
        page,
        clock,
        async () =>
          web.Differences((await web.ReadScreen(page, first.font)).cells, first.cells) !== "",
        5000,
        "a new round on the canvas",
      );
    });
  }
  await web.UntilScreen(page, clock, first);
  await page.close();
});
