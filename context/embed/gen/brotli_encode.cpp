#include "context/embed/gen/brotli_encode.hpp"

#include <brotli/encode.h>

namespace morvendel::embed {

std::expected<std::vector<std::uint8_t>, std::string> brotli_encode(
    std::span<const std::uint8_t> plain) {
  std::vector<std::uint8_t> stream(BrotliEncoderMaxCompressedSize(plain.size()));
  if (stream.empty()) return std::unexpected("input too large for Brotli");
  std::size_t stream_size = stream.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             plain.size(), plain.data(), &stream_size, stream.data())) {
    return std::unexpected("Brotli compression failed");
  }
  stream.resize(stream_size);
  return stream;
}

}  // namespace morvendel::embed
