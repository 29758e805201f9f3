#include "shell/main_window.hpp"

#include "shell/leaving.hpp"
#include "shell/state.hpp"
#include "shell/tray.hpp"

namespace morvendel::shell {

void show_main_window(const framework::AppHandle& app) {
  auto window = app.get_webview_window(main_window_label);
  if (!window) return;
  (void)window->unminimize();
  (void)window->show();
  (void)window->set_focus();
}

void on_second_instance(const framework::AppHandle& app, const std::vector<std::string>&, const std::string&) {
  show_main_window(app);
}

void on_main_window_event(const framework::AppHandle& app, framework::Window& window, framework::WindowEvent& event) {
  if (window.label() != main_window_label) return;
  switch (event.kind()) {
    case framework::WindowEvent::Kind::close_requested: {
      auto& leaving = leaving_state(app);
      if (leaving.exiting.load()) return;
      event.prevent_close();
      if (!background_state(app).keep_playing.load() || leaving.started.load()) {
        start_leaving(app);
      } else if (tray_in_reach(app)) {
        (void)window.hide();
      } else {
        // Nothing could bring a hidden window back: it stays in the task bar, its page running.
        (void)window.minimize();
      }
      return;
    }
    case framework::WindowEvent::Kind::destroyed:
      app.exit(0);
      return;
    default:
      return;
  }
}

}  // namespace morvendel::shell
