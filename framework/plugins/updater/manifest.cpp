#include "framework/plugins/updater/manifest.hpp"

#include <nlohmann/json.hpp>

namespace morvendel::framework::updater {
namespace {

using Json = nlohmann::json;

std::unexpected<std::string> invalid(std::string_view why) {
  return std::unexpected{"the update manifest is invalid: " + std::string{why}};
}

// An optional text member: absent or null gives nothing; anything but a string is an error.
std::expected<std::optional<std::string>, std::string> optional_text(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::optional<std::string>{};
  if (!found->is_string()) return invalid(std::string{"\""} + key + "\" is not a text");
  return std::optional<std::string>{found->get<std::string>()};
}

std::expected<PlatformPackage, std::string> parse_package(std::string_view target, const Json& entry) {
  auto where = "platform \"" + std::string{target} + "\"";
  if (!entry.is_object()) return invalid(where + " is not an object");
  auto url = entry.find("url");
  auto signature = entry.find("signature");
  if (url == entry.end() || !url->is_string()) return invalid(where + " has no text \"url\"");
  if (signature == entry.end() || !signature->is_string()) return invalid(where + " has no text \"signature\"");
  return PlatformPackage{url->get<std::string>(), signature->get<std::string>()};
}

}  // namespace

std::expected<Release, std::string> parse_manifest(std::string_view json_text) {
  // The JSON reader takes a NUL for the end of the text; JSON has no place for a raw one, so a
  // manifest that holds one is not one JSON value.
  if (json_text.find('\0') != std::string_view::npos) return invalid("not JSON");
  auto json = Json::parse(json_text, nullptr, false);
  if (json.is_discarded()) return invalid("not JSON");
  if (!json.is_object()) return invalid("not a JSON object");

  Release release;
  auto version = json.find("version");
  if (version == json.end() || !version->is_string()) return invalid("no text \"version\"");
  auto parsed = parse_version(version->get<std::string>());
  if (!parsed) return invalid(parsed.error());
  release.version = std::move(*parsed);

  auto notes = optional_text(json, "notes");
  if (!notes) return std::unexpected{notes.error()};
  release.notes = std::move(*notes);
  auto pub_date = optional_text(json, "pub_date");
  if (!pub_date) return std::unexpected{pub_date.error()};
  release.pub_date = std::move(*pub_date);

  auto platforms = json.find("platforms");
  if (platforms == json.end() || !platforms->is_object()) return invalid("no object \"platforms\"");
  for (const auto& [target, entry] : platforms->items()) {
    auto package = parse_package(target, entry);
    if (!package) return std::unexpected{package.error()};
    release.platforms.emplace(target, std::move(*package));
  }
  return release;
}

std::string_view update_target() {
#if defined(__linux__) && defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__linux__) && defined(__aarch64__)
  return "linux-aarch64";
#elif defined(__linux__) && defined(__i386__)
  return "linux-i686";
#elif defined(_WIN32) && defined(_M_X64)
  return "windows-x86_64";
#else
#error "no update target is known for this platform"
#endif
}

std::expected<PlatformPackage, std::string> package_for(const Release& release, std::string_view target) {
  auto found = release.platforms.find(target);
  if (found == release.platforms.end()) {
    return std::unexpected{"the update manifest offers no package for " + std::string{target}};
  }
  return found->second;
}

}  // namespace morvendel::framework::updater
