// The benchmark's browser figures: the Node script's tab-separated rows read into the table.
#include "bench/web_run.hpp"

#include <cstdio>
#include <sstream>

namespace bench {

std::string AddWebRows(std::vector<Row>& rows) {
  // The settings before the command reach the script as environment variables; the single quotes
  // keep a path with spaces in one piece.
  const std::string command = std::string("MIRVAL_WEB_SITE='") + MIRVAL_WEB_SITE +
                              "' MIRVAL_EXPECTED_SCREEN='" + MIRVAL_EXPECTED_SCREEN + "' '" +
                              MIRVAL_NODE + "' '" + MIRVAL_WEB_BENCH + "'";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) return "cannot run " + command;
  std::string text;
  char buffer[4096];
  // Reads up to the end of the output first, as pclose closes the pipe and then waits for the
  // script.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
    text.append(buffer, got);
  const int status = pclose(out);
  // Rows gather here first, so that a script which fails midway leaves the caller's table
  // untouched.
  std::vector<Row> web;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    Row row;
    row.term = "browser";
    std::istringstream fields(line);
    // The script writes its fields in this order; a line with fewer leaves the rest empty.
    std::getline(fields, row.figure, '\t');
    std::getline(fields, row.measured, '\t');
    std::getline(fields, row.against, '\t');
    std::getline(fields, row.ratio, '\t');
    std::getline(fields, row.result, '\t');
    web.push_back(row);
  }
  if (status != 0 || web.empty())
    return command + " failed (status " + std::to_string(status) + ")";
  rows.insert(rows.end(), web.begin(), web.end());
  return "";
}

}  // namespace bench
