#pragma once
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app/plugin.hpp"

namespace morvendel::framework::plugins {

// Hands a URL to the desktop's default application for its scheme.
using UrlLauncher = std::function<std::expected<void, std::string>(const std::string& url)>;

// GIO's default handler for the URL's scheme; no shell is involved.
std::expected<void, std::string> open_with_default_handler(const std::string& url);

// What the system is handed for `url`: nothing unless it is an ordinary http(s) address with a
// host name (letters, digits, hyphens and dots) or a bracketed IPv6 address and without
// credentials, or a mailto: or tel: address without parameters, in UTF-8 and free of Unicode's
// controls, format characters, separators, white space and default-ignorable characters and of
// the blank Braille pattern. An http(s) host written in other than plain ASCII is handed over in
// its ASCII (punycode) form.
std::optional<std::string> plain_link(std::string_view url);

// Whether `url` matches one of the scope's patterns, where "*" stands for any run of characters.
bool url_in_scope(std::string_view url, const std::vector<std::string>& patterns);

// Opens links in the user's browser (or mail and telephone programs): only URLs that match the
// opener's scope in the resolved capability and that are plain links, checked here whatever the
// page checked.
class OpenerPlugin final : public Plugin {
 public:
  OpenerPlugin() : launch_{open_with_default_handler} {}
  explicit OpenerPlugin(UrlLauncher launch) : launch_{std::move(launch)} {}

  std::string_view name() const override { return "opener"; }
  bool invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) override;

 private:
  UrlLauncher launch_;
};

}  // namespace morvendel::framework::plugins
