#pragma once
#include <chrono>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "framework/app.hpp"
#include "shell/commands/host_resolver.hpp"
#include "shell/socket.hpp"
#include "shell/state.hpp"

namespace morvendel::shell {

inline constexpr std::uint16_t game_port = 43302;
inline constexpr std::chrono::milliseconds game_connect_time_limit = std::chrono::seconds{15};

// Only the two realm hosts, byte for byte.
bool is_game_server_host(std::string_view host);

// Replaces the current connection with one to a realm's game server and starts its reader.
std::expected<void, std::string> game_connect(const framework::AppHandle& app, Game& game, const std::string& host,
                                              std::uint16_t port, const HostResolver& resolve = resolve_with_system);
// Sends the text's bytes exactly as they are on the current connection.
std::expected<void, std::string> game_write(Game& game, std::string_view data);

// A connected TCP socket, or the connection's error ("connection timed out" after `limit`).
std::expected<Socket, std::string> connect_with_timeout(const SocketAddress& address, std::chrono::milliseconds limit);

std::uint64_t current_generation(Game& game);

}  // namespace morvendel::shell
