#include "shell/commands/game_reader.hpp"

#include <sys/socket.h>

#include <array>
#include <system_error>
#include <thread>

#include "framework/system/fatal.hpp"
#include "shell/commands/game_text_decoder.hpp"
#include "shell/commands/relay.hpp"
#include "shell/state.hpp"

namespace morvendel::shell {
namespace {

constexpr std::size_t receive_buffer_size = 16384;

}  // namespace

void read_game_socket(GameReaderTask task) {
  std::array<char, receive_buffer_size> buffer;
  GameTextDecoder decoder;
  std::string_view ending;
  for (;;) {
    auto& game = game_state(task.app);
    auto received = ::recv(task.socket.get(), buffer.data(), buffer.size(), 0);
    if (received < 0) {
      ending = game_error_event;
      break;
    }
    if (received == 0) {
      ending = game_close_event;
      break;
    }
    if (current_generation(game) != task.generation) return;
    auto text = decoder.decode(std::string_view{buffer.data(), static_cast<std::size_t>(received)});
    if (!text.empty()) (void)task.app.emit(game_data_event, nlohmann::json(std::move(text)));
  }
  if (current_generation(game_state(task.app)) == task.generation) (void)task.app.emit(ending, nullptr);
}

void game_reader_thread_main(GameReaderTask task) { read_game_socket(std::move(task)); }

void start_game_reader(GameReaderTask task) {
  try {
    // A task that never runs is released with its thread object: its handle closes.
    std::thread{game_reader_thread_main, std::move(task)}.detach();
  } catch (const std::system_error&) {
    framework::fatal("failed to spawn thread");
  }
}

}  // namespace morvendel::shell
