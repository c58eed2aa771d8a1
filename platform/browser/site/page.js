// The game's page: shows the start card while it loads the program, starts the program on a
// key or a tap, gives it the page's keys, clock and sleep, shows its picture on the canvas,
// and says how it ended. Every rule of the game is the program's; the page only carries
// events to it and its pictures to the canvas, and tells a screen reader what they say.

(() => {
  const body = document.body;
  const canvas = document.getElementById("screen");
  // Desynchronized, the canvas hands each picture to the browser's compositor itself: a frame
  // costs the page no paint and commit of its own, which nothing else on it needs.
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const end = document.getElementById("end");
  const message = document.getElementById("message");
  const again = document.getElementById("again");
  const touchKeys = document.getElementById("touch-keys");
  const card = document.getElementById("card");
  const cardStatus = document.getElementById("card-status");
  const news = document.getElementById("news");

  let compiled = null; // the program's WebAssembly, compiled once for every game
  let program = null; // the running program, from its start to its end
  let early = []; // key events that came before the program could take them
  let sleeper = null; // the program's sleep: when it is to end, and how to wake it
  let image = null; // the program's picture, over its memory
  let reported = false;
  let asking = false; // the game waits at its replay question
  // the key that started the first game: its repeats and release are not the game's
  let startKey = null;
  let tappedAtEnd = false; // a touch or a click began once the game had ended

  function Show(state, text) {
    body.dataset.state = state;
    message.textContent = text || "";
    end.hidden = !text;
    again.hidden = state !== "ended";
    if (state === "ended") again.focus();
    if (state === "ended" || state === "error") {
      Ask(false);
      Announce(text);
    }
    if (!card.hidden && state === "ready") cardStatus.textContent = "Press a key or tap to start";
    if (!card.hidden && state === "error") cardStatus.textContent = text;
  }

  // What a screen reader is told when the picture says something that matters.
  function Announce(text) {
    news.textContent = text || "";
  }

  // The game's screen as text, for what is read aloud: its cells are 8x8 pixels of the
  // picture, and codes 32 to 126 are ASCII's.
  const cell = 8;

  function RowText(row) {
    let text = "";
    for (let column = 0; column < canvas.width / cell; ++column) {
      const code = program._mirval_cell(row, column);
      text += code >= 32 && code < 127 ? String.fromCharCode(code) : " ";
    }
    return text;
  }

  // The replay question: "y" and "n" on screen while the game waits for the answer, and the
  // crash and the score read out as it begins.
  function Ask(now) {
    if (now === asking) return;
    asking = now;
    body.classList.toggle("asking", now);
    if (!now || !program) return;
    let score = null;
    for (let row = 0; row < canvas.height / cell && score === null; ++row) {
      const found = /You scored\s+(-?\d+)/.exec(RowText(row));
      if (found) score = found[1];
    }
    Announce(`${score === null ? "Crashed." : `Crashed. You scored ${score}.`} Play again? y or n`);
  }

  function Fail(text) {
    Ask(false);
    program = null;
    sleeper = null;
    Show("error", text);
  }

  // The game's clock: the page's, held while the page is hidden, so the game goes on where
  // it was when the page shows again.
  const wallAtStart = Date.now();
  const steadyAtStart = performance.now();
  let heldFor = 0;
  let hiddenSince = document.hidden ? steadyAtStart : null;

  function Clock() {
    const steady = hiddenSince !== null ? hiddenSince : performance.now();
    const moment = wallAtStart + (steady - steadyAtStart) - heldFor;
    const local = new Date(moment);
    const seconds = (local.getHours() * 60 + local.getMinutes()) * 60 + local.getSeconds();
    return seconds * 1000 + (moment - Math.floor(moment / 1000) * 1000);
  }

  // The sleep ends when its time is up, or at a key when the program asked for that; while
  // the page is hidden it does not end, so no frame passes unseen.
  function Sleep(milliseconds, wakeOnKey, wakeUp) {
    // Timers count whole milliseconds: rounded down, the program would wake before its tick.
    sleeper = { wakeOnKey, wakeUp, timer: setTimeout(Wake, Math.ceil(milliseconds)) };
    // The game's one wait for a key is its replay question.
    Ask(wakeOnKey);
  }

  function Wake() {
    if (sleeper === null) return;
    clearTimeout(sleeper.timer);
    sleeper.timer = null;
    if (document.hidden) return;
    const wakeUp = sleeper.wakeUp;
    sleeper = null;
    try {
      wakeUp();
    } catch (thrown) {
      page.Failed(thrown);
    }
  }

  // The on-screen keys are let go with the game's: a finger on one no longer holds it.
  function LetGoAll() {
    for (const button of touchKeys.querySelectorAll("button.down")) LetGo(button);
    if (program) program._mirval_let_go();
  }

  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      if (hiddenSince === null) hiddenSince = performance.now();
      LetGoAll();
      return;
    }
    if (hiddenSince !== null) heldFor += performance.now() - hiddenSince;
    hiddenSince = null;
    if (sleeper && sleeper.timer === null) Wake();
  });
  window.addEventListener("blur", LetGoAll);

  // What the program calls on the page (host.js).
  const page = {
    Show(pixels) {
      image = new ImageData(pixels, canvas.width, canvas.height);
    },
    Draw(x, y, width, height) {
      context.putImageData(image, 0, 0, x, y, width, height);
    },
    Clear(colour) {
      context.fillStyle = colour;
      context.fillRect(0, 0, canvas.width, canvas.height);
    },
    MoveUp(top, height, by) {
      context.drawImage(canvas, 0, top + by, canvas.width, height, 0, top, canvas.width, height);
    },
    Clock,
    Sleep,
    Report(line) {
      reported = true;
      Show("error", line);
    },
    Ended,
    Failed(why) {
      // An exit of the program's own, told already to onExit, comes as Emscripten's status.
      if (why && why.name === "ExitStatus") return;
      Fail(`The game stopped: ${why}`);
    },
  };

  // Keys: the program says which are the game's, which the page then keeps from the browser.
  const browsers = 0;
  const taken = 1;
  const fullScreen = 2;

  function Modifiers(event) {
    return (
      (event.shiftKey ? 1 : 0) |
      (event.ctrlKey ? 2 : 0) |
      (event.altKey ? 4 : 0) |
      (event.metaKey ? 8 : 0)
    );
  }

  function Tell(down, key, code, held, repeat) {
    const size = program._mirval_text_size();
    program.stringToUTF8(key, program._mirval_key_buffer(), size);
    program.stringToUTF8(code, program._mirval_code_buffer(), size);
    if (!down) {
      program._mirval_key_up();
      return browsers;
    }
    const answer = program._mirval_key_down(held, repeat ? 1 : 0);
    if (answer === taken && sleeper && sleeper.wakeOnKey) Wake();
    return answer;
  }

  // While the program loads, the keys it would take are those without Ctrl, Alt or the
  // system key, but for the function keys.
  function LikelyTaken(event) {
    return !event.ctrlKey && !event.altKey && !event.metaKey && !/^F[0-9]+$/.test(event.key);
  }

  function ToggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  // Any key starts the first game but the browser's own: Tab, the function keys, those with
  // Ctrl, Alt or the system key, and Shift and the others alone.
  function StartsGame(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.repeat) return false;
    const browserKeys = /^(F[0-9]+|Tab|Shift|Control|Alt|AltGraph|Meta|OS|CapsLock|NumLock)$/;
    const moreBrowserKeys = /^(ScrollLock|ContextMenu|Unidentified|Dead)$/;
    return !browserKeys.test(event.key) && !moreBrowserKeys.test(event.key);
  }

  function KeyEvent(event, down) {
    const state = body.dataset.state;
    if (startKey !== null && (event.code || event.key) === startKey) {
      if (!down) startKey = null;
      event.preventDefault();
      return;
    }
    if (state === "ready") {
      if (down && StartsGame(event)) {
        event.preventDefault();
        startKey = event.code || event.key;
        Begin();
      }
      return;
    }
    if (state === "ended") {
      if (down && (event.key === "Enter" || event.key === " ") && Modifiers(event) === 0) {
        event.preventDefault();
        if (!event.repeat) Start();
      }
      return;
    }
    if (state === "error") return;
    if (!program) {
      early.push([down, event.key, event.code, Modifiers(event), event.repeat]);
      if (down && LikelyTaken(event)) event.preventDefault();
      return;
    }
    const answer = Tell(down, event.key, event.code, Modifiers(event), event.repeat);
    if (answer === fullScreen) ToggleFullScreen();
    if (answer !== browsers) event.preventDefault();
  }

  window.addEventListener("keydown", (event) => KeyEvent(event, true));
  window.addEventListener("keyup", (event) => KeyEvent(event, false));
  // A double click anywhere but on the page's buttons.
  document.addEventListener("dblclick", (event) => {
    if (!event.target.closest("button")) ToggleFullScreen();
  });
  // Enter and Space on the focused button come here as well as to the keys' handler.
  again.addEventListener("click", () => {
    if (body.dataset.state === "ended") Start();
  });
  // A touch or a click starts the first game, and none of the page's keys hears it; once the
  // game has ended, one that begins and ends then plays again.
  document.addEventListener(
    "pointerdown",
    (event) => {
      const state = body.dataset.state;
      tappedAtEnd = state === "ended";
      if (state !== "ready") return;
      event.stopPropagation();
      Begin();
    },
    true,
  );
  document.addEventListener("click", () => {
    if (body.dataset.state === "ended" && tappedAtEnd) Start();
  });

  // The on-screen keys: each one a key of its own, held while any finger is on it. Pointer
  // events come once for a touch or a mouse, and never hold up the browser's handling of the
  // touch. Once the page has lost the focus, the keys are let go, as the game's are.
  const fingers = new Map(); // each key's button: the pointers on it

  function SendScreenKey(button, down) {
    const key = button.dataset.key;
    const code = `Screen${key}`;
    if (program) Tell(down, key, code, 0, false);
    else if (body.dataset.state === "loading") early.push([down, key, code, 0, false]);
  }

  function LetGo(button) {
    fingers.get(button).clear();
    button.classList.remove("down");
  }

  function OnScreenKey(button) {
    fingers.set(button, new Set());
    button.addEventListener("pointerdown", (event) => {
      const on = fingers.get(button);
      on.add(event.pointerId);
      try {
        button.setPointerCapture(event.pointerId);
      } catch {}
      if (on.size > 1 || button.classList.contains("down")) return;
      button.classList.add("down");
      SendScreenKey(button, true);
    });
    const release = (event) => {
      const on = fingers.get(button);
      if (!on.delete(event.pointerId) || on.size > 0) return;
      button.classList.remove("down");
      SendScreenKey(button, false);
    };
    button.addEventListener("pointerup", release);
    button.addEventListener("pointercancel", release);
    button.addEventListener("lostpointercapture", release);
    button.addEventListener("contextmenu", (event) => event.preventDefault());
  }

  if (window.matchMedia("(pointer: coarse)").matches || "ontouchstart" in window) {
    body.classList.add("touch");
    touchKeys.hidden = false;
    for (const button of touchKeys.querySelectorAll("button[data-key]")) OnScreenKey(button);
  }

  // The program: compiled once, started afresh for every game. It ends with main's status.
  function Ended(status) {
    Ask(false);
    program = null;
    sleeper = null;
    if (reported) return;
    if (status === 0) Show("ended", "The game has ended.");
    else Show("error", `The game stopped (exit status ${status}).`);
  }

  // The first game, on the start card's key or tap; the card is gone from then on.
  function Begin() {
    card.hidden = true;
    Start();
  }

  function Start() {
    Show("loading");
    tappedAtEnd = false;
    reported = false;
    Announce("");
    const module = {
      page,
      // The program runs from here until its first sleep: what fails in that run comes back
      // here, as what fails after a sleep comes to page.Failed.
      // biome-ignore lint/style/useNamingConvention: the name Emscripten calls
      instantiateWasm(imports, receive) {
        Promise.resolve()
          .then(() => WebAssembly.instantiate(compiled, imports))
          .catch((why) => {
            Fail(`The game could not be started: ${why}`);
          })
          .then((instance) => instance && receive(instance, compiled))
          .catch(page.Failed);
        return {};
      },
      // biome-ignore lint/style/useNamingConvention: the name Emscripten calls
      onRuntimeInitialized() {
        program = module;
        Show("playing");
        const typed = early;
        early = [];
        for (const [down, key, code, held, repeat] of typed) Tell(down, key, code, held, repeat);
      },
      onExit: Ended,
      // biome-ignore lint/style/useNamingConvention: the name Emscripten calls
      onAbort(what) {
        Fail(`The game stopped: ${what}`);
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    };
    Mirvaldoskenth(module).catch(() => {});
  }

  function Compile() {
    const source = fetch("mirvaldoskenth.wasm").then((response) => {
      if (!response.ok)
        throw new Error(`mirvaldoskenth.wasm: ${response.status} ${response.statusText}`);
      return response;
    });
    // Compiling as it arrives needs the application/wasm content type; without it, the whole
    // file is compiled once it is here.
    if (WebAssembly.compileStreaming) {
      return source.then((response) =>
        WebAssembly.compileStreaming(response.clone()).catch(() =>
          response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)),
        ),
      );
    }
    return source
      .then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes));
  }

  function Load() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      Fail("This browser cannot run the game: it has no WebAssembly.");
      return;
    }
    const script = document.createElement("script");
    script.src = "mirvaldoskenth.js";
    const code = new Promise((resolve, reject) => {
      script.onload = resolve;
      script.onerror = () => reject(new Error("mirvaldoskenth.js did not load"));
    });
    document.head.appendChild(script);
    Promise.all([Compile(), code]).then(
      ([wasm]) => {
        compiled = wasm;
        Show("ready");
      },
      (why) => Fail(`The game could not be loaded: ${why?.message ? why.message : why}`),
    );
  }

  // The kept files are for playing offline; where the browser keeps none for the page (a
  // sandboxed frame, where even asking throws; a private window; a plain-HTTP host) it plays
  // without them.
  try {
    if (window.isSecureContext && "serviceWorker" in navigator)
      navigator.serviceWorker.register("service-worker.js").catch(() => {});
  } catch (refused) {
    console.warn(`The page keeps no files for playing offline: ${refused}`);
  }
  Load();
})();
