// The page's kept files and the networks a returning player meets: a new build on a static
// server that sends no cache headers, a network that takes requests and answers none, and a
// sandboxed frame, where the page may keep no files at all. The service worker runs on the
// browser's own clock, so these tests do too: each waits for an event, with a limit far
// beyond what a loaded machine needs, but for the one time the worker promises.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import * as web from "../../harness/web/harness.mjs";

let browser;
let font;

before(async () => {
  web.RequireSite();
  font = web.ExpectedScreen("first").font;
  browser = await web.LaunchChromium();
});

after(async () => {
  await browser?.close();
});

// The first visit: the page open until its worker keeps every file.
async function Visit(url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await web.UntilKept(page);
  await page.close();
}

// The page's state: "none" while a navigation replaces the page, "no answer" while the
// page cannot run a script for a second (it waits for its document).
const State = (page) =>
  Promise.race([
    web.State(page).catch(() => "none"),
    new Promise((resolve) => setTimeout(resolve, 1000, "no answer")),
  ]);

async function Playing(page, limitMs, what) {
  await web.Until(
    page,
    web.realTime,
    async () => (await State(page)) === "playing",
    limitMs,
    async () => `${what} (state "${await State(page)}")`,
    50,
  );
}

test("a new build on a static server without cache headers reaches the next visit", async () => {
  // The site as deployed a month ago.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "mirval-site-"));
  const server = await web.ServeSite(folder, {}, { plain: true });
  try {
    fs.cpSync(web.siteDir, folder, { recursive: true });
    const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
    for (const file of fs.readdirSync(folder))
      fs.utimesSync(path.join(folder, file), monthAgo, monthAgo);
    await Visit(server.url);
    // The new build, its page and its script changed.
    const index = path.join(folder, "index.html");
    const html = fs.readFileSync(index, "utf8");
    assert.match(html, /<title>Mirvaldoskenth<\/title>/);
    fs.writeFileSync(
      index,
      html.replace("<title>Mirvaldoskenth</title>", "<title>Mirvaldoskenth, the new build</title>"),
    );
    fs.appendFileSync(path.join(folder, "page.js"), '\nwindow.build = "new";\n');
    const page = await browser.newPage();
    await page.goto(server.url, { waitUntil: "domcontentloaded" });
    await Playing(page, 60000, "the game playing");
    assert.equal(await page.title(), "Mirvaldoskenth, the new build", "the new page");
    assert.equal(await page.evaluate(() => window.build), "new", "the new script");
    await page.close();
  } finally {
    await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test(
  "a network that takes requests and never answers: " +
    "the page plays from its kept files within 5 s",
  async () => {
    const server = await web.ServeSite();
    try {
      await Visit(server.url);
      server.Hanging(true);
      const page = await browser.newPage();
      // The page's time, from its navigation, at which the game started.
      await page.evaluateOnNewDocument(() => {
        new MutationObserver(() => {
          if (document.body?.dataset.state === "playing") window.playingAt ??= performance.now();
        }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-state"] });
      });
      const going = page
        .goto(server.url, { waitUntil: "domcontentloaded", timeout: 60000 })
        .catch((why) => why);
      await Playing(page, 15000, "the game playing from its kept files");
      const at = await page.evaluate(() => window.playingAt);
      assert.ok(at <= 5000, `the game started ${Math.round(at)} ms after the page was asked for`);
      await web.Until(
        page,
        web.realTime,
        async () => (await web.ReadScreen(page, font)).cells[24][0] !== 0,
        60000,
        "the game on the canvas",
        50,
      );
      const loaded = await going;
      assert.ok(!(loaded instanceof Error), `the page loaded: ${loaded}`);
      await page.close();
    } finally {
      server.Hanging(false);
      await server.close();
    }
  },
);

test("in a sandboxed frame, where no files may be kept, the page plays", async () => {
  const frame =
    "<!DOCTYPE html><title>A frame</title><iframe " +
    'sandbox="allow-scripts" src="/" width="800" height="600"></iframe>';
  const server = await web.ServeSite(web.siteDir, { "/framed.html": frame }, { cors: true });
  try {
    const page = await browser.newPage();
    await page.goto(`${server.url}framed.html`, { waitUntil: "domcontentloaded" });
    let game;
    await web.Until(
      page,
      web.realTime,
      async () =>
        (game = page.frames().find((f) => f !== page.mainFrame() && f.url() === server.url)),
      60000,
      "the framed page",
    );
    await Playing(game, 60000, "the framed game playing");
    await web.Until(
      game,
      web.realTime,
      async () => (await web.ReadScreen(game, font)).cells[24][0] !== 0,
      60000,
      async () => `the game on the canvas: ${await web.Shown(game, font)}`,
      50,
    );
    await page.close();
  } finally {
    await server.close();
  }
});
