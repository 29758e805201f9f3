#pragma once
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace morvendel::embed {

// One complete Brotli stream at the highest quality. The encoder is deterministic, so the same
// input always gives the same bytes.
std::expected<std::vector<std::uint8_t>, std::string> brotli_encode(
    std::span<const std::uint8_t> plain);

}  // namespace morvendel::embed
