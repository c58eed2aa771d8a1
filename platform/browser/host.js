// The page's side of the game's program (an Emscripten JavaScript library): the calls of
// page_calls.hpp, answered by the page's object given to the program as Module.page.
mergeInto(LibraryManager.library, {
  mirval_show: function (pixels, bytes) {
    Module.page.Show(new Uint8ClampedArray(HEAPU8.buffer, pixels, bytes));
  },
  mirval_draw: function (x, y, width, height) {
    Module.page.Draw(x, y, width, height);
  },
  mirval_clear: function (red, green, blue) {
    Module.page.Clear("rgb(" + red + "," + green + "," + blue + ")");
  },
  mirval_move_up: function (top, height, by) {
    Module.page.MoveUp(top, height, by);
  },
  mirval_clock_ms: function () {
    return Module.page.Clock();
  },
  // The one wait: the program's stack is put aside until the page wakes it (Asyncify). Once
  // main has slept, its return ends no call from the page: the page hears of it here.
  mirval_sleep: function (milliseconds, wakeOnKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      if (!Asyncify.asyncPromiseHandlers)
        Asyncify.whenDone().then(Module.page.Ended, Module.page.Failed);
      Module.page.Sleep(milliseconds, wakeOnKey !== 0, wakeUp);
    });
  },
  mirval_report: function (line) {
    Module.page.Report(UTF8ToString(line));
  },
});
