// The README's picture of the page: the first round played in headless Chromium to its
// prompt, the page as a desktop browser shows it. Usage: node tools/page_screenshot.mjs OUT.png
import fs from 'node:fs';

import * as web from '../harness/web/harness.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node tools/page_screenshot.mjs OUT.png');
  process.exit(2);
}
web.RequireSite();
const server = await web.ServeSite();
const browser = await web.LaunchChromium();
try {
  const { page, clock } = await web.OpenGame(browser, server, {
    viewport: { width: 800, height: 600 },
  });
  await web.UntilScreen(page, clock, web.ExpectedScreen('first'));
  fs.writeFileSync(out, await page.screenshot({ type: 'png' }));
} finally {
  await browser.close();
  await server.close();
}
