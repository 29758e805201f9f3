#include "shell/commands/game_text_decoder.hpp"

#include "shell/commands/utf8.hpp"

namespace morvendel::shell {
namespace {

void append_latin1(std::string& text, unsigned char byte) {
  if (byte < 0x80) {
    text.push_back(static_cast<char>(byte));
    return;
  }
  text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
  text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
}

}  // namespace

std::string GameTextDecoder::decode(std::string_view received) {
  pending_.append(received);
  std::string_view rest = pending_;
  std::string text;
  text.reserve(rest.size());
  while (!rest.empty()) {
    auto sequence = next_utf8_sequence(rest);
    if (sequence.kind == Utf8Sequence::Kind::incomplete) break;
    if (sequence.kind == Utf8Sequence::Kind::valid) {
      text.append(rest.substr(0, sequence.length));
    } else {
      for (char byte : rest.substr(0, sequence.length)) append_latin1(text, static_cast<unsigned char>(byte));
    }
    rest.remove_prefix(sequence.length);
  }
  pending_ = std::string{rest};
  return text;
}

}  // namespace morvendel::shell
