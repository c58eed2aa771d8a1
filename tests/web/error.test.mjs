// A run-time error on the page: a round played past a score of 32767 is error 6, its report
// line shown on the page. The round is steered by a pilot in the page that reads each frame
// off the canvas and types its keys as the page's key events, while the page's clock runs
// in virtual time: 32768 frames, half an hour of play, in well under a minute.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as web from './harness.mjs';

let server;
let browser;

before(async () => {
  web.RequireSite();
  server = await web.ServeSite();
  browser = await web.LaunchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The pilot, run in the page. Each frame's picture is complete when the program sleeps
// after drawing it: the ship drawn on row 12, the rocks below it, the score line still the
// last frame's. A key typed now is taken by the next frame, whose ship the frame after it
// draws; a rock on row 12 + j now is on row 12 when the ship of the j-th frame from now is
// tested against it. The pilot types "4" or "6" or nothing so that some way on past every
// rock it can see stays open.
function Pilot(font) {
  const lit = (data, row, column) => {
    const glyph = [];
    for (let y = 0; y < 8; ++y) {
      let bits = 0;
      for (let x = 0; x < 8; ++x) if (data[(((row - 1) * 8 + y) * 320 + (column - 1) * 8 + x) * 4] !== 0) bits |= 0x80 >> x;
      glyph.push(bits);
    }
    return glyph.join();
  };
  const shipGlyph = font['v'.charCodeAt(0)].join();
  const rockGlyph = font['*'.charCodeAt(0)].join();
  const digits = new Map([...'0123456789'].map((digit) => [font[digit.charCodeAt(0)].join(), digit]));
  let lastScore = -1;
  let lastMove = 0; // typed at the last look
  let scheduled = false;
  window.pilot = { looks: 0, missed: 0, keys: 0 };

  function Look(image) {
    const data = image.data;
    let text = '';
    for (let column = 8; column <= 12; ++column) text += digits.get(lit(data, 25, column)) ?? '';
    const score = Number(text);
    if (score === lastScore) return;
    // The frame with score + 1 is waiting; the frame before it took the key typed at score - 1.
    const pending = score === lastScore + 1 ? lastMove : 0;
    if (lastScore >= 0 && score !== lastScore + 1) ++window.pilot.missed;
    lastScore = score;
    lastMove = 0;
    ++window.pilot.looks;
    let drawn = 0;
    for (let column = 1; column <= 39 && !drawn; ++column) if (lit(data, 12, column) === shipGlyph) drawn = column;
    if (!drawn) return;
    const rocks = [];
    for (let j = 1; j <= 8; ++j) {
      const row = new Set();
      for (let column = 1; column <= 40; ++column) if (lit(data, 12 + j, column) === rockGlyph) row.add(column);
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
    const move = [0, toward, -toward].find((m) => open(Math.min(39, Math.max(1, next + m)), 2)) ?? 0;
    if (move === 0) return;
    lastMove = move;
    const key = move < 0 ? '4' : '6';
    ++window.pilot.keys;
    window.dispatchEvent(new KeyboardEvent('keydown', { key, code: `Digit${key}`, bubbles: true }));
    window.dispatchEvent(new KeyboardEvent('keyup', { key, code: `Digit${key}`, bubbles: true }));
  }

  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    if (scheduled) return;
    scheduled = true;
    queueMicrotask(() => {
      scheduled = false;
      Look(image);
    });
  };
}

test('a round past a score of 32767 ends in error 6, its report line on the page', async () => {
  const { font } = web.ExpectedScreen('first');
  // Early in the day, where the frame's deadline, a single-precision number of seconds since
  // midnight, is fine enough for every frame to wait its length: the page's time zone is one
  // in which the hour has just struck midnight.
  const hour = new Date().getUTCHours();
  const timezone = hour <= 12 ? `Etc/GMT+${hour}` : `Etc/GMT-${24 - hour}`;
  const { page, clock } = await web.OpenGame(browser, server, {
    timezone,
    beforeStart: (page) => page.evaluate(Pilot, font),
  });
  // At 18.2 frames a second, 32768 frames take 30 minutes.
  let state;
  for (let minutes = 0; minutes < 40; ++minutes) {
    await clock.Advance(60000);
    state = await web.State(page);
    if (state !== 'playing') break;
    const { cells } = await web.ReadScreen(page, font);
    assert.equal(web.RowOf(cells, 'Play again'), 0, `the pilot crashed:\n${web.ScreenText(cells)}\n${JSON.stringify(await page.evaluate(() => window.pilot))}`);
  }
  assert.equal(state, 'error');
  assert.equal(await page.$eval('#message', (m) => m.textContent), 'Error 6 at pgm-ctr: 14');
  const pilot = await page.evaluate(() => window.pilot);
  assert.ok(pilot.looks > 30000, JSON.stringify(pilot));
  await page.close();
});
