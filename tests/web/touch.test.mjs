// The on-screen keys of a touch screen: left and right under separate thumbs upright and
// lying, clear of the phone's rounded corners and notch, the picture centred in the room they
// leave, "y" and "n" only at the replay question, names that hold their labels, and a key
// held while any finger is on it and let go when the page loses the focus.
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
    const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
    return {
      left,
      top,
      right,
      bottom,
      width,
      height,
      shown: element.checkVisibility({ visibilityProperty: true }),
    };
  });

const Overlap = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const Near = (a, b, what) => assert.ok(Math.abs(a - b) < 1.5, `${what}: ${a}, not ${b}`);

const phones = [
  {
    name: "upright, 390x844",
    width: 390,
    height: 844,
    insets: { top: 47, left: 0, right: 0, bottom: 34 },
  },
  {
    name: "lying, 844x390",
    width: 844,
    height: 390,
    insets: { top: 0, left: 47, right: 47, bottom: 21 },
  },
];

test("the on-screen keys sit under the thumbs, the picture centred in the room they leave", async (t) => {
  for (const { name, width, height, insets } of phones) {
    await t.test(name, async () => {
      const viewport = { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
      const { page, clock } = await web.OpenGame(site.browser, site.server, {
        viewport,
        beforeStart: (_page, { session }) =>
          session.send("Emulation.setSafeAreaInsetsOverride", { insets }),
      });
      await web.UntilState(page, clock, "playing");
      const safe = {
        left: insets.left,
        top: insets.top,
        right: width - insets.right,
        bottom: height - insets.bottom,
      };
      const picture = await Box(page, "#screen");
      const room = await Box(page, "#room");
      const keys = {};
      for (const key of ["4", "6", "y", "n"])
        keys[key] = await Box(page, `button[data-key="${key}"]`);
      Near(picture.width / picture.height, 4 / 3, "the picture is 4:3");
      Near(
        (picture.left + picture.right) / 2,
        (room.left + room.right) / 2,
        "the picture centred across the room",
      );
      Near(
        (picture.top + picture.bottom) / 2,
        (room.top + room.bottom) / 2,
        "the picture centred down the room",
      );
      assert.ok(
        picture.width >= room.width - 1.5 || picture.height >= room.height - 1.5,
        "as large as the room allows",
      );
      for (const [key, box] of Object.entries(keys)) {
        assert.ok(!Overlap(box, room), `"${key}" is clear of the room`);
        assert.ok(
          box.left >= safe.left &&
            box.right <= safe.right &&
            box.top >= safe.top &&
            box.bottom <= safe.bottom,
          `"${key}" inside the safe area: ${JSON.stringify(box)}`,
        );
        assert.ok(box.width >= 44 && box.height >= 44, `"${key}" large enough for a thumb`);
      }
      assert.ok(
        room.left >= safe.left &&
          room.right <= safe.right &&
          room.top >= safe.top &&
          room.bottom <= safe.bottom,
        "the room inside the safe area",
      );
      // Left and right under separate thumbs: the bottom corners upright, either side of the
      // picture lying down.
      assert.ok(
        keys["4"].right < width / 2 && keys["6"].left > width / 2,
        "one key either side of the middle",
      );
      if (width < height) {
        assert.ok(
          keys["4"].left - safe.left < 20 && keys["6"].right > safe.right - 20,
          "at the edges",
        );
        assert.ok(
          keys["4"].bottom > safe.bottom - 20 && keys["6"].bottom > safe.bottom - 20,
          "at the bottom",
        );
      } else {
        assert.ok(
          keys["4"].right <= picture.left && keys["6"].left >= picture.right,
          "either side of the picture",
        );
      }
      assert.deepEqual([keys.y.shown, keys.n.shown], [false, false], '"y" and "n" hidden in play');
      await web.UntilScreen(page, clock, first);
      assert.deepEqual(
        [(await Box(page, '[data-key="y"]')).shown, (await Box(page, '[data-key="n"]')).shown],
        [true, true],
        '"y" and "n" shown at the replay question',
      );
      await page.keyboard.press("y");
      await web.Until(
        page,
        clock,
        async () => !(await Box(page, '[data-key="y"]')).shown,
        2000,
        '"y" hidden in the next round',
      );
      await page.close();
    });
  }
});

test("each key's name holds the label it shows", async () => {
  const { page, clock } = await web.OpenGame(site.browser, site.server, {
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true },
  });
  await web.UntilScreen(page, clock, first);
  for (const key of ["4", "6", "y", "n"]) {
    const button = await page.$(`button[data-key="${key}"]`);
    const { name } = await page.accessibility.snapshot({ root: button, interestingOnly: false });
    // The arrows are pictures of the direction, which the name says in words.
    const label = (await button.evaluate((b) => b.textContent)).replace(/[◀▶]/g, "").trim();
    assert.ok(name.includes(label), `"${key}": the name "${name}" holds the label "${label}"`);
  }
  await page.close();
});

// Touches reach the renderer only as it makes frames, which virtual time holds back: this
// test runs on the page's own clock, and waits on the page's count of touches, never on time.
test("a key is held while any finger is on it, and let go when the page loses the focus", async () => {
  const page = await site.browser.newPage();
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await page.goto(site.server.url, { waitUntil: "domcontentloaded" });
  await web.Until(
    page,
    web.realTime,
    async () => (await web.State(page)) === "playing",
    20000,
    "the game playing",
    20,
  );
  await page.evaluate(() => {
    window.touches = { down: 0, up: 0 };
    window.addEventListener("pointerdown", () => ++window.touches.down);
    window.addEventListener("pointerup", () => ++window.touches.up);
  });
  const { left, top, width, height } = await Box(page, 'button[data-key="6"]');
  const Touches = (down, up) =>
    web.Until(
      page,
      web.realTime,
      () =>
        page.evaluate(
          (down, up) => window.touches.down === down && window.touches.up === up,
          down,
          up,
        ),
      10000,
      `${down} touches and ${up} lifts`,
      10,
    );
  const Held = () => page.$eval('button[data-key="6"]', (b) => b.classList.contains("down"));
  const one = await page.touchscreen.touchStart(left + width / 3, top + height / 2);
  await Touches(1, 0);
  const two = await page.touchscreen.touchStart(left + (2 * width) / 3, top + height / 2);
  await Touches(2, 0);
  assert.equal(await Held(), true, "held by two fingers");
  await one.end();
  await Touches(2, 1);
  assert.equal(await Held(), true, "still held by the second finger");
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  assert.equal(await Held(), false, "let go once the page has lost the focus");
  await two.end();
  await Touches(2, 2);
  assert.equal(await Held(), false);
  // A new touch holds it again, and lifting it lets go.
  const three = await page.touchscreen.touchStart(left + width / 2, top + height / 2);
  await Touches(3, 2);
  assert.equal(await Held(), true, "held by a new touch");
  await three.end();
  await Touches(3, 3);
  assert.equal(await Held(), false);
  await page.close();
});
