// The page as search engines, phones and app launchers see it: its description, a manifest
// that Chromium would install, and icons of the ship, centred, at every size they ask for.
import assert from "node:assert/strict";
import { test } from "node:test";

import * as web from "../../harness/web/harness.mjs";
import { SiteInBrowser } from "../../harness/web/suite.mjs";

const site = SiteInBrowser(() => web.LaunchChromium([], { pressStart: false }));

test("the page has a description and a manifest that Chromium finds installable", async () => {
  const page = await site.browser.newPage();
  await page.goto(site.server.url, { waitUntil: "load" });
  const description = await page.$eval('meta[name="description"]', (meta) => meta.content);
  assert.match(description, /Mirvaldoskenth.*4 and 6/);
  const session = await page.createCDPSession();
  const { errors, url } = await session.send("Page.getAppManifest");
  assert.ok(url.endsWith("manifest.webmanifest"), url);
  assert.deepEqual(errors, [], "the manifest parses");
  const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
  assert.deepEqual(
    installabilityErrors.map((e) => e.errorId),
    [],
  );
  await page.close();
});

// Each icon's lit pixels, read back in the page: their box and how far the farthest is from
// the middle.
async function Lit(page, src) {
  return page.evaluate(async (src) => {
    const image = new Image();
    image.src = src;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let [left, top, right, bottom, farthest] = [image.width, image.height, -1, -1, 0];
    for (let y = 0; y < image.height; ++y)
      for (let x = 0; x < image.width; ++x) {
        if (data[(y * image.width + x) * 4] < 128) continue;
        [left, top, right, bottom] = [
          Math.min(left, x),
          Math.min(top, y),
          Math.max(right, x + 1),
          Math.max(bottom, y + 1),
        ];
        const corner = Math.hypot(
          Math.max(Math.abs(x - image.width / 2), Math.abs(x + 1 - image.width / 2)),
          Math.max(Math.abs(y - image.height / 2), Math.abs(y + 1 - image.height / 2)),
        );
        farthest = Math.max(farthest, corner);
      }
    return { width: image.width, height: image.height, left, top, right, bottom, farthest };
  }, src);
}

test("the icons show the ship centred, the maskable one inside the circle every mask keeps", async () => {
  const page = await site.browser.newPage();
  await page.goto(site.server.url, { waitUntil: "load" });
  const { manifest, touch } = await page.evaluate(async () => ({
    manifest: await (await fetch("manifest.webmanifest")).json(),
    touch: document.querySelector('link[rel="apple-touch-icon"]').href,
  }));
  const icons = manifest.icons.map(({ src, sizes, purpose }) => ({ src, sizes, purpose }));
  icons.push({ src: touch, sizes: "180x180", purpose: "any" });
  const pngs = icons.filter((icon) => icon.src.endsWith(".png"));
  assert.deepEqual(pngs.map((i) => `${i.sizes} ${i.purpose}`).sort(), [
    "180x180 any",
    "192x192 any",
    "512x512 any",
    "512x512 maskable",
  ]);
  for (const icon of icons) {
    const lit = await Lit(page, new URL(icon.src, site.server.url).href);
    if (icon.sizes !== "any") assert.equal(`${lit.width}x${lit.height}`, icon.sizes, icon.src);
    assert.ok(lit.right > lit.left, `${icon.src} shows the ship`);
    // Centred to within one of the icon's own pixels.
    assert.ok(
      Math.abs(lit.left - (lit.width - lit.right)) <= 1,
      `${icon.src} centred across: ${JSON.stringify(lit)}`,
    );
    assert.ok(
      Math.abs(lit.top - (lit.height - lit.bottom)) <= 1,
      `${icon.src} centred down: ${JSON.stringify(lit)}`,
    );
    if (icon.purpose === "maskable")
      assert.ok(lit.farthest <= 0.4 * lit.width, `${icon.src} inside the mask's circle`);
  }
  await page.close();
});
