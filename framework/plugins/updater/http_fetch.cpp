#include "framework/plugins/updater/http_fetch.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace morvendel::framework::updater {
namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

struct Transfer {
  CURL* handle = nullptr;
  std::vector<std::uint8_t> body;
  const DownloadObserver* observer = nullptr;
  bool started = false;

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
  transfer.start();
  transfer.body.insert(transfer.body.end(), data, data + length);
  if (transfer.observer && transfer.observer->chunk && length > 0) transfer.observer->chunk(length);
  return length;
}

std::expected<std::vector<std::uint8_t>, std::string> perform(const std::string& url, TransportPolicy policy,
                                                              const DownloadObserver* observer) {
  if (auto allowed = check_update_url(url, policy); !allowed) return std::unexpected{allowed.error()};
  EasyHandle handle{curl_easy_init()};
  if (!handle) return std::unexpected{std::string{"the HTTP client could not start"}};
  Transfer transfer;
  transfer.handle = handle.get();
  transfer.observer = observer;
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
  // A stalled transfer ends instead of holding the page's call forever.
  curl_easy_setopt(handle.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle.get(), CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(handle.get(), CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &transfer);
  CURLcode result = curl_easy_perform(handle.get());
  if (result != CURLE_OK) {
    std::string reason = error[0] != '\0' ? error : curl_easy_strerror(result);
    return std::unexpected{"could not fetch " + url + ": " + reason};
  }
  transfer.start();
  return std::move(transfer.body);
}

}  // namespace

void init_http() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::expected<std::string, std::string> fetch_text(const std::string& url, TransportPolicy policy) {
  auto body = perform(url, policy, nullptr);
  if (!body) return std::unexpected{body.error()};
  return std::string{body->begin(), body->end()};
}

std::expected<std::vector<std::uint8_t>, std::string> download(const std::string& url, TransportPolicy policy,
                                                               const DownloadObserver& observer) {
  return perform(url, policy, &observer);
}

}  // namespace morvendel::framework::updater
