#include "framework/plugins/opener_plugin.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <memory>

#include "framework/app.hpp"
#include "framework/command_args.hpp"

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

bool has_control_or_space(std::string_view url) {
  return std::ranges::any_of(url, [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

CommandResult open_url(const AppHandle& app, const Invocation& invocation, const UrlLauncher& launch) {
  auto url = string_arg(invocation, "url");
  if (!url) return std::unexpected{url.error()};
  if (!is_plain_link(*url) || !url_in_scope(*url, app.context().capability.opener_url_scope)) {
    return std::unexpected{"URL not allowed by the link opener's scope: " + *url};
  }
  if (auto opened = launch(*url); !opened) return std::unexpected{opened.error()};
  return nlohmann::json(nullptr);
}

}  // namespace

std::expected<void, std::string> open_with_default_handler(const std::string& url) {
  GError* raw_error = nullptr;
  if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &raw_error)) return {};
  std::unique_ptr<GError, decltype(&g_error_free)> error{raw_error, g_error_free};
  return std::unexpected{std::string{error ? error->message : "the link could not be opened"}};
}

bool is_plain_link(std::string_view url) {
  // What the system's handler would make of these is its own business: a browser may log the
  // credentials, a mail program may attach a file named in the query, a line break may split
  // the handler's command line.
  if (has_control_or_space(url)) return false;
  std::string text{url};
  std::unique_ptr<GUri, UriDeleter> uri{g_uri_parse(text.c_str(), G_URI_FLAGS_ENCODED, nullptr)};
  if (!uri) return false;
  std::string_view scheme = g_uri_get_scheme(uri.get());
  if (scheme == "http" || scheme == "https") {
    const char* host = g_uri_get_host(uri.get());
    return g_uri_get_userinfo(uri.get()) == nullptr && host != nullptr && host[0] != '\0';
  }
  if (scheme == "mailto" || scheme == "tel") {
    return g_uri_get_query(uri.get()) == nullptr && g_uri_get_fragment(uri.get()) == nullptr;
  }
  return false;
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
