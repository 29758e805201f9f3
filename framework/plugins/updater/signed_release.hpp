#pragma once
#include <expected>
#include <string>
#include <string_view>

#include "framework/plugins/updater/version.hpp"

namespace morvendel::framework::updater {

// A package's signature is tied to the release it was made for through its trusted comment,
// which the global signature covers: our releases are signed with
//   minisign -S -t "version:<version> file:<package name>" ...
// (context/UPDATES.md). The version word may stand anywhere among the comment's words. Succeeds when the comment names exactly one version, that version is the
// one the manifest offers, and it is newer than the running program; so an older release's
// package, correctly signed, cannot be offered again under a new number.
std::expected<void, std::string> check_signed_version(std::string_view trusted_comment, const Version& offered,
                                                      const Version& running);

}  // namespace morvendel::framework::updater
