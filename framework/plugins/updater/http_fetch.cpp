#include "framework/plugins/updater/http_fetch.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

namespace morvendel::framework::updater {
namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

std::string too_large_text(std::uint64_t max_bytes) {
  return "the answer is larger than the " + std::to_string(max_bytes) + " bytes the updater takes";
}

struct Transfer {
  CURL* handle = nullptr;
  std::uint64_t max_bytes = 0;
  TransferDeadline deadline;
  std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
  std::uint64_t received = 0;
  const DownloadObserver* observer = nullptr;
  const BodySink* sink = nullptr;
  bool started = false;
  std::optional<std::string> failure;  // why the body was refused, when it was

  void start() {
    if (started) return;
    started = true;
    if (!observer || !observer->started) return;
    curl_off_t length = -1;
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    observer->started(length >= 0 ? std::optional<std::uint64_t>{static_cast<std::uint64_t>(length)} : std::nullopt);
  }
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::size_t length = size * count;
  // Returning less than was given ends the transfer.
  if (length > transfer.max_bytes - transfer.received) {
    transfer.failure = too_large_text(transfer.max_bytes);
    return 0;
  }
  transfer.received += length;
  transfer.start();
  if (auto taken = (*transfer.sink)({reinterpret_cast<const std::uint8_t*>(data), length}); !taken) {
    transfer.failure = taken.error();
    return 0;
  }
  if (transfer.observer && transfer.observer->chunk && length > 0) transfer.observer->chunk(length);
  return length;
}

std::string too_slow_text(std::chrono::milliseconds allowed, std::uint64_t length) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(allowed.count()) / 1000);
  return "it took longer than the " + std::string{seconds} + " seconds allowed for " + std::to_string(length) +
         " bytes";
}

// libcurl calls this at least once a second, data or not.
int on_progress(void* user, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  auto length = static_cast<std::uint64_t>(std::max<curl_off_t>(now, 0));
  auto allowed = transfer.deadline.allowed_for(length);
  if (std::chrono::steady_clock::now() - transfer.began <= allowed) return 0;
  transfer.failure = too_slow_text(allowed, length);
  return 1;  // ends the transfer
}

std::expected<void, std::string> perform(const std::string& url, TransportPolicy policy, std::uint64_t max_bytes,
                                         const TransferDeadline& deadline, const DownloadObserver* observer,
                                         const BodySink& sink) {
  if (auto allowed = check_update_url(url, policy); !allowed) return std::unexpected{allowed.error()};
  EasyHandle handle{curl_easy_init()};
  if (!handle) return std::unexpected{std::string{"the HTTP client could not start"}};
  Transfer transfer;
  transfer.handle = handle.get();
  transfer.max_bytes = max_bytes;
  transfer.deadline = deadline;
  transfer.observer = observer;
  transfer.sink = &sink;
  char error[CURL_ERROR_SIZE] = {};
  const char* schemes = policy == TransportPolicy::https_only ? "https" : "http,https";
  curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle.get(), CURLOPT_PROTOCOLS_STR, schemes);
  curl_easy_setopt(handle.get(), CURLOPT_REDIR_PROTOCOLS_STR, schemes);
  curl_easy_setopt(handle.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle.get(), CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(handle.get(), CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS time-outs
  curl_easy_setopt(handle.get(), CURLOPT_CONNECTTIMEOUT, 30L);
  // A stalled transfer ends instead of holding the page's call forever, and so does one that
  // trickles in a byte now and then.
  curl_easy_setopt(handle.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle.get(), CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(handle.get(), CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle.get(), CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(handle.get(), CURLOPT_XFERINFODATA, &transfer);
  // An announced length past the limit ends the transfer before any of the body is taken.
  curl_easy_setopt(handle.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
  curl_easy_setopt(handle.get(), CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &transfer);
  CURLcode result = curl_easy_perform(handle.get());
  if (result == CURLE_FILESIZE_EXCEEDED) transfer.failure = too_large_text(max_bytes);
  if (result != CURLE_OK) {
    std::string reason = transfer.failure ? *transfer.failure : error[0] != '\0' ? error : curl_easy_strerror(result);
    return std::unexpected{"could not fetch " + url + ": " + reason};
  }
  transfer.start();
  return {};
}

}  // namespace

void init_http() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::expected<std::string, std::string> fetch_text(const std::string& url, TransportPolicy policy,
                                                   std::uint64_t max_bytes, const TransferDeadline& deadline) {
  std::string text;
  BodySink append = [&text](std::span<const std::uint8_t> piece) -> std::expected<void, std::string> {
    text.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return {};
  };
  if (auto done = perform(url, policy, max_bytes, deadline, nullptr, append); !done) {
    return std::unexpected{done.error()};
  }
  return text;
}

std::expected<void, std::string> download(const std::string& url, TransportPolicy policy, std::uint64_t max_bytes,
                                          const TransferDeadline& deadline, const DownloadObserver& observer,
                                          const BodySink& sink) {
  return perform(url, policy, max_bytes, deadline, &observer, sink);
}

}  // namespace morvendel::framework::updater
