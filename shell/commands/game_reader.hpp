#pragma once
#include <cstdint>
#include <string_view>

#include "framework/app/app.hpp"
#include "shell/socket.hpp"

namespace morvendel::shell {

inline constexpr std::string_view game_data_event = "game-data";
inline constexpr std::string_view game_close_event = "game-close";
inline constexpr std::string_view game_error_event = "game-error";

// What a connection's reader owns: its own handle on the connection, and the generation the
// connection was opened under. A reader whose generation is no longer current sends nothing.
struct GameReaderTask {
  framework::AppHandle app;
  Socket socket;
  std::uint64_t generation;
};

// Turns what the server sends into `game-data` events, then `game-close` or `game-error`;
// returns when the connection has ended or been superseded, having closed its handle.
void read_game_socket(GameReaderTask task);
// The reader thread's body.
void game_reader_thread_main(GameReaderTask task);
// Runs `game_reader_thread_main` on a detached thread of its own.
void start_game_reader(GameReaderTask task);

}  // namespace morvendel::shell
