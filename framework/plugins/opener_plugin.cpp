#include "framework/plugins/opener_plugin.hpp"

#include <gio/gio.h>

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

CommandResult open_url(const AppHandle& app, const Invocation& invocation, const UrlLauncher& launch) {
  auto url = string_arg(invocation, "url");
  if (!url) return std::unexpected{url.error()};
  if (!url_in_scope(*url, app.context().capability.opener_url_scope)) {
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
