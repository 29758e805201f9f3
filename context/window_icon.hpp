#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "framework/platform/image.hpp"

namespace morvendel::context {

// Decodes PNG bytes into straight RGBA; nothing when the bytes are not a readable image.
std::optional<framework::Image> decode_png(std::span<const std::uint8_t> png);

// The program's own window icon, compiled in.
std::optional<framework::Image> default_window_icon();

}  // namespace morvendel::context
