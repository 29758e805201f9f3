#include "framework/channel/command_args.hpp"

#include <limits>

namespace morvendel::framework {
namespace {

std::string describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    default: return "an object";
  }
}

std::string missing(const Invocation& invocation, std::string_view key) {
  auto name = command_name(invocation);
  return invalid_args_text(name, key, "command " + std::string{name} + " missing required key " + std::string{key});
}

std::string wrong_kind(const Invocation& invocation, std::string_view key, std::string_view expected,
                       const nlohmann::json& found) {
  return invalid_args_text(command_name(invocation), key,
                           "expected " + std::string{expected} + ", found " + describe(found));
}

const nlohmann::json* member(const Invocation& invocation, std::string_view key) {
  if (!invocation.args.is_object()) return nullptr;
  auto found = invocation.args.find(key);
  return found == invocation.args.end() ? nullptr : &*found;
}

// An integer from `low` to `high`; a number with a fraction or an exponent is refused.
std::expected<std::int64_t, std::string> integer_arg(const Invocation& invocation, std::string_view key,
                                                     std::int64_t low, std::int64_t high) {
  const auto* value = member(invocation, key);
  if (value == nullptr) return std::unexpected{missing(invocation, key)};
  bool in_range = value->is_number_unsigned()  ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                  : value->is_number_integer() ? value->get<std::int64_t>() >= low && value->get<std::int64_t>() <= high
                                               : false;
  if (!in_range) {
    auto expected = "an integer from " + std::to_string(low) + " to " + std::to_string(high);
    return std::unexpected{wrong_kind(invocation, key, expected, *value)};
  }
  return value->get<std::int64_t>();
}

}  // namespace

std::string_view command_name(const Invocation& invocation) {
  std::string_view name = invocation.command;
  if (!name.starts_with("plugin:")) return name;
  auto bar = name.find('|');
  return bar == std::string_view::npos ? name : name.substr(bar + 1);
}

std::expected<std::uint32_t, std::string> u32_arg(const Invocation& invocation, std::string_view key) {
  auto value = integer_arg(invocation, key, 0, std::numeric_limits<std::uint32_t>::max());
  if (!value) return std::unexpected{std::move(value.error())};
  return static_cast<std::uint32_t>(*value);
}

std::expected<std::int32_t, std::string> i32_arg(const Invocation& invocation, std::string_view key) {
  auto value = integer_arg(invocation, key, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
  if (!value) return std::unexpected{std::move(value.error())};
  return static_cast<std::int32_t>(*value);
}

std::string invalid_args_text(std::string_view command, std::string_view key, std::string_view reason) {
  return "invalid args `" + std::string{key} + "` for command `" + std::string{command} + "`: " + std::string{reason};
}

std::expected<std::string, std::string> string_arg(const Invocation& invocation, std::string_view key) {
  const auto* value = member(invocation, key);
  if (value == nullptr) return std::unexpected{missing(invocation, key)};
  if (!value->is_string()) return std::unexpected{wrong_kind(invocation, key, "a string", *value)};
  return value->get<std::string>();
}

std::expected<std::optional<std::string>, std::string> nullable_string_arg(const Invocation& invocation,
                                                                           std::string_view key) {
  const auto* value = member(invocation, key);
  if (value == nullptr || value->is_null()) return std::optional<std::string>{};
  if (!value->is_string()) return std::unexpected{wrong_kind(invocation, key, "a string or null", *value)};
  return value->get<std::string>();
}

std::expected<bool, std::string> bool_arg(const Invocation& invocation, std::string_view key) {
  const auto* value = member(invocation, key);
  if (value == nullptr) return std::unexpected{missing(invocation, key)};
  if (!value->is_boolean()) return std::unexpected{wrong_kind(invocation, key, "a boolean", *value)};
  return value->get<bool>();
}

std::expected<std::uint16_t, std::string> u16_arg(const Invocation& invocation, std::string_view key) {
  const auto* value = member(invocation, key);
  if (value == nullptr) return std::unexpected{missing(invocation, key)};
  // A number written with a fraction or an exponent is a float to the JSON reader, even 43302.0.
  bool in_range = value->is_number_unsigned()  ? value->get<std::uint64_t>() <= 65535
                  : value->is_number_integer() ? value->get<std::int64_t>() >= 0 && value->get<std::int64_t>() <= 65535
                                               : false;
  if (!in_range) return std::unexpected{wrong_kind(invocation, key, "an integer from 0 to 65535", *value)};
  return static_cast<std::uint16_t>(value->get<std::int64_t>());
}

std::string missing_state_text(std::string_view command, std::string_view key, std::string_view type_name) {
  return "state not managed for argument `" + std::string{key} + "` of command `" + std::string{command} +
         "`: register " + std::string{type_name} + " with manage() before the application is built";
}

}  // namespace morvendel::framework
