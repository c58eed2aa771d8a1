// The game's clock and its sleep on the page.
import { Ask } from "./screen.js";

// The game's clock: the page's, held while the page is hidden, so the game goes on where
// it was when the page shows again.
export function NewClock() {
  const wallAtStart = Date.now();
  const steadyAtStart = performance.now();
  return {
    wallAtStart,
    steadyAtStart,
    heldFor: 0,
    hiddenSince: document.hidden ? steadyAtStart : null,
  };
}

export function Clock(page) {
  const clock = page.clock;
  const steady = clock.hiddenSince !== null ? clock.hiddenSince : performance.now();
  const moment = clock.wallAtStart + (steady - clock.steadyAtStart) - clock.heldFor;
  const local = new Date(moment);
  const seconds = (local.getHours() * 60 + local.getMinutes()) * 60 + local.getSeconds();
  return seconds * 1000 + (moment - Math.floor(moment / 1000) * 1000);
}

// The sleep ends when its time is up, or at a key when the program asked for that; while
// the page is hidden it does not end, so no frame passes unseen.
export function Sleep(page, milliseconds, wakeOnKey, wakeUp) {
  // Timers count whole milliseconds: rounded down, the program would wake before its tick.
  page.sleeper = {
    wakeOnKey,
    wakeUp,
    timer: setTimeout(() => Wake(page), Math.ceil(milliseconds)),
  };
  // The game's one wait for a key is its replay question.
  Ask(page, wakeOnKey);
}

export function Wake(page) {
  const sleeper = page.sleeper;
  if (sleeper === null) return;
  clearTimeout(sleeper.timer);
  sleeper.timer = null;
  if (document.hidden) return;
  const wakeUp = sleeper.wakeUp;
  page.sleeper = null;
  try {
    wakeUp();
  } catch (thrown) {
    page.calls.Failed(thrown);
  }
}

// Hidden, the clock stops; shown again, it goes on, and a sleep whose time came meanwhile ends.
export function HideClock(page) {
  if (page.clock.hiddenSince === null) page.clock.hiddenSince = performance.now();
}

export function ShowClock(page) {
  const clock = page.clock;
  if (clock.hiddenSince !== null) clock.heldFor += performance.now() - clock.hiddenSince;
  clock.hiddenSince = null;
  if (page.sleeper && page.sleeper.timer === null) Wake(page);
}
