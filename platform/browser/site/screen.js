// The page around the picture: its state, the words it shows, and what a screen reader is told.

import * as seam from "./seam.js";

// The game's screen as text, for what is read aloud: its cells are square blocks of the
// picture's pixels, and codes 32 to 126 are ASCII's.
const cell = seam.picture.cellSize;

export function Show(page, state, text) {
  page.body.dataset.state = state;
  page.message.textContent = text || "";
  page.end.hidden = !text;
  page.again.hidden = state !== "ended";
  if (state === "ended") page.again.focus();
  if (state === "ended" || state === "error") {
    Ask(page, false);
    Announce(page, text);
  }
  if (!page.card.hidden && state === "ready")
    page.cardStatus.textContent = "Press a key or tap to start";
  if (!page.card.hidden && state === "error") page.cardStatus.textContent = text;
}

// What a screen reader is told when the picture says something that matters.
export function Announce(page, text) {
  page.news.textContent = text || "";
}

function RowText(page, row) {
  let text = "";
  for (let column = 0; column < page.canvas.width / cell; ++column) {
    const code = page.program._mirval_cell(row, column);
    text += code >= 32 && code < 127 ? String.fromCharCode(code) : " ";
  }
  return text;
}

// The replay question: "y" and "n" on screen while the game waits for the answer, and the
// crash and the score read out as it begins.
export function Ask(page, now) {
  if (now === page.asking) return;
  page.asking = now;
  page.body.classList.toggle("asking", now);
  if (!now || !page.program) return;
  let score = null;
  for (let row = 0; row < page.canvas.height / cell && score === null; ++row) {
    const found = /You scored\s+(-?\d+)/.exec(RowText(page, row));
    if (found) score = found[1];
  }
  const crashed = score === null ? "Crashed." : `Crashed. You scored ${score}.`;
  Announce(page, `${crashed} Play again? y or n`);
}

export function Fail(page, text) {
  Ask(page, false);
  page.program = null;
  page.sleeper = null;
  Show(page, "error", text);
}
