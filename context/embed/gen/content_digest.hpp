#pragma once
// Content-policy hash sources: "'sha256-" + the standard base64 of the SHA-256 digest + "'".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace morvendel::embed {

std::string sha256_source(std::span<const std::uint8_t> bytes);
std::string sha256_source(std::string_view text);

// CR LF and lone CR become LF, as a browser's HTML parser does before it hashes inline content.
std::string with_lf_line_ends(std::string_view text);

}  // namespace morvendel::embed
