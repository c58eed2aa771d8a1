// The notice a terminal too small for the game shows, laid out for the terminal's size: its
// paragraphs wrapped at the width, each line centred and the whole centred from top to bottom.
// Where the full text does not fit, a short one does; at the very least its first rows show.
#include "platform/notice/notice.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/layout.hpp"

namespace {

using Paragraphs = std::vector<std::string>;

std::string Size(int columns, int rows) {
  return std::to_string(columns) + "x" + std::to_string(rows);
}

Paragraphs FullText(TerminalSize size, NoticeChoices choices) {
  Paragraphs text{"The game needs a terminal of " + Size(layout::columns, layout::rows) +
                  " or larger; this one is " + Size(size.columns, size.rows) + "."};
  if (!choices.leave) {
    text.emplace_back("Enlarge the terminal to play on.");
    text.emplace_back("Press Ctrl+\\ to leave.");
    return text;
  }
  text.emplace_back("Enlarge the terminal to play.");
  if (choices.window) text.emplace_back("Press w to play in a window instead.");
  text.emplace_back("Press q, Escape, Ctrl-C or Ctrl+\\ to leave.");
  return text;
}

Paragraphs ShortText(TerminalSize size, NoticeChoices choices) {
  Paragraphs text{"Needs " + Size(layout::columns, layout::rows) + ", has " +
                  Size(size.columns, size.rows) + "."};
  if (!choices.leave) {
    text.emplace_back("Enlarge; Ctrl+\\: leave.");
    return text;
  }
  text.emplace_back(choices.window ? "Enlarge; w: window; q: leave." : "Enlarge; q: leave.");
  return text;
}

// Words go on a line while they fit; a word longer than a whole line is cut.
std::vector<std::string> Wrapped(std::string_view paragraph, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < paragraph.size();) {
    const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
    std::string_view word = paragraph.substr(at, end - at);
    at = end + 1;
    for (; word.size() > width; word.remove_prefix(width)) {
      if (!line.empty()) lines.push_back(std::exchange(line, std::string()));
      lines.emplace_back(word.substr(0, width));
    }
    if (word.empty()) continue;
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += ' ';
      line += word;
    } else {
      lines.push_back(std::exchange(line, std::string(word)));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> Lines(const Paragraphs& text, std::size_t width, bool spaced) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : text) {
    if (spaced && !lines.empty()) lines.emplace_back();
    for (std::string& line : Wrapped(paragraph, width)) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

// An odd row or column left over goes below and right, as with the game's own area.
std::vector<std::string> NoticeRows(TerminalSize size, NoticeChoices choices) {
  const auto width = static_cast<std::size_t>(std::max(size.columns, 1));
  const auto height = static_cast<std::size_t>(std::max(size.rows, 1));
  const Paragraphs full = FullText(size, choices);
  const Paragraphs brief = ShortText(size, choices);
  std::vector<std::string> lines;
  for (const auto& [text, spaced] :
       {std::pair{&full, true}, {&full, false}, {&brief, true}, {&brief, false}}) {
    lines = Lines(*text, width, spaced);
    if (lines.size() <= height) break;
  }
  lines.resize(std::min(lines.size(), height));
  std::vector<std::string> rows(height);
  const std::size_t top = (height - lines.size()) / 2;
  for (std::size_t line = 0; line < lines.size(); ++line)
    if (!lines[line].empty())
      rows[top + line] = std::string((width - lines[line].size()) / 2, ' ') + lines[line];
  return rows;
}
