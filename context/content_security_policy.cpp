#include "context/content_security_policy.hpp"

namespace morvendel::context {
namespace {

// Where the page's channel to native code may need a network address of its own. WebKitGTK
// carries it over a script message handler, so here the policy names none: an
// http://ipc.localhost entry would let the page reach whatever listens on the loopback's port 80.
#ifdef _WIN32
constexpr std::string_view platform_channel_sources = "http://ipc.localhost ";
#else
constexpr std::string_view platform_channel_sources = "";
#endif

}  // namespace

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
  return "default-src 'self'; connect-src 'self' ipc: " + std::string{platform_channel_sources} + site + " " +
         socket_scheme +
         std::string{authority} +
         "; img-src 'self' data: https:; style-src 'self' 'unsafe-inline'; font-src 'self' data:; script-src 'self'";
}

}  // namespace morvendel::context
