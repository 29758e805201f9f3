#include "shell/keep_playing.hpp"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

#include "shell/commands/utf8.hpp"
#include "shell/main_window.hpp"
#include "shell/state.hpp"
#include "shell/white_space.hpp"

namespace morvendel::shell {
namespace {

// Failures do not matter here: the flag in memory is what counts for this run.
void write_keep_playing_file(const std::filesystem::path& file, bool on) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out{file, std::ios::binary | std::ios::trunc};
  out << (on ? '1' : '0');
}

}  // namespace

std::filesystem::path keep_playing_file(const framework::AppHandle& app) {
  return app.app_config_dir() / keep_playing_file_name;
}

bool keep_playing_text_says_off(std::string_view bytes) {
  return is_utf8(bytes) && trim_white_space(bytes) == "0";
}

bool keep_playing_file_says_off(const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in{std::fopen(file.c_str(), "rb"), std::fclose};
  if (!in) return false;
  std::string bytes;
  char buffer[256];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, in.get())) bytes.append(buffer, got);
  // A read that fails part way (a folder in the file's place, say) is a file that cannot be read.
  if (std::ferror(in.get())) return false;
  return keep_playing_text_says_off(bytes);
}

void keep_playing_set(const framework::AppHandle& app, bool on) {
  auto& background = background_state(app);
  bool was_on = background.keep_playing.exchange(on);
  {
    std::lock_guard lock{background.tray_mutex};
    if (background.tray) (void)background.tray->icon->set_visible(on);
  }
  if (on != was_on) write_keep_playing_file(keep_playing_file(app), on);
  if (!on) show_main_window(app);
}

}  // namespace morvendel::shell
