#include "framework/plugins/updater/signed_release.hpp"

#include <optional>

namespace morvendel::framework::updater {

std::expected<void, std::string> check_signed_version(std::string_view trusted_comment, const Version& offered,
                                                      const Version& running) {
  constexpr std::string_view prefix = "version:";
  constexpr std::string_view blanks = " \t";
  std::optional<std::string_view> named;
  for (auto rest = trusted_comment; !rest.empty();) {
    auto start = rest.find_first_not_of(blanks);
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    auto word = rest.substr(0, rest.find_first_of(blanks));
    rest.remove_prefix(word.size());
    if (!word.starts_with(prefix)) continue;
    if (named) return std::unexpected{std::string{"the signature names more than one version"}};
    named = word.substr(prefix.size());
  }
  if (!named) return std::unexpected{std::string{"the signature names no version"}};
  auto version = parse_version(*named);
  if (!version) return std::unexpected{"the signature's version is not a version: " + std::string{*named}};
  if (*version != offered) {
    return std::unexpected{"the signature is for version " + version->text() + ", not for the offered " +
                           offered.text()};
  }
  if (*version <= running) {
    return std::unexpected{"the signed version " + version->text() + " is not newer than the running " +
                           running.text()};
  }
  return {};
}

}  // namespace morvendel::framework::updater
