#include "framework/plugins/updater/progress_channel.hpp"

namespace morvendel::framework::updater {

std::string channel_script(std::uint64_t channel_id, const nlohmann::json& message) {
  return "window.__MORVENDEL_IPC__&&window.__MORVENDEL_IPC__.channel(" + std::to_string(channel_id) + "," +
         message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
}

void ProgressChannel::send(const nlohmann::json& message) const {
  auto app = app_.lock();
  if (!app) return;
  app->run_on_main_thread([weak = app_, label = window_label_, script = channel_script(channel_id_, message)] {
    auto app = weak.lock();
    if (!app) return;
    if (auto window = app->get_webview_window(label)) (void)window->eval(script);
  });
}

}  // namespace morvendel::framework::updater
