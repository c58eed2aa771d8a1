// The README's picture of the page, as a desktop browser shows it in headless Chromium: the
// start card a first visit shows, and beside it the end of a real game, the first round
// played to its prompt and answered "n". Usage: node tools/page_screenshot.mjs OUT.png
import fs from "node:fs";

import * as web from "../harness/web/harness.mjs";

const out = process.argv[2];
if (!out) {
  console.error("usage: node tools/page_screenshot.mjs OUT.png");
  process.exit(2);
}
web.RequireSite();
const server = await web.ServeSite();
const browser = await web.LaunchChromium([], { pressStart: false });
try {
  const viewport = { width: 800, height: 600 };
  const { page, clock } = await web.OpenGame(browser, server, { viewport });
  await web.UntilState(page, clock, "ready");
  const card = await page.screenshot({ encoding: "base64" });
  await page.keyboard.press("Enter");
  await web.UntilScreen(page, clock, web.ExpectedScreen("first"));
  await page.keyboard.press("n");
  await web.UntilState(page, clock, "ended");
  const end = await page.screenshot({ encoding: "base64" });
  // The two side by side, a grey line between them.
  const both = await page.evaluate(
    async (shots, { width, height }) => {
      const gap = 8;
      const canvas = document.createElement("canvas");
      canvas.width = 2 * width + gap;
      canvas.height = height;
      const context = canvas.getContext("2d");
      context.fillStyle = "#555";
      context.fillRect(0, 0, canvas.width, canvas.height);
      for (const [index, shot] of shots.entries()) {
        const image = new Image();
        image.src = `data:image/png;base64,${shot}`;
        await image.decode();
        context.drawImage(image, index * (width + gap), 0);
      }
      return canvas.toDataURL("image/png").split(",")[1];
    },
    [card, end],
    viewport,
  );
  fs.writeFileSync(out, Buffer.from(both, "base64"));
} finally {
  await browser.close();
  await server.close();
}
