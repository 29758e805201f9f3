#pragma once
#include <compare>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace morvendel::framework::updater {

// A semantic version (major.minor.patch, optional pre-release, optional build metadata) ordered
// by semantic-versioning precedence: build metadata never counts, a pre-release comes before its
// release, and pre-release identifiers compare numerically when both are numbers.
struct Version {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre_release;
  std::string build;

  std::string text() const;
  friend std::strong_ordering operator<=>(const Version& a, const Version& b);
  friend bool operator==(const Version& a, const Version& b) { return (a <=> b) == 0; }
};

std::expected<Version, std::string> parse_version(std::string_view text);

}  // namespace morvendel::framework::updater
