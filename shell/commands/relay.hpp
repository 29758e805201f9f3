#pragma once
#include <chrono>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "framework/app/app.hpp"
#include "shell/commands/host_resolver.hpp"
#include "shell/socket.hpp"
#include "shell/state.hpp"

namespace morvendel::shell {

inline constexpr std::uint16_t game_port = 43302;
inline constexpr std::chrono::milliseconds game_connect_time_limit = std::chrono::seconds{15};

// Only the two realm hosts, byte for byte.
bool is_game_server_host(std::string_view host);

// How long a write waits for a server that takes none of its bytes before it fails.
inline constexpr std::chrono::milliseconds game_write_stall_limit = std::chrono::seconds{15};

// Replaces the current connection with one to a realm's game server and starts its reader: both
// halves below, one after the other.
std::expected<void, std::string> game_connect(const framework::AppHandle& app, Game& game, const std::string& host,
                                              std::uint16_t port, const HostResolver& resolve = resolve_with_system);
// The first half, which never waits: refuses other hosts and ports, ends the current connection
// and raises the generation, which it answers for the second half.
std::expected<std::uint64_t, std::string> game_connect_begin(Game& game, const std::string& host, std::uint16_t port);
// The second half, which waits on the resolver and the server: connects, fills the slot and
// starts the connection's reader with `generation`.
std::expected<void, std::string> game_connect_finish(const framework::AppHandle& app, Game& game,
                                                     const std::string& host, std::uint64_t generation,
                                                     const HostResolver& resolve = resolve_with_system);
// Sends the text's bytes exactly as they are on the current connection. A server that takes none
// of them for `stall_limit` makes the write fail; the slot's lock is not held while it waits, so
// a new connection can end this one meanwhile (and so end the write).
std::expected<void, std::string> game_write(Game& game, std::string_view data,
                                            std::chrono::milliseconds stall_limit = game_write_stall_limit);

// A connected TCP socket, or the connection's error ("connection timed out" after `limit`).
std::expected<Socket, std::string> connect_with_timeout(const SocketAddress& address, std::chrono::milliseconds limit);

std::uint64_t current_generation(Game& game);

}  // namespace morvendel::shell
