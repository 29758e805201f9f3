/*
 * Answers requests to the application's own origin from the embedded file table. A request path
 * becomes four table paths, tried in order, with the page as the final fallback. The first one
 * found is Brotli-decoded and sent with a Content-Type chosen by its suffix. When the file served
 * is a page, the base content security policy gains that page's script and style digests, which
 * with_sources splices into the matching directive.
 */
#include "framework/assets/asset_server.hpp"

#include <array>
#include <utility>

#include "framework/embed/brotli_decode.hpp"
#include "framework/embed/path_suffix.hpp"

namespace morvendel::framework {
namespace {

constexpr std::string_view page_fallback = "/index.html";

// The table's form: "/" then the non-empty components joined by "/".
std::string table_path(std::string_view path) {
  std::string normal;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view component = path.substr(0, slash);
    // Empty components from repeated, leading or trailing slashes are dropped. For example,
    // "a//b/" becomes "/a/b", and "" or "/" becomes "/".
    if (!component.empty()) {
      normal += '/';
      normal += component;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return normal.empty() ? "/" : normal;
}

// The candidates in the order they are tried; the page itself is always last.
std::array<std::string, 4> candidates_for(std::string_view request_path) {
  // The query and fragment are cut first, then one trailing slash, and an empty path asks for
  // index.html. For example, "/docs/?x=1" is tried as "/docs", "/docs.html", "/docs/index.html"
  // and then "/index.html".
  std::string_view path = request_path.substr(0, request_path.find_first_of("?#"));
  if (path.ends_with('/')) path.remove_suffix(1);
  if (path.empty()) path = "index.html";
  const std::string asked{path};
  return {table_path(asked), table_path(asked + ".html"), table_path(asked + "/index.html"),
          std::string(page_fallback)};
}

struct Directive {
  std::string_view name;
  std::string_view text;  // the whole directive, name and sources, without surrounding spaces
};

// Splits on ';' and trims spaces only. A directive's name is its text up to the first space, and
// blank pieces are skipped. For example, "default-src 'self'; ;img-src x" yields default-src and
// img-src. The results are views into `policy`.
std::vector<Directive> directives_of(std::string_view policy) {
  std::vector<Directive> directives;
  while (!policy.empty()) {
    const std::size_t end = policy.find(';');
    std::string_view text = policy.substr(0, end);
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string_view::npos) {
      text = text.substr(first, text.find_last_not_of(' ') - first + 1);
      directives.push_back({text.substr(0, text.find(' ')), text});
    }
    if (end == std::string_view::npos) break;
    policy.remove_prefix(end + 1);
  }
  return directives;
}

// Appends sources to one directive. A policy without that directive falls back to default-src
// for it, so the new directive starts from default-src's sources rather than from nothing.
std::string with_sources(std::string_view policy, std::string_view directive,
                         std::span<const std::string_view> sources) {
  if (sources.empty()) return std::string(policy);
  std::string extra;
  for (std::string_view source : sources) {
    extra += ' ';
    extra += source;
  }
  const std::vector<Directive> directives = directives_of(policy);
  std::string result;
  bool found = false;
  std::string_view default_sources;
  for (const Directive& item : directives) {
    if (!result.empty()) result += "; ";
    result += item.text;
    // Only the first directive of that name gets the sources.
    if (item.name == directive && !found) {
      result += extra;
      found = true;
    }
    // The sources keep their leading space, for example " 'self'" from "default-src 'self'".
    if (item.name == "default-src") default_sources = item.text.substr(item.name.size());
  }
  // For example, "default-src 'self'" with script-src and "'sha256-x'" becomes "default-src
  // 'self'; script-src 'self' 'sha256-x'". Without default-src, the new directive holds only the
  // added sources.
  if (!found) {
    if (!result.empty()) result += "; ";
    result += directive;
    result += default_sources;
    result += extra;
  }
  return result;
}

}  // namespace

// Suffixes are compared without regard to case, in table order, so "/APP.JS" gets text/javascript.
// An unknown suffix gets application/octet-stream.
std::string content_type_for(std::string_view path) {
  static constexpr std::pair<std::string_view, std::string_view> types[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".svg", "image/svg+xml"},
      {".ttf", "font/ttf"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".eot", "application/vnd.ms-fontobject"},
      {".png", "image/png"},
      {".gif", "image/gif"},
      {".ico", "image/x-icon"},
  };
  for (const auto& [suffix, type] : types) {
    if (embed::ends_with_ignoring_case(path, suffix)) return std::string(type);
  }
  return "application/octet-stream";
}

std::string policy_with_digests(std::string_view base_csp,
                                const std::vector<std::string_view>& script_digests,
                                std::span<const std::string_view> style_digests) {
  return with_sources(with_sources(base_csp, "script-src", script_digests), "style-src",
                      style_digests);
}

AssetResponse serve_asset(const embed::FileTable& table, std::string_view request_path,
                          std::string_view base_csp) {
  // A path missing from the table moves on to the next candidate. Because the page is last, the
  // answer is 404 only when the table lacks "/index.html" too.
  for (const std::string& candidate : candidates_for(request_path)) {
    const embed::StoredFile* file = embed::find_file(table, candidate);
    if (file == nullptr) continue;

    // Content-Type and served_path come from the file found, not the path asked for, so a fallback
    // to the page is served as HTML.
    AssetResponse response{
        200, {}, content_type_for(file->path), std::nullopt, std::string(file->path)};
    auto plain = embed::brotli_decode(file->brotli);
    if (!plain) {
      // The build produced a stream that does not decode: serve nothing rather than garbage.
      response.status = 500;
      response.content_type = "text/plain; charset=utf-8";
      return response;
    }
    response.body = std::move(*plain);
    // The file served decides, so "/" and every fallback to the page carry the policy too.
    if (embed::is_page_path(file->path)) {
      response.content_security_policy =
          policy_with_digests(base_csp, embed::digests_for_page(table, file->path),
                              embed::style_digests_for_page(table, file->path));
    }
    return response;
  }
  return {404, {}, "text/plain; charset=utf-8", std::nullopt, {}};
}

}  // namespace morvendel::framework
