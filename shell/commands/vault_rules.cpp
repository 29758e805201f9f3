#include "shell/commands/vault_rules.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <cstdint>
#include <optional>
#include <string>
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

bool is_json_number(std::string_view text) {
  std::size_t at = 0;
  auto digits = [&] {
    std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at > start;
  };
  if (at < text.size() && text[at] == '-') ++at;
  if (at < text.size() && text[at] == '0') {
    ++at;
  } else if (!digits()) {
    return false;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!digits()) return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (!digits()) return false;
  }
  return at == text.size();
}

// The JSON reader refuses a number beyond a double's range ("1e400"), although it is as much a
// JSON number as any. Such a number outside the strings is read as 0 instead: the rule asks of
// `used` only that it be a number, and an out-of-range `v` fails as 0 fails.
std::string with_out_of_range_numbers_as_zero(std::string_view doc) {
  std::string text;
  text.reserve(doc.size());
  for (std::size_t at = 0; at < doc.size();) {
    char c = doc[at];
    if (c == '"') {
      std::size_t end = at + 1;
      while (end < doc.size() && doc[end] != '"') end += doc[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, doc.size());
      text.append(doc.substr(at, end - at));
      at = end;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      text += c;
      ++at;
      continue;
    }
    std::size_t end = doc.find_first_not_of("0123456789+-.eE", at);
    if (end == std::string_view::npos) end = doc.size();
    auto token = doc.substr(at, end - at);
    double value = 0;
    if (is_json_number(token) &&
        std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc::result_out_of_range) {
      text += '0';
    } else {
      text.append(token);
    }
    at = end;
  }
  return text;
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
  // It would also take a NUL for the end of the text, and so pass a document with anything after
  // it; JSON has no place for a raw NUL, so a text that holds one is not one JSON value.
  if (doc.find('\0') != std::string_view::npos) return false;
  auto value = nlohmann::json::parse(with_out_of_range_numbers_as_zero(doc), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !value.is_object()) return false;
  // Written as a non-negative integer: 2.0, 2e0 and -2 are not the integer 2 to the reader.
  auto version = value.find("v");
  if (version == value.end() || !version->is_number_unsigned() || version->get<std::uint64_t>() != 2) return false;
  auto accounts = value.find("accounts");
  if (accounts == value.end() || !accounts->is_array() || accounts->size() > max_accounts) return false;
  return std::ranges::all_of(*accounts, is_valid_account);
}

}  // namespace morvendel::shell
