#include "shell/commands/utf8.hpp"

namespace morvendel::shell {
namespace {

struct ByteRange {
  unsigned char low, high;
};

constexpr ByteRange continuation{0x80, 0xBF};

struct LeadRule {
  std::size_t length;
  ByteRange second;  // the second byte's range excludes overlong forms, surrogates and values above U+10FFFF
};

constexpr LeadRule rule_for(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, continuation};
  if (lead == 0xE0) return {3, {0xA0, 0xBF}};
  if (lead == 0xED) return {3, {0x80, 0x9F}};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, continuation};
  if (lead == 0xF0) return {4, {0x90, 0xBF}};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, continuation};
  if (lead == 0xF4) return {4, {0x80, 0x8F}};
  return {0, continuation};
}

}  // namespace

Utf8Sequence next_utf8_sequence(std::string_view bytes) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Utf8Sequence::Kind::valid, 1, lead};
  auto rule = rule_for(lead);
  if (rule.length == 0) return {Utf8Sequence::Kind::invalid, 1};
  char32_t code_point = lead & (0x7F >> rule.length);
  for (std::size_t at = 1; at < rule.length; ++at) {
    if (at >= bytes.size()) return {Utf8Sequence::Kind::incomplete, bytes.size()};
    auto byte = static_cast<unsigned char>(bytes[at]);
    auto range = at == 1 ? rule.second : continuation;
    if (byte < range.low || byte > range.high) return {Utf8Sequence::Kind::invalid, at};
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  return {Utf8Sequence::Kind::valid, rule.length, code_point};
}

bool is_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    auto sequence = next_utf8_sequence(bytes);
    if (sequence.kind != Utf8Sequence::Kind::valid) return false;
    bytes.remove_prefix(sequence.length);
  }
  return true;
}

}  // namespace morvendel::shell
