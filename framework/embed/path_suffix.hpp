#pragma once
#include <string_view>

namespace morvendel::embed {

// ASCII letter case only: file name suffixes in the table are ASCII.
constexpr bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) noexcept {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (fold(tail[i]) != fold(suffix[i])) return false;
  }
  return true;
}

}  // namespace morvendel::embed
