// The start card: the game's name and keys while the page loads, no frame before the player
// starts, and the key or tap that starts the first game never the game's.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import * as web from "../../harness/web/harness.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

const site = SiteInBrowser(() => web.LaunchChromium([], { pressStart: false }));
let first;

before(() => {
  first = web.ExpectedScreen("first");
});

const Card = (page) =>
  page.evaluate(() => {
    const card = document.getElementById("card");
    const seen = (selector) =>
      [...card.querySelectorAll(selector)].some((e) => e.getClientRects().length > 0);
    return {
      shown: !card.hidden && card.getBoundingClientRect().height > 0,
      text: card.textContent,
      status: document.getElementById("card-status").textContent,
      deskKeys: seen(".keys-desk"),
      touchKeys: seen(".keys-touch"),
    };
  });

const cases = [
  {
    name: 'at a desk, the key "4"',
    viewport: { width: 1366, height: 768 },
    touch: false,
    Start: (page) => page.keyboard.press("4"),
  },
  {
    name: "on a phone, a tap on the card",
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true },
    touch: true,
    Start: (page) => web.Click(page, "#card"),
  },
  {
    name: 'on a phone, a tap on the on-screen key "4"',
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true },
    touch: true,
    Start: (page) => web.Click(page, 'button[data-key="4"]'),
  },
];

test(
  "the start card shows the game and its keys, and the first " +
    "game starts on a key or a tap that is not the game's",
  async (t) => {
    // The key that starts, given to the game, would move the ship in the first frame.
    assert.notDeepEqual(web.ExpectedScreen("first", "4").cells, first.cells);
    for (const { name, viewport, touch, Start } of cases) {
      await t.test(name, async () => {
        const { page, clock } = await web.OpenGame(site.browser, site.server, {
          viewport,
          beforeStart: async (page) => {
            await page.evaluate(() => {
              window.draws = [];
              const put = CanvasRenderingContext2D.prototype.putImageData;
              CanvasRenderingContext2D.prototype.putImageData = function (...rest) {
                window.draws.push(performance.now());
                return put.apply(this, rest);
              };
            });
            const card = await Card(page);
            assert.equal(card.shown, true, "the card while the page loads");
            assert.equal(card.status, "Loading the game…");
          },
        });
        await web.UntilState(page, clock, "ready");
        const card = await Card(page);
        assert.equal(card.shown, true);
        assert.equal(card.status, "Press a key or tap to start");
        assert.match(card.text, /Mirvaldoskenth/);
        assert.deepEqual(
          [card.deskKeys, card.touchKeys],
          [!touch, touch],
          "the keys of this screen",
        );
        assert.match(
          card.text,
          touch ? /◀ 4.*6 ▶/s : /4.*6.*top row or the keypad.*y.*n.*Ctrl.*Break/s,
        );
        // Ten seconds on the card: the program has not started, nothing is drawn.
        await clock.Advance(10000);
        assert.equal(await web.State(page), "ready");
        assert.deepEqual(await page.evaluate(() => window.draws), []);
        const startedAt = await page.evaluate(() => performance.now());
        await Start(page);
        await web.UntilState(page, clock, "playing");
        assert.equal((await Card(page)).shown, false, "the card gone");
        await web.UntilScreen(page, clock, first);
        const firstDraw = await page.evaluate(() => window.draws[0]);
        assert.ok(
          firstDraw >= startedAt,
          `the first frame ${firstDraw} ms, the start ${startedAt} ms`,
        );
        await page.close();
      });
    }
  },
);
