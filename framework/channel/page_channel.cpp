#include "framework/channel/page_channel.hpp"

#include "framework/channel/command_args.hpp"

namespace morvendel::framework {

std::expected<PageChannel, std::string> PageChannel::from_args(const AppHandle& app, const Invocation& invocation,
                                                               std::string_view key) {
  auto id = u32_arg(invocation, key);
  if (!id) return std::unexpected{id.error()};
  return PageChannel{app.downgrade(), invocation.window_label, *id};
}

bool PageChannel::send(const nlohmann::json& message) const {
  auto app = app_.lock();
  if (!app) return false;
  auto script = "window.__MORVENDEL_IPC__&&window.__MORVENDEL_IPC__.channel(" + std::to_string(id_) + "," +
                message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ")";
  return app->run_on_main_thread([weak = app_, label = window_label_, script = std::move(script)] {
    auto app = weak.lock();
    if (!app) return;
    if (auto window = app->get_webview_window(label)) (void)window->eval(script);
  });
}

}  // namespace morvendel::framework
