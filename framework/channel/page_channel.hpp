#pragma once
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/app/app.hpp"
#include "framework/channel/ipc.hpp"

namespace morvendel::framework {

// The native end of a channel that the page opened for one call (the updater's progress): the
// call names the channel by the number in one of its arguments, and every message is delivered
// into the calling window as window.__MORVENDEL_IPC__.channel(<id>, <message>).
class PageChannel {
 public:
  // Reads the channel's number from the argument `key`; a bad argument gives the invalid-args text.
  static std::expected<PageChannel, std::string> from_args(const AppHandle& app, const Invocation& invocation,
                                                           std::string_view key = "onEvent");

  // Any thread. Messages reach the page in the order sent; false once the event loop is gone.
  bool send(const nlohmann::json& message) const;

  std::uint32_t id() const { return id_; }

 private:
  PageChannel(WeakAppHandle app, std::string window_label, std::uint32_t id)
      : app_{std::move(app)}, window_label_{std::move(window_label)}, id_{id} {}

  WeakAppHandle app_;
  std::string window_label_;
  std::uint32_t id_;
};

}  // namespace morvendel::framework
