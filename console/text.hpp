// Texts: counted strings of character codes, their joining and comparing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/errors.hpp"

constexpr std::size_t maxTextLength = 32750;

// Code 0 is an ordinary character: the texts of keys without a character code start with it.
struct Text {
  std::string codes;

  Text() = default;
  Text(std::string value) : codes(std::move(value)) {}
  Text(std::string_view literal) : codes(literal) {}
  Text(const char* literal) : codes(literal) {}

  std::size_t length() const { return codes.size(); }
  std::uint8_t at(std::size_t index) const { return static_cast<std::uint8_t>(codes[index]); }
};

// A text of one code: any code makes one, so unlike CharOf it cannot fail.
inline Text OneCode(std::uint8_t code) { return Text(std::string(1, static_cast<char>(code))); }

Text JoinText(const Text& first, const Text& second, ErrorPlace where);
bool SameText(const Text& a, const Text& b);
Text CharOf(int code, ErrorPlace where);
