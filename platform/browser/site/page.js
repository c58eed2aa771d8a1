// The game's page: shows the start card while it loads the program, starts the program on a
// key or a tap, gives it the page's keys, clock and sleep, shows its picture on the canvas,
// and says how it ended. Every rule of the game is the program's; the page only carries
// events to it and its pictures to the canvas, and tells a screen reader what they say.
import { HideClock, NewClock, ShowClock } from "./clock.js";
import { LikelyTaken, Modifiers, StartsGame, Tell, ToggleFullScreen } from "./keys.js";
import { Begin, Load, ProgramCalls, Start } from "./program.js";
import * as seam from "./seam.js";
import { LetGoAll, ShowTouchKeys } from "./touch.js";

// The page's one record: its parts, and the game's program from its start to its end.
function NewPage() {
  const canvas = document.getElementById("screen");
  const page = {
    body: document.body,
    canvas,
    // Desynchronized, the canvas hands each picture to the browser's compositor itself: a
    // frame costs the page no paint and commit of its own, which nothing else on it needs.
    context: canvas.getContext("2d", { alpha: false, desynchronized: true }),
    end: document.getElementById("end"),
    message: document.getElementById("message"),
    again: document.getElementById("again"),
    touchKeys: document.getElementById("touch-keys"),
    card: document.getElementById("card"),
    cardStatus: document.getElementById("card-status"),
    news: document.getElementById("news"),
    compiled: null, // the program's WebAssembly, compiled once for every game
    program: null, // the running program, from its start to its end
    early: [], // key events that came before the program could take them
    sleeper: null, // the program's sleep: when it is to end, and how to wake it
    image: null, // the program's picture, over its memory
    reported: false,
    asking: false, // the game waits at its replay question
    // The key that started the first game: its repeats and release are not the game's.
    startKey: null,
    tappedAtEnd: false, // a touch or a click began once the game had ended
    clock: NewClock(),
    fingers: new Map(), // each on-screen key's button: the pointers on it
    calls: null,
  };
  page.calls = ProgramCalls(page);
  return page;
}

function KeyEvent(page, event, down) {
  const state = page.body.dataset.state;
  if (page.startKey !== null && (event.code || event.key) === page.startKey) {
    if (!down) page.startKey = null;
    event.preventDefault();
    return;
  }
  if (state === "ready") {
    if (down && StartsGame(event)) {
      event.preventDefault();
      page.startKey = event.code || event.key;
      Begin(page);
    }
    return;
  }
  if (state === "ended") {
    if (down && (event.key === "Enter" || event.key === " ") && Modifiers(event) === 0) {
      event.preventDefault();
      if (!event.repeat) Start(page);
    }
    return;
  }
  if (state === "error") return;
  if (!page.program) {
    page.early.push([down, event.key, event.code, Modifiers(event), event.repeat]);
    if (down && LikelyTaken(event)) event.preventDefault();
    return;
  }
  const answer = Tell(page, down, event.key, event.code, Modifiers(event), event.repeat);
  if (answer === seam.answerFullScreen) ToggleFullScreen();
  if (answer !== seam.answerBrowsers) event.preventDefault();
}

function Listen(page) {
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      HideClock(page);
      LetGoAll(page);
      return;
    }
    ShowClock(page);
  });
  window.addEventListener("blur", () => LetGoAll(page));
  window.addEventListener("keydown", (event) => KeyEvent(page, event, true));
  window.addEventListener("keyup", (event) => KeyEvent(page, event, false));
  // A double click anywhere but on the page's buttons.
  document.addEventListener("dblclick", (event) => {
    if (!event.target.closest("button")) ToggleFullScreen();
  });
  // Enter and Space on the focused button come here as well as to the keys' handler.
  page.again.addEventListener("click", () => {
    if (page.body.dataset.state === "ended") Start(page);
  });
  // A touch or a click starts the first game, and none of the page's keys hears it; once the
  // game has ended, one that begins and ends then plays again.
  document.addEventListener(
    "pointerdown",
    (event) => {
      const state = page.body.dataset.state;
      page.tappedAtEnd = state === "ended";
      if (state !== "ready") return;
      event.stopPropagation();
      Begin(page);
    },
    true,
  );
  document.addEventListener("click", () => {
    if (page.body.dataset.state === "ended" && page.tappedAtEnd) Start(page);
  });
}

// The kept files are for playing offline; where the browser keeps none for the page (a
// sandboxed frame, where even asking throws; a private window; a plain-HTTP host) it plays
// without them.
function KeepFiles() {
  try {
    if (window.isSecureContext && "serviceWorker" in navigator)
      navigator.serviceWorker.register("service-worker.js").catch(() => {});
  } catch (refused) {
    console.warn(`The page keeps no files for playing offline: ${refused}`);
  }
}

function Main() {
  const page = NewPage();
  Listen(page);
  ShowTouchKeys(page);
  KeepFiles();
  Load(page);
}

Main();
