#pragma once
// What the application's own origin answers: the embedded files, with every unknown path
// falling back to the page, and the content security policy on every page served.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/embed/file_table.hpp"

namespace morvendel::framework {

struct AssetResponse {
  int status;
  std::vector<std::uint8_t> body;
  std::string content_type;
  std::optional<std::string> content_security_policy;
  std::string served_path;  // the table path actually served
};

// `request_path` is the URI's path, possibly followed by "?query" and "#fragment".
AssetResponse serve_asset(const embed::FileTable& table, std::string_view request_path,
                          std::string_view base_csp);

// The Content-Type for a table path, chosen by its extension.
std::string content_type_for(std::string_view path);

// `base_csp` with the script digests appended to script-src and the style digests to style-src.
std::string policy_with_digests(std::string_view base_csp,
                                const std::vector<std::string_view>& script_digests,
                                std::span<const std::string_view> style_digests);

}  // namespace morvendel::framework
