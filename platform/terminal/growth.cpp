// The growth record: what the game's size request did to the terminal, kept until the
// terminal is given back, so that the restore can undo it and nothing else.
#include "platform/terminal/growth.hpp"

#include <optional>

namespace {

struct Growth {
  TerminalSize found;  // the size the game was started in
  TerminalSize grown;  // the size the request gave it
};

std::optional<Growth> growth;

// A size request still unanswered when the wait for it ended: its answer may come late, over
// a slow link, and then counts as the game's growth as long as no other resize came first.
struct Request {
  TerminalSize found;
  TerminalSize wanted;
};

std::optional<Request> asked;

bool Same(TerminalSize a, TerminalSize b) { return a.rows == b.rows && a.columns == b.columns; }

}  // namespace

std::string SizeRequest(TerminalSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

void RecordGrowth(TerminalSize found, TerminalSize grown) { growth = Growth{found, grown}; }

void RecordUnansweredRequest(TerminalSize found, TerminalSize wanted) {
  asked = Request{found, wanted};
}

std::string SizeBack(TerminalSize now) {
  // An answer that came just before the end, its resize signal not yet taken.
  NoteResize(now);
  if (!growth || !Same(now, growth->grown)) return {};
  return SizeRequest(growth->found);
}

// A resize signal that leaves the rows and columns as they were (a terminal settling its
// window, or a change of its size in pixels) is neither the answer nor the player's resize.
void NoteResize(TerminalSize now) {
  if (!asked || Same(now, asked->found)) return;
  if (Same(now, asked->wanted)) growth = Growth{asked->found, now};
  asked.reset();
}

void ForgetGrowth() {
  growth.reset();
  asked.reset();
}
