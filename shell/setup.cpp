#include "shell/setup.hpp"

#include <cstdio>
#include <mutex>

#include "shell/keep_playing.hpp"
#include "shell/state.hpp"
#include "shell/tray.hpp"

namespace morvendel::shell {

std::expected<void, std::string> setup_app(const framework::AppHandle& app) {
  auto& background = background_state(app);
  if (keep_playing_file_says_off(keep_playing_file(app))) background.keep_playing.exchange(false);

  // A tray host that appears later gets the tray then; closing the window minimises it meanwhile.
  framework::watch_tray_host(app, on_tray_host_appeared);
  // The program runs on without a tray; the choice read above holds either way.
  auto tray = build_tray(app);
  if (!tray) {
    std::fprintf(stderr, "No tray icon: %s\n", tray.error().c_str());
    return {};
  }
  (void)tray->icon->set_visible(background.keep_playing.load());
  std::lock_guard lock{background.tray_mutex};
  background.tray.reset();  // nothing is held yet: the tray is built once
  background.tray = std::move(*tray);
  return {};
}

}  // namespace morvendel::shell
