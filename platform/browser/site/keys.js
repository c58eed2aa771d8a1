// The keys the page gives the program: the program says which are the game's, which the page
// then keeps from the browser.
import { Wake } from "./clock.js";
import * as seam from "./seam.js";

export function Modifiers(event) {
  return (
    (event.shiftKey ? seam.modifierShift : 0) |
    (event.ctrlKey ? seam.modifierCtrl : 0) |
    (event.altKey ? seam.modifierAlt : 0) |
    (event.metaKey ? seam.modifierMeta : 0)
  );
}

export function Tell(page, down, key, code, held, repeat) {
  const program = page.program;
  const size = program._mirval_text_size();
  program.stringToUTF8(key, program._mirval_key_buffer(), size);
  program.stringToUTF8(code, program._mirval_code_buffer(), size);
  if (!down) {
    program._mirval_key_up();
    return seam.answerBrowsers;
  }
  const answer = program._mirval_key_down(held, repeat ? 1 : 0);
  if (answer === seam.answerTaken && page.sleeper && page.sleeper.wakeOnKey) Wake(page);
  return answer;
}

// While the program loads, the keys it would take are those without Ctrl, Alt or the
// system key, but for the function keys.
export function LikelyTaken(event) {
  return !event.ctrlKey && !event.altKey && !event.metaKey && !/^F[0-9]+$/.test(event.key);
}

export function ToggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(() => {});
  }
}

// Any key starts the first game but the browser's own: Tab, the function keys, those with
// Ctrl, Alt or the system key, and Shift and the others alone.
export function StartsGame(event) {
  if (event.ctrlKey || event.altKey || event.metaKey || event.repeat) return false;
  const browserKeys = /^(F[0-9]+|Tab|Shift|Control|Alt|AltGraph|Meta|OS|CapsLock|NumLock)$/;
  const moreBrowserKeys = /^(ScrollLock|ContextMenu|Unidentified|Dead)$/;
  return !browserKeys.test(event.key) && !moreBrowserKeys.test(event.key);
}
