#pragma once
#include <string>
#include <string_view>

namespace morvendel::shell {

// Turns the received byte stream into text, one receive at a time. A character split between
// two receives is held back until its last byte arrives; a byte that can begin no character
// becomes the character with that byte's value (read as Latin-1).
class GameTextDecoder {
 public:
  // The text of the bytes received now and those held back before; may be empty.
  std::string decode(std::string_view received);
  // The beginning of a character still waiting for its other bytes (at most three bytes).
  const std::string& pending() const { return pending_; }

 private:
  std::string pending_;
};

}  // namespace morvendel::shell
