// The benchmark's table: each figure beside its bound or target, as Markdown.
#pragma once

#include <string>
#include <vector>

#include "bench/escape_flood_run.hpp"
#include "bench/figures.hpp"
#include "bench/notice_run.hpp"
#include "bench/window_figures.hpp"

namespace bench {

struct Row {
  std::string term;
  std::string figure;
  std::string measured;
  std::string against;  // the least needed, or the target
  std::string ratio;    // measured / least, for the bytes
  std::string result;   // PASS, FAIL, "-" for a figure shown only for its context, or
                        // notMeasured for a part that could not run
};

constexpr const char* notMeasured = "not measured";

// Appends the rows of one terminal type.
void AddRows(std::vector<Row>& rows, const std::string& term, const Figures& figures);
// Appends the rows of the window.
void AddWindowRows(std::vector<Row>& rows, const WindowFigures& figures);
// Appends the row of the notice's wait.
void AddNoticeRow(std::vector<Row>& rows, const std::string& term, const NoticeRecord& notice);
// Appends the row of the game's CPU while Escapes flood in; not measured when the run failed.
void AddEscapeFloodRow(std::vector<Row>& rows, const std::string& term,
                       const EscapeFloodRecord& flood);
// Appends one row for a part of the benchmark that could not run, with the reason.
void AddNotMeasured(std::vector<Row>& rows, const std::string& term, const std::string& part,
                    const std::string& why);
void PrintTable(const std::vector<Row>& rows);
// Every figure was measured and meets its target.
bool AllPass(const std::vector<Row>& rows);
bool AnyNotMeasured(const std::vector<Row>& rows);

// Each play frame's output as escaped bytes beside the least it needs, to see where bytes go.
void PrintFrames(const RunRecord& run, const Model& model);

}  // namespace bench
