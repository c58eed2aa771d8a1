// The benchmark's browser figures, measured by a Node script of their own in headless
// Chromium (web_bench.mjs) and read back as rows of the table.
#pragma once

#include <string>
#include <vector>

#include "bench/table.hpp"

namespace bench {

// Appends the browser's rows; gives why when they cannot be measured (the site not built,
// Node or Chromium missing), and nothing when they were.
std::string AddWebRows(std::vector<Row>& rows);

}  // namespace bench
