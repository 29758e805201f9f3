#include "shell/setup.hpp"

#include "shell/keep_playing.hpp"
#include "shell/state.hpp"
#include "shell/tray.hpp"

namespace morvendel::shell {

std::expected<void, std::string> setup_app(const framework::AppHandle& app) {
  auto& background = background_state(app);
  if (keep_playing_file_says_off(keep_playing_file(app))) background.keep_playing.exchange(false);

  // The tray waits for the desktop's tray host to answer, never the start: it is built when a host
  // answers, and until then a close minimises the window. The choice read above holds either way.
  framework::watch_tray_host(app, on_tray_host_answer);
  return {};
}

}  // namespace morvendel::shell
