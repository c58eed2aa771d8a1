// Texts: counted strings of character codes, their joining and comparing.
#include "console/text.hpp"

#include <new>

#include "console/errors.hpp"

// Joins, compares and builds texts, turning an excessive length, a bad code or failed allocation
// into a run-time error raised for the caller's place.
Text JoinText(const Text& first, const Text& second, ErrorPlace where) {
  // Exactly 32750 codes still fit; 32751 fail before joining starts.
  if (first.length() + second.length() > maxTextLength) FailWithError(RunError::textTooLong, where);
  try {
    Text joined;
    joined.codes.reserve(first.length() + second.length());
    joined.codes.append(first.codes).append(second.codes);
    return joined;
  } catch (const std::bad_alloc&) {
    FailWithError(RunError::outOfMemory, where);
  }
}

bool SameText(const Text& a, const Text& b) { return a.codes == b.codes; }

Text CharOf(int code, ErrorPlace where) {
  if (code < 0 || code > 255) FailWithError(RunError::badValue, where);
  // The count constructor keeps code 0 as a text of length 1.
  return Text(std::string(1, static_cast<char>(code)));
}
