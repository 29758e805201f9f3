#pragma once
#include <expected>
#include <string>
#include <string_view>

namespace morvendel::framework::updater {

// Which schemes the updater may fetch from. A release build speaks https only; development and
// test builds also allow plain http (tests serve the manifest and the package on loopback).
enum class TransportPolicy { https_only, http_allowed };

TransportPolicy build_transport_policy();

// Succeeds when `url` is an https address, or an http one where the policy allows it.
std::expected<void, std::string> check_update_url(std::string_view url, TransportPolicy policy);

}  // namespace morvendel::framework::updater
