#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/app.hpp"

namespace morvendel::framework::updater {

// The script that hands one message to the page's channel `channel_id`.
std::string channel_script(std::uint64_t channel_id, const nlohmann::json& message);

// Sends messages from a worker thread to one channel of the window that asked; each is delivered
// on the main thread, in the order sent. Holds the application weakly: messages for an
// application or a window that is gone are dropped.
class ProgressChannel {
 public:
  ProgressChannel(WeakAppHandle app, std::string window_label, std::uint64_t channel_id)
      : app_{std::move(app)}, window_label_{std::move(window_label)}, channel_id_{channel_id} {}

  void send(const nlohmann::json& message) const;

 private:
  WeakAppHandle app_;
  std::string window_label_;
  std::uint64_t channel_id_;
};

}  // namespace morvendel::framework::updater
