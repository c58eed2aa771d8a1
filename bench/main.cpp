// The benchmark's entry: one run of the real game per terminal type, its wait at the notice
// of a terminal too small for it, one run in its window and one on the page, then one table.
// The table holds the game's output, CPU, timing and memory against their bounds and targets.
// A part that cannot run is a row "not measured" with the reason, never a figure met. Exits 0
// whatever the figures (they measure the machine as much as the game), 1 when the game itself
// went wrong or a part could not be measured. With --frames it also lists every burst of
// output, escaped; with --window it runs the window alone, with --web the browser alone.
#include <cstdio>
#include <string_view>

#include "bench/escape_flood_run.hpp"
#include "bench/figures.hpp"
#include "bench/model.hpp"
#include "bench/notice_run.hpp"
#include "bench/plan.hpp"
#include "bench/run.hpp"
#include "bench/table.hpp"
#include "bench/web_run.hpp"
#if MIRVAL_BENCH_WINDOW
#include "bench/window_figures.hpp"
#include "bench/window_plan.hpp"
#include "bench/window_run.hpp"
#endif

int main(int count, char** arguments) {
  bool listFrames = false;
  bool terminals = true;
  [[maybe_unused]] bool playWindow = true;
  bool playBrowser = true;
  for (int i = 1; i < count; ++i) {
    if (std::string_view(arguments[i]) == "--frames") {
      listFrames = true;
    } else if (std::string_view(arguments[i]) == "--window") {
      terminals = false;
      playBrowser = false;
    } else if (std::string_view(arguments[i]) == "--web") {
      terminals = false;
      playWindow = false;
    } else {
      std::fprintf(stderr, "usage: %s [--frames] [--window | --web]\n", arguments[0]);
      return 2;
    }
  }
  std::vector<bench::Row> rows;
  bool gameRight = true;
  for (const char* term : {"xterm-256color", "tmux-256color"}) {
    if (!terminals) break;
    const bench::Model model = bench::PlayModel(bench::keyRound, term);
    const bench::RunRecord run = bench::PlayRealGame(term, bench::keyRound);
    if (listFrames) bench::PrintFrames(run, model);
    const std::string wrong = bench::CheckRun(run, model);
    if (!wrong.empty()) {
      std::fprintf(stderr, "TERM=%s: %s\n", term, wrong.c_str());
      gameRight = false;
      continue;
    }
    bench::AddRows(rows, term, bench::ComputeFigures(run, model));
    const bench::NoticeRecord notice = bench::WatchNotice(term);
    if (!notice.failure.empty()) {
      std::fprintf(stderr, "TERM=%s at the notice: %s\n", term, notice.failure.c_str());
      gameRight = false;
      continue;
    }
    bench::AddNoticeRow(rows, term, notice);
    bench::AddEscapeFloodRow(rows, term, bench::FloodWithEscapes(term));
  }
#if MIRVAL_BENCH_WINDOW
  if (playWindow) {
    // Only the model's scores are held against the window; no terminal type changes them.
    const bench::Model windowModel = bench::PlayModel(bench::longRound, "xterm-256color");
    const bench::WindowRecord window =
        bench::PlayRealWindow(bench::longRound, windowModel.withKeys.score);
    if (const std::string wrong = bench::CheckWindowRun(window, windowModel); !wrong.empty()) {
      std::fprintf(stderr, "window: %s\n", wrong.c_str());
      gameRight = false;
    } else {
      bench::AddWindowRows(rows, bench::ComputeWindowFigures(window, windowModel));
    }
  }
#else
  if (playWindow)
    bench::AddNotMeasured(rows, "window", "the window's figures", "built without SDL2");
#endif
  // The browser's figures are not measured, with the reason, when its site is not built or
  // Node or Chromium is missing.
  if (const std::string why = playBrowser ? bench::AddWebRows(rows) : ""; !why.empty()) {
    std::fprintf(stderr, "browser: %s\n", why.c_str());
    bench::AddNotMeasured(rows, "browser", "the page's figures", why);
  }
  bench::PrintTable(rows);
  const bool measured = !bench::AnyNotMeasured(rows);
  if (!gameRight)
    std::printf("\nthe game went wrong (see above): its figures are left out\n");
  else if (!measured)
    std::printf("\nsome figures were not measured (see above): the run shows nothing for them\n");
  else
    std::printf("\n%s\n", bench::AllPass(rows) ? "every figure meets its target"
                                               : "some figures miss their targets (FAIL)");
  return gameRight && measured ? 0 : 1;
}
