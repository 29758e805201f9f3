#pragma once
#include <cstdint>
#include <vector>

namespace morvendel::framework {

// Straight (non-premultiplied) RGBA pixels, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace morvendel::framework
