#pragma once
#include <expected>
#include <string>
#include <string_view>

namespace morvendel::context {

// The page's policy. The web site is the only remote origin the page may connect to: an https
// site gives https://host and wss://host, an http test site gives http://host:port and ws://host:port.
std::expected<std::string, std::string> content_security_policy(std::string_view site_origin);

}  // namespace morvendel::context
