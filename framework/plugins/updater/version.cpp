#include "framework/plugins/updater/version.hpp"

#include <algorithm>
#include <charconv>
#include <ranges>

namespace morvendel::framework::updater {
namespace {

bool is_digits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// A numeric part: digits only, no leading zero, fits 64 bits.
std::expected<unsigned long long, std::string> numeric(std::string_view part, std::string_view whole) {
  unsigned long long value = 0;
  bool leading_zero = part.size() > 1 && part.front() == '0';
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (!is_digits(part) || leading_zero || error != std::errc{} || end != part.data() + part.size()) {
    return std::unexpected{"not a semantic version: \"" + std::string{whole} + "\""};
  }
  return value;
}

// Every part, empty ones included ("" is one empty part).
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  if (text.empty()) return {text};
  for (auto part : std::views::split(text, separator)) parts.emplace_back(part.begin(), part.end());
  return parts;
}

std::strong_ordering compare_identifiers(const std::string& a, const std::string& b) {
  bool a_numeric = is_digits(a), b_numeric = is_digits(b);
  if (a_numeric && b_numeric) {
    if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros, so longer is larger
    return a.compare(b) <=> 0;
  }
  if (a_numeric != b_numeric) return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::string Version::text() const {
  auto text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  for (std::size_t i = 0; i < pre_release.size(); ++i) text += (i == 0 ? "-" : ".") + pre_release[i];
  if (!build.empty()) text += "+" + build;
  return text;
}

std::strong_ordering operator<=>(const Version& a, const Version& b) {
  if (auto order = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); order != 0) {
    return order;
  }
  if (a.pre_release.empty() || b.pre_release.empty()) {
    return a.pre_release.empty() <=> b.pre_release.empty();  // a release outranks its pre-releases
  }
  for (std::size_t i = 0; i < std::min(a.pre_release.size(), b.pre_release.size()); ++i) {
    if (auto order = compare_identifiers(a.pre_release[i], b.pre_release[i]); order != 0) return order;
  }
  return a.pre_release.size() <=> b.pre_release.size();
}

std::expected<Version, std::string> parse_version(std::string_view text) {
  auto malformed = [&] { return std::unexpected{"not a semantic version: \"" + std::string{text} + "\""}; };
  Version version;
  std::string_view rest = text;
  if (auto plus = rest.find('+'); plus != std::string_view::npos) {
    auto build = rest.substr(plus + 1);
    for (auto identifier : split(build, '.')) {
      if (!is_identifier(identifier)) return malformed();
    }
    version.build = std::string{build};
    rest = rest.substr(0, plus);
  }
  if (auto dash = rest.find('-'); dash != std::string_view::npos) {
    for (auto identifier : split(rest.substr(dash + 1), '.')) {
      if (!is_identifier(identifier) || (is_digits(identifier) && identifier.size() > 1 && identifier[0] == '0')) {
        return malformed();
      }
      version.pre_release.emplace_back(identifier);
    }
    rest = rest.substr(0, dash);
  }
  auto core = split(rest, '.');
  if (core.size() != 3) return malformed();
  auto major = numeric(core[0], text);
  auto minor = numeric(core[1], text);
  auto patch = numeric(core[2], text);
  if (!major || !minor || !patch) return malformed();
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

}  // namespace morvendel::framework::updater
