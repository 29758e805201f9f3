#include "framework/plugins/updater/transport_policy.hpp"

#include <algorithm>
#include <cctype>

namespace morvendel::framework::updater {
namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char expected, char actual) { return std::tolower(static_cast<unsigned char>(actual)) == expected; });
}

}  // namespace

TransportPolicy build_transport_policy() {
#ifdef MORVENDEL_RELEASE
  return TransportPolicy::https_only;
#else
  return TransportPolicy::http_allowed;
#endif
}

std::expected<void, std::string> check_update_url(std::string_view url, TransportPolicy policy) {
  if (starts_with_ignoring_case(url, "https://")) return {};
  if (policy == TransportPolicy::http_allowed && starts_with_ignoring_case(url, "http://")) return {};
  return std::unexpected{"the updater only fetches over " +
                         std::string{policy == TransportPolicy::https_only ? "https" : "http or https"} + ": " +
                         std::string{url}};
}

}  // namespace morvendel::framework::updater
