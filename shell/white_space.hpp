#pragma once
#include <string_view>

namespace morvendel::shell {

// Characters with the Unicode White_Space property.
bool is_white_space(char32_t c);

// `text` without white space at either end. Bytes that are not UTF-8 count as text, never as
// white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace morvendel::shell
