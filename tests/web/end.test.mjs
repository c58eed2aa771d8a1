// The end of the game: its message and "Play again" clear of the picture's title, score and
// prompt at a desk and on a phone both ways up, and a tap anywhere playing again, though not
// the touch of "n" that ended it.
import assert from "node:assert/strict";
import { before, test } from "node:test";

import * as web from "../../harness/web/harness.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

const site = SiteInBrowser();
let first;

before(() => {
  first = web.ExpectedScreen("first");
});

const Box = (page, selector) =>
  page.$eval(selector, (element) => {
    const { left, top, right, bottom } = element.getBoundingClientRect();
    return { left, top, right, bottom };
  });

const Overlap = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// Where on the page a row's text is: the cells from its first lit one to its last.
function TextBox(picture, cells, row) {
  const lit = cells[row - 1]
    .map((code, column) => (code > 32 && code !== 255 ? column : -1))
    .filter((c) => c >= 0);
  const cell = {
    width: (picture.right - picture.left) / 40,
    height: (picture.bottom - picture.top) / 25,
  };
  return {
    left: picture.left + lit[0] * cell.width,
    right: picture.left + (lit.at(-1) + 1) * cell.width,
    top: picture.top + (row - 1) * cell.height,
    bottom: picture.top + row * cell.height,
  };
}

const screens = [
  { name: "at a desk, 1366x768", viewport: { width: 1366, height: 768 } },
  {
    name: "a phone upright, 390x844",
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true },
  },
  {
    name: "a phone lying, 844x390",
    viewport: { width: 844, height: 390, isMobile: true, hasTouch: true },
  },
  { name: "a small window, 320x240", viewport: { width: 320, height: 240 } },
];

test(
  'the end message and "Play again" leave the ' + "title, the score and the prompt in sight",
  async (t) => {
    for (const { name, viewport } of screens) {
      await t.test(name, async () => {
        const { page, clock } = await web.OpenGame(site.browser, site.server, { viewport });
        await web.UntilScreen(page, clock, first);
        await page.keyboard.press("n");
        await web.UntilState(page, clock, "ended");
        const { cells } = await web.ReadScreen(page, first.font);
        const picture = await Box(page, "#screen");
        const whole = { left: 0, top: 0, right: viewport.width, bottom: viewport.height };
        for (const selector of ["#message", "#again"]) {
          const box = await Box(page, selector);
          assert.ok(
            box.left >= 0 &&
              box.top >= 0 &&
              box.right <= viewport.width &&
              box.bottom <= viewport.height,
            `${selector} on the page: ${JSON.stringify(box)} in ${JSON.stringify(whole)}`,
          );
          for (const text of [".:MIRVALDOSKENTH:.", "You scored", "Play again"]) {
            const row = web.RowOf(cells, text);
            assert.ok(row > 0, `"${text}" on the screen:\n${web.ScreenText(cells)}`);
            const rowBox = TextBox(picture, cells, row);
            assert.ok(
              !Overlap(box, rowBox),
              `${selector} ${JSON.stringify(box)} covers "${text}" ${JSON.stringify(rowBox)}`,
            );
          }
        }
        await page.close();
      });
    }
  },
);

test("once the game has ended, a tap anywhere plays again", async () => {
  const { page, clock } = await web.OpenGame(site.browser, site.server, {
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true },
  });
  await web.UntilScreen(page, clock, first);
  await page.keyboard.press("n");
  await web.UntilState(page, clock, "ended");
  await web.Click(page, "#screen");
  await web.UntilState(page, clock, "playing");
  await web.Until(
    page,
    clock,
    async () => web.Differences((await web.ReadScreen(page, first.font)).cells, first.cells) !== "",
    5000,
    "a new round on the canvas",
  );
  await page.close();
});

// Touches reach the renderer only as it makes frames, which virtual time holds back: this
// test runs on the page's own clock, and waits on the page's count of touches.
test('the touch of "n" that ends the game does not play again', async () => {
  const page = await site.browser.newPage();
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await page.goto(site.server.url, { waitUntil: "domcontentloaded" });
  await web.Until(
    page,
    web.realTime,
    async () => web.RowOf((await web.ReadScreen(page, first.font)).cells, "Play again") > 0,
    30000,
    "the prompt",
    50,
  );
  await page.evaluate(() => {
    window.clicks = 0;
    window.addEventListener("click", () => ++window.clicks);
  });
  const { left, top, right, bottom } = await Box(page, 'button[data-key="n"]');
  await page.touchscreen.tap((left + right) / 2, (top + bottom) / 2);
  await web.Until(
    page,
    web.realTime,
    () => page.evaluate(() => window.clicks === 1),
    10000,
    "the tap's click",
    10,
  );
  assert.equal(await web.State(page), "ended");
  await page.close();
});
