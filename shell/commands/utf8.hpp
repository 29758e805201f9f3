#pragma once
#include <cstddef>
#include <string_view>

namespace morvendel::shell {

// What the bytes at the front of a text hold.
struct Utf8Sequence {
  enum class Kind {
    valid,       // one character of `length` bytes
    invalid,     // `length` bytes that can begin no character (the longest ill-formed prefix, at least 1)
    incomplete,  // every remaining byte, a character's beginning whose other bytes are still to come
  };
  Kind kind;
  std::size_t length;
  char32_t code_point = 0;  // valid sequences only
};

// `bytes` must not be empty.
Utf8Sequence next_utf8_sequence(std::string_view bytes);

bool is_utf8(std::string_view bytes);

}  // namespace morvendel::shell
