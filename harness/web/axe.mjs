// axe-core's accessibility rules run over a page of the game, from harness/web's own
// @axe-core/puppeteer (npm ci), while the page's clock in virtual time runs for axe's timers.
let AxePuppeteer;

// The rules the page breaks, one line each: the rule, what it asks and where it is broken.
export async function Violations(page, clock) {
  try {
    AxePuppeteer ??= (await import("@axe-core/puppeteer")).AxePuppeteer;
  } catch {
    throw new Error(
      `@axe-core/puppeteer is not installed: run npm ` +
        `ci in ${new URL(".", import.meta.url).pathname}`,
    );
  }
  let done = false;
  const looking = new AxePuppeteer(page).analyze().finally(() => (done = true));
  while (!done) await Promise.race([looking, clock.Advance(20)]);
  const { violations } = await looking;
  return violations.map(
    (v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(" ")).join(", ")})`,
  );
}
