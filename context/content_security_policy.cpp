#include "context/content_security_policy.hpp"

namespace morvendel::context {

std::expected<std::string, std::string> content_security_policy(std::string_view site_origin) {
  std::string socket_scheme;
  std::string_view authority;
  if (site_origin.starts_with("https://")) {
    socket_scheme = "wss://";
    authority = site_origin.substr(8);
  } else if (site_origin.starts_with("http://")) {
    socket_scheme = "ws://";
    authority = site_origin.substr(7);
  } else {
    return std::unexpected{"the site origin must be http or https: " + std::string{site_origin}};
  }
  if (authority.empty() || authority.find_first_of("/?#;' ") != std::string_view::npos) {
    return std::unexpected{"the site origin must be scheme and host only: " + std::string{site_origin}};
  }
  std::string site{site_origin};
  return "default-src 'self'; connect-src 'self' ipc: http://ipc.localhost " + site + " " + socket_scheme +
         std::string{authority} +
         "; img-src 'self' data: https:; style-src 'self' 'unsafe-inline'; font-src 'self' data:; script-src 'self'";
}

}  // namespace morvendel::context
