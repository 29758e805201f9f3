#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "framework/channel/ipc.hpp"

namespace morvendel::framework {

// Readers of a command's named arguments. Each fails with the text the page's call is rejected
// with: "invalid args `<key>` for command `<command>`: " and the reason. Arguments that are not
// a JSON object have no members, so every argument counts as missing.

// The command's own name in these texts: "open_url" for the call "plugin:opener|open_url".
std::string_view command_name(const Invocation& invocation);

// The rejection text for one argument.
std::string invalid_args_text(std::string_view command, std::string_view key, std::string_view reason);

// A string; null, any other kind or a missing member is refused.
std::expected<std::string, std::string> string_arg(const Invocation& invocation, std::string_view key);
// A string or null; a missing member reads as null.
std::expected<std::optional<std::string>, std::string> nullable_string_arg(const Invocation& invocation,
                                                                           std::string_view key);
// true or false.
std::expected<bool, std::string> bool_arg(const Invocation& invocation, std::string_view key);
// An integer from 0 to 65535, written without a fraction or an exponent.
std::expected<std::uint16_t, std::string> u16_arg(const Invocation& invocation, std::string_view key);
// An integer in the range of the type, written without a fraction or an exponent.
std::expected<std::uint32_t, std::string> u32_arg(const Invocation& invocation, std::string_view key);
std::expected<std::int32_t, std::string> i32_arg(const Invocation& invocation, std::string_view key);

// The rejection when an argument that comes from the state store finds no record of its type.
std::string missing_state_text(std::string_view command, std::string_view key, std::string_view type_name);

}  // namespace morvendel::framework
