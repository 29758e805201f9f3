#include "framework/plugins/opener_plugin.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <memory>

#include "framework/app/app.hpp"
#include "framework/channel/command_args.hpp"
#include "framework/plugins/default_ignorable.hpp"

namespace morvendel::framework::plugins {
namespace {

bool glob_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct UriDeleter {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};

// Braille's blank pattern: a letter by its category, yet it shows as blank space.
constexpr gunichar braille_blank = 0x2800;

// What the system's handler would make of these is its own business: a line break may split the
// handler's command line, and an invisible or right-to-left character makes the address that a
// player reads another than the one that opens. So every control, format character, separator
// and white space of Unicode is refused, as is every character that Unicode lets a font draw as
// nothing (fillers, joiners, variation selectors, tags) and the blank Braille pattern, and bytes
// that are not UTF-8.
bool has_hidden_or_breaking_character(std::string_view url) {
  if (!g_utf8_validate(url.data(), static_cast<gssize>(url.size()), nullptr)) return true;
  for (const char* at = url.data(); at < url.data() + url.size(); at = g_utf8_next_char(at)) {
    gunichar character = g_utf8_get_char(at);
    if (is_default_ignorable(character) || character == braille_blank) return true;
    switch (g_unichar_type(character)) {
      case G_UNICODE_CONTROL:
      case G_UNICODE_FORMAT:
      case G_UNICODE_SPACE_SEPARATOR:
      case G_UNICODE_LINE_SEPARATOR:
      case G_UNICODE_PARAGRAPH_SEPARATOR:
        return true;
      default:
        if (g_unichar_isspace(character)) return true;
    }
  }
  return false;
}

bool is_hostname_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// `url` with its host as GIO reads it for DNS: a host written in other letters than ASCII (or
// percent-encoded) becomes its punycode form, so that the browser shows, and goes to, the host
// the name really is. The host is the only part replaced. Nothing when that form is no host name
// (letters, digits, hyphens and dots), however it was written: GIO takes any character that
// does not end the authority into the host, and a browser may read a backslash there as the
// path's start, so "https://evil.com\good.com/" would show one host and open another.
std::optional<std::string> with_ascii_host(std::string_view url, std::string_view scheme, std::string_view host) {
  std::size_t start = scheme.size() + std::string_view{"://"}.size();
  if (url.substr(scheme.size(), 3) != "://") return std::nullopt;
  std::size_t authority_end = std::min(url.find_first_of("/?#", start), url.size());
  std::string_view written = url.substr(start, authority_end - start);
  if (written.starts_with('[')) return std::string{url};  // an IPv6 literal, which GIO has checked
  written = written.substr(0, written.find(':'));
  if (host.empty() || !std::ranges::all_of(host, is_hostname_character)) return std::nullopt;
  if (written == host) return std::string{url};
  std::string converted{url.substr(0, start)};
  converted += host;
  converted += url.substr(start + written.size());
  return converted;
}

CommandResult open_url(const AppHandle& app, const Invocation& invocation, const UrlLauncher& launch) {
  auto url = string_arg(invocation, "url");
  if (!url) return std::unexpected{url.error()};
  auto link = plain_link(*url);
  if (!link || !url_in_scope(*url, app.context().capability.opener_url_scope)) {
    return std::unexpected{"URL not allowed by the link opener's scope: " + *url};
  }
  if (auto opened = launch(*link); !opened) return std::unexpected{opened.error()};
  return nlohmann::json(nullptr);
}

}  // namespace

std::expected<void, std::string> open_with_default_handler(const std::string& url) {
  GError* raw_error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &raw_error)) return {};
  std::unique_ptr<GError, decltype(&g_error_free)> error{raw_error, g_error_free};
  return std::unexpected{std::string{error ? error->message : "the link could not be opened"}};
}

std::optional<std::string> plain_link(std::string_view url) {
  // A browser may log the credentials, a mail program may attach a file named in the query.
  if (has_hidden_or_breaking_character(url)) return std::nullopt;
  std::string text{url};
  std::unique_ptr<GUri, UriDeleter> uri{g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr)};
  if (!uri) return std::nullopt;
  std::string_view scheme = g_uri_get_scheme(uri.get());
  if (scheme == "http" || scheme == "https") {
    const char* host = g_uri_get_host(uri.get());
    if (g_uri_get_userinfo(uri.get()) != nullptr || host == nullptr || host[0] == '\0') return std::nullopt;
    return with_ascii_host(url, scheme, host);
  }
  if (scheme == "mailto" || scheme == "tel") {
    if (g_uri_get_query(uri.get()) != nullptr || g_uri_get_fragment(uri.get()) != nullptr) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

bool url_in_scope(std::string_view url, const std::vector<std::string>& patterns) {
  for (const auto& pattern : patterns) {
    if (glob_match(pattern, url)) return true;
  }
  return false;
}

bool OpenerPlugin::invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) {
  if (invocation.command != "plugin:opener|open_url") return false;
  responder.respond(open_url(app, invocation, launch_));
  return true;
}

}  // namespace morvendel::framework::plugins
