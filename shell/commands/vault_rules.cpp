#include "shell/commands/vault_rules.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/commands/utf8.hpp"

namespace morvendel::shell {
namespace {

constexpr std::size_t max_accounts_doc_bytes = 1200;
constexpr std::size_t max_accounts = 5;
constexpr std::size_t max_display_name_chars = 63;

// The text's scalar values, or nothing when it is not well-formed UTF-8.
std::optional<std::vector<char32_t>> decode_utf8(std::string_view text) {
  std::vector<char32_t> code_points;
  while (!text.empty()) {
    auto sequence = next_utf8_sequence(text);
    if (sequence.kind != Utf8Sequence::Kind::valid) return std::nullopt;
    code_points.push_back(sequence.code_point);
    text.remove_prefix(sequence.length);
  }
  return code_points;
}

bool is_valid_account(const nlohmann::json& account) {
  if (!account.is_object()) return false;
  auto name = account.find("name");
  if (name == account.end() || !name->is_string() || !is_valid_display_name(name->get_ref<const std::string&>())) {
    return false;
  }
  auto key = account.find("key");
  if (key == account.end() || !key->is_string() || !is_valid_signin_key(key->get_ref<const std::string&>())) {
    return false;
  }
  auto used = account.find("used");
  return used != account.end() && used->is_number();
}

}  // namespace

bool is_known_realm(std::string_view realm) { return realm == "main" || realm == "test"; }

bool is_valid_signin_key(std::string_view key) {
  return key.size() == 64 &&
         std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool is_valid_display_name(std::string_view name) {
  auto code_points = decode_utf8(name);
  if (!code_points || code_points->size() > max_display_name_chars) return false;
  return std::ranges::none_of(*code_points, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
}

bool is_valid_accounts_doc(std::string_view doc) {
  if (doc.size() > max_accounts_doc_bytes) return false;
  // The JSON reader would skip a byte order mark, which is not white space.
  if (doc.starts_with("\xEF\xBB\xBF")) return false;
  auto value = nlohmann::json::parse(doc, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !value.is_object()) return false;
  // Written as a non-negative integer: 2.0, 2e0 and -2 are not the integer 2 to the reader.
  auto version = value.find("v");
  if (version == value.end() || !version->is_number_unsigned() || version->get<std::uint64_t>() != 2) return false;
  auto accounts = value.find("accounts");
  if (accounts == value.end() || !accounts->is_array() || accounts->size() > max_accounts) return false;
  return std::ranges::all_of(*accounts, is_valid_account);
}

}  // namespace morvendel::shell
