// A pilot for long rounds, run in the page: it reads each frame off the picture as the
// program hands it to the canvas and types its keys as the page's key events. Each frame's picture
// is complete when the program sleeps after drawing it: the ship drawn on row 12, the rocks below
// it, the score line still the last frame's. A key typed now is taken by the next frame, whose ship
// the frame after it draws; a rock on row 12 + j now is on row 12 when the ship of the j-th frame
// from now is tested against it. The pilot types "4" or "6" or nothing so that some way on past
// every rock it can see stays open. Run in the page, it cannot import: it is given the PC's
// glyphs and the picture's size (the site's seam.picture).
export function Pilot(font, picture) {
  const { width, cellSize: cell } = picture;
  const lit = (data, row, column) => {
    const glyph = [];
    for (let y = 0; y < cell; ++y) {
      let bits = 0;
      for (let x = 0; x < cell; ++x)
        if (data[(((row - 1) * cell + y) * width + (column - 1) * cell + x) * 4] !== 0)
          bits |= 0x80 >> x;
      glyph.push(bits);
    }
    return glyph.join();
  };
  const shipGlyph = font["v".charCodeAt(0)].join();
  const rockGlyph = font["*".charCodeAt(0)].join();
  const digits = new Map(
    [..."0123456789"].map((digit) => [font[digit.charCodeAt(0)].join(), digit]),
  );
  let lastScore = -1;
  let lastMove = 0; // typed at the last look
  let scheduled = false;
  // looks: the frames seen; busyMs: the pilot's own time; firstDraw: the page's time of the
  // program's first picture; Reach(n): a promise of the n-th frame seen.
  const waiting = [];
  window.pilot = {
    looks: 0,
    missed: 0,
    keys: 0,
    steering: true,
    busyMs: 0,
    firstDraw: null,
    Reach: (n) =>
      new Promise((resolve) =>
        window.pilot.looks >= n ? resolve() : waiting.push({ n, resolve }),
      ),
  };

  function Look(image) {
    const data = image.data;
    let text = "";
    for (let column = 8; column <= 12; ++column) text += digits.get(lit(data, 25, column)) ?? "";
    const score = Number(text);
    if (score === lastScore) return;
    // The frame with score + 1 is waiting; the frame before it took the key typed at score - 1.
    const pending = score === lastScore + 1 ? lastMove : 0;
    if (lastScore >= 0 && score > lastScore + 1) ++window.pilot.missed;
    lastScore = score;
    lastMove = 0;
    ++window.pilot.looks;
    let drawn = 0;
    for (let column = 1; column <= 39 && !drawn; ++column)
      if (lit(data, 12, column) === shipGlyph) drawn = column;
    if (!drawn || !window.pilot.steering) return;
    const rocks = [];
    for (let j = 1; j <= 8; ++j) {
      const row = new Set();
      for (let column = 1; column <= 40; ++column)
        if (lit(data, 12 + j, column) === rockGlyph) row.add(column);
      rocks[j] = row;
    }
    const next = Math.min(39, Math.max(1, drawn + pending));
    // Whether a way from column at the j-th frame on stays clear of every rock seen.
    const open = (column, j) => {
      if (column < 1 || column > 39 || rocks[j].has(column)) return false;
      if (j === 8) return true;
      return open(column, j + 1) || open(column - 1, j + 1) || open(column + 1, j + 1);
    };
    const toward = next < 20 ? 1 : -1;
    const move =
      [0, toward, -toward].find((m) => open(Math.min(39, Math.max(1, next + m)), 2)) ?? 0;
    if (move === 0) return;
    lastMove = move;
    const key = move < 0 ? "4" : "6";
    ++window.pilot.keys;
    window.dispatchEvent(new KeyboardEvent("keydown", { key, code: `Digit${key}`, bubbles: true }));
    window.dispatchEvent(new KeyboardEvent("keyup", { key, code: `Digit${key}`, bubbles: true }));
  }

  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    if (scheduled) return;
    scheduled = true;
    window.pilot.firstDraw ??= performance.now();
    queueMicrotask(() => {
      scheduled = false;
      const start = performance.now();
      Look(image);
      window.pilot.busyMs += performance.now() - start;
      for (let i = waiting.length - 1; i >= 0; --i)
        if (window.pilot.looks >= waiting[i].n) waiting.splice(i, 1)[0].resolve();
    });
  };
}
