#include "shell/white_space.hpp"

#include "shell/commands/utf8.hpp"

namespace morvendel::shell {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t first = text.size();  // where the first character that is not white space begins
  std::size_t end = 0;              // where the last one ends
  for (std::size_t at = 0; at < text.size();) {
    auto sequence = next_utf8_sequence(text.substr(at));
    bool white = sequence.kind == Utf8Sequence::Kind::valid && is_white_space(sequence.code_point);
    if (!white) {
      if (first == text.size()) first = at;
      end = at + sequence.length;
    }
    at += sequence.length;
  }
  return first < end ? text.substr(first, end - first) : std::string_view{};
}

}  // namespace morvendel::shell
