#include "framework/embed/brotli_decode.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace morvendel::embed {
namespace {

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const noexcept { BrotliDecoderDestroyInstance(state); }
};
using Decoder = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

}  // namespace

std::expected<std::vector<std::uint8_t>, std::string> brotli_decode(
    std::span<const std::uint8_t> stream) {
  Decoder decoder{BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)};
  if (!decoder) return std::unexpected("cannot create a Brotli decoder");

  std::vector<std::uint8_t> plain(std::max<std::size_t>(stream.size() * 4, 256));
  std::size_t produced = 0;
  const std::uint8_t* next_in = stream.data();
  std::size_t available_in = stream.size();
  for (;;) {
    std::uint8_t* next_out = plain.data() + produced;
    std::size_t available_out = plain.size() - produced;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    produced = plain.size() - available_out;
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (available_in != 0) return std::unexpected("bytes after the end of the Brotli stream");
        plain.resize(produced);
        return plain;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        plain.resize(plain.size() * 2);
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        return std::unexpected("truncated Brotli stream");
      case BROTLI_DECODER_RESULT_ERROR:
      default:
        return std::unexpected(std::string("corrupt Brotli stream: ") +
                               BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get())));
    }
  }
}

}  // namespace morvendel::embed
