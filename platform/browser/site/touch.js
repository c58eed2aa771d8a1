// The on-screen keys: each one a key of its own, held while any finger is on it. Pointer
// events come once for a touch or a mouse, and never hold up the browser's handling of the
// touch. Once the page has lost the focus, the keys are let go, as the game's are.
import { Tell } from "./keys.js";

function SendScreenKey(page, button, down) {
  const key = button.dataset.key;
  const code = `Screen${key}`;
  if (page.program) Tell(page, down, key, code, 0, false);
  else if (page.body.dataset.state === "loading") page.early.push([down, key, code, 0, false]);
}

function LetGo(page, button) {
  page.fingers.get(button).clear();
  button.classList.remove("down");
}

// The on-screen keys are let go with the game's: a finger on one no longer holds it.
export function LetGoAll(page) {
  for (const button of page.touchKeys.querySelectorAll("button.down")) LetGo(page, button);
  if (page.program) page.program._mirval_let_go();
}

function OnScreenKey(page, button) {
  page.fingers.set(button, new Set());
  button.addEventListener("pointerdown", (event) => {
    const on = page.fingers.get(button);
    on.add(event.pointerId);
    try {
      button.setPointerCapture(event.pointerId);
    } catch {}
    if (on.size > 1 || button.classList.contains("down")) return;
    button.classList.add("down");
    SendScreenKey(page, button, true);
  });
  const release = (event) => {
    const on = page.fingers.get(button);
    if (!on.delete(event.pointerId) || on.size > 0) return;
    button.classList.remove("down");
    SendScreenKey(page, button, false);
  };
  button.addEventListener("pointerup", release);
  button.addEventListener("pointercancel", release);
  button.addEventListener("lostpointercapture", release);
  button.addEventListener("contextmenu", (event) => event.preventDefault());
}

// The keys show where the page is used by touch.
export function ShowTouchKeys(page) {
  if (!window.matchMedia("(pointer: coarse)").matches && !("ontouchstart" in window)) return;
  page.body.classList.add("touch");
  page.touchKeys.hidden = false;
  for (const button of page.touchKeys.querySelectorAll("button[data-key]"))
    OnScreenKey(page, button);
}
