// The game's program on the page: loaded and compiled once, started afresh for every game, the
// calls it makes on the page answered, and its end told.
import { Clock, Sleep } from "./clock.js";
import { Tell } from "./keys.js";
import { Announce, Ask, Fail, Show } from "./screen.js";

// What the program calls on the page (host.js).
export function ProgramCalls(page) {
  const calls = {
    Show(pixels) {
      page.image = new ImageData(pixels, page.canvas.width, page.canvas.height);
    },
    Draw(x, y, width, height) {
      page.context.putImageData(page.image, 0, 0, x, y, width, height);
    },
    Clear(colour) {
      page.context.fillStyle = colour;
      page.context.fillRect(0, 0, page.canvas.width, page.canvas.height);
    },
    MoveUp(top, height, by) {
      const width = page.canvas.width;
      page.context.drawImage(page.canvas, 0, top + by, width, height, 0, top, width, height);
    },
    Clock: () => Clock(page),
    Sleep: (milliseconds, wakeOnKey, wakeUp) => Sleep(page, milliseconds, wakeOnKey, wakeUp),
    Report(line) {
      page.reported = true;
      Show(page, "error", line);
    },
    Ended: (status) => Ended(page, status),
    Failed(why) {
      // An exit of the program's own, told already to onExit, comes as Emscripten's status.
      if (why && why.name === "ExitStatus") return;
      Fail(page, `The game stopped: ${why}`);
    },
  };
  return calls;
}

// The program ends with main's status.
function Ended(page, status) {
  Ask(page, false);
  page.program = null;
  page.sleeper = null;
  if (page.reported) return;
  if (status === 0) Show(page, "ended", "The game has ended.");
  else Show(page, "error", `The game stopped (exit status ${status}).`);
}

// The first game, on the start card's key or tap; the card is gone from then on.
export function Begin(page) {
  page.card.hidden = true;
  Start(page);
}

export function Start(page) {
  Show(page, "loading");
  page.tappedAtEnd = false;
  page.reported = false;
  Announce(page, "");
  const module = {
    page: page.calls,
    // The program runs from here until its first sleep: what fails in that run comes back
    // here, as what fails after a sleep comes to the calls' Failed.
    // biome-ignore lint/style/useNamingConvention: the name Emscripten calls
    instantiateWasm(imports, receive) {
      Promise.resolve()
        .then(() => WebAssembly.instantiate(page.compiled, imports))
        .catch((why) => {
          Fail(page, `The game could not be started: ${why}`);
        })
        .then((instance) => instance && receive(instance, page.compiled))
        .catch(page.calls.Failed);
      return {};
    },
    // biome-ignore lint/style/useNamingConvention: the name Emscripten calls
    onRuntimeInitialized() {
      page.program = module;
      Show(page, "playing");
      const typed = page.early;
      page.early = [];
      for (const [down, key, code, held, repeat] of typed)
        Tell(page, down, key, code, held, repeat);
    },
    onExit: page.calls.Ended,
    // biome-ignore lint/style/useNamingConvention: the name Emscripten calls
    onAbort(what) {
      Fail(page, `The game stopped: ${what}`);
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

export function Load(page) {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    Fail(page, "This browser cannot run the game: it has no WebAssembly.");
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
      page.compiled = wasm;
      Show(page, "ready");
    },
    (why) => Fail(page, `The game could not be loaded: ${why?.message ? why.message : why}`),
  );
}
