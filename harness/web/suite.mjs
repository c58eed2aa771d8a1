// The page tests' shared setup: for one test file, the site served and one browser, both closed
// after its last test.
import { after, before } from "node:test";

import { LaunchChromium, RequireSite, ServeSite } from "./harness.mjs";

// The server and the browser a test file's tests open their pages with, there from its first
// test on.
export function SiteInBrowser(Launch = () => LaunchChromium()) {
  const site = { server: null, browser: null };
  before(async () => {
    RequireSite();
    site.server = await ServeSite();
    site.browser = await Launch();
  });
  after(async () => {
    await site.browser?.close();
    await site.server?.close();
  });
  return site;
}
