#pragma once
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/plugins/updater/version.hpp"

namespace morvendel::framework::updater {

// The update manifest we accept: one JSON object
//
//   {
//     "version": "1.6.20",                       semantic version, required
//     "notes": "What changed",                   text, optional
//     "pub_date": "2025-03-01T12:00:00Z",        text (RFC 3339), optional
//     "platforms": {                             required, one entry per target
//       "linux-x86_64":   { "url": "https://…/installer", "signature": "<base64 .minisig file>" },
//       "windows-x86_64": { "url": "https://…/setup.exe", "signature": "…" }
//     }
//   }
//
// A target is the operating system and the processor, joined by "-" (`update_target`). Members
// not named here are ignored; a named member of the wrong kind makes the whole manifest invalid.
struct PlatformPackage {
  std::string url;
  std::string signature;
};

struct Release {
  Version version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::map<std::string, PlatformPackage, std::less<>> platforms;
};

std::expected<Release, std::string> parse_manifest(std::string_view json_text);

// The platform entry of this build, e.g. "linux-x86_64".
std::string_view update_target();

std::expected<PlatformPackage, std::string> package_for(const Release& release, std::string_view target);

}  // namespace morvendel::framework::updater
