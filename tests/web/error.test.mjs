// A run-time error on the page: a round played past a score of 32767 is error 6, its report
// line shown on the page and told to a screen reader. The round is steered by a pilot in the
// page that reads each frame off the canvas and types its keys as the page's key events,
// while the page's clock runs in virtual time: 32768 frames, half an hour of play, in well
// under a minute.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as web from "../../harness/web/harness.mjs";
import { Pilot } from "../../harness/web/pilot.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

const site = SiteInBrowser();

test("a round past a score of 32767 ends in error 6, its report line on the page", async () => {
  const { font } = web.ExpectedScreen("first");
  // Early in the day, where the frame's deadline, a single-precision number of seconds since
  // midnight, is fine enough for every frame to wait its length: the page's time zone is one
  // in which the hour has just struck midnight.
  const hour = new Date().getUTCHours();
  const timezone = hour <= 12 ? `Etc/GMT+${hour}` : `Etc/GMT-${24 - hour}`;
  const { page, clock } = await web.OpenGame(site.browser, site.server, {
    timezone,
    beforeStart: (page) => page.evaluate(Pilot, font, web.picture),
  });
  await web.UntilState(page, clock, "playing");
  // At 18.2 frames a second, 32768 frames take 30 minutes.
  let state;
  for (let minutes = 0; minutes < 40; ++minutes) {
    await clock.Advance(60000);
    state = await web.State(page);
    if (state !== "playing") break;
    const { cells } = await web.ReadScreen(page, font);
    assert.equal(
      web.RowOf(cells, "Play again"),
      0,
      `the pilot crashed:\n${web.ScreenText(cells)}\n` +
        JSON.stringify(await page.evaluate(() => window.pilot)),
    );
  }
  assert.equal(state, "error");
  assert.equal(await page.$eval("#message", (m) => m.textContent), "Error 6 at pgm-ctr: 14");
  // A screen reader is told the same line.
  assert.equal(await page.$eval("#news", (m) => m.textContent), "Error 6 at pgm-ctr: 14");
  const pilot = await page.evaluate(() => window.pilot);
  assert.ok(pilot.looks > 30000, JSON.stringify(pilot));
  await page.close();
});
