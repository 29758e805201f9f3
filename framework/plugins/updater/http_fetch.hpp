#pragma once
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/plugins/updater/transport_policy.hpp"

namespace morvendel::framework::updater {

// Blocking HTTP(S) transfers over libcurl; run them on a worker thread, never the main thread.
// Redirects are followed, but only to schemes the policy allows; any status from 400 on fails.
// A body longer than its limit ends the transfer, whether its length is announced or not.

// How long one whole transfer may take, from its start to its last byte: `base`, and one second
// more for every `min_bytes_per_second` that has arrived. Only what has arrived earns time: a
// server that announces a great length and trickles it in is cut off all the same.
struct TransferDeadline {
  std::chrono::milliseconds base{120'000};
  std::uint64_t min_bytes_per_second = 8 * 1024;

  std::chrono::milliseconds allowed_for(std::uint64_t length) const {
    return base + std::chrono::milliseconds{length * 1000 / min_bytes_per_second};
  }
};

// Call once on the main thread before any transfer (libcurl's global set-up is not thread-safe).
void init_http();

std::expected<std::string, std::string> fetch_text(const std::string& url, TransportPolicy policy,
                                                   std::uint64_t max_bytes, const TransferDeadline& deadline);

struct DownloadObserver {
  // Once, before the first chunk (or at the end of an empty body), with the length if known.
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  std::function<void(std::size_t chunk_length)> chunk;
};

// Takes the body piece by piece as it arrives; an error ends the transfer with that error.
using BodySink = std::function<std::expected<void, std::string>(std::span<const std::uint8_t>)>;

std::expected<void, std::string> download(const std::string& url, TransportPolicy policy, std::uint64_t max_bytes,
                                          const TransferDeadline& deadline, const DownloadObserver& observer,
                                          const BodySink& sink);

}  // namespace morvendel::framework::updater
