#pragma once
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace morvendel::embed {

// Decodes one complete Brotli stream into a fresh buffer. A truncated stream, a corrupt one
// or bytes after its end are errors.
std::expected<std::vector<std::uint8_t>, std::string> brotli_decode(
    std::span<const std::uint8_t> stream);

}  // namespace morvendel::embed
