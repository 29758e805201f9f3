#pragma once
#include <string_view>

namespace morvendel::shell {

// The realms that have credentials: exactly "main" or "test", letter case counting.
bool is_known_realm(std::string_view realm);
// 64 bytes, each 0-9 or a-f.
bool is_valid_signin_key(std::string_view key);
// At most 63 characters, none a control character (below U+0020 or U+007F to U+009F).
bool is_valid_display_name(std::string_view name);
// The sign-in keys document: at most 1,200 bytes of one JSON object with `v` the integer 2 and
// `accounts` an array of at most five {name, key, used}; other members are not looked at.
bool is_valid_accounts_doc(std::string_view doc);

}  // namespace morvendel::shell
