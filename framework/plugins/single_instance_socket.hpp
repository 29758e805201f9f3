#pragma once
#include <sys/un.h>

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace morvendel::framework::plugins {

// The local socket's address at `path`, or why the path cannot be one.
std::expected<sockaddr_un, std::string> socket_address(const std::filesystem::path& path);
// Sends every byte, however many calls it takes; false when the peer is gone or a send fails.
bool send_all(int fd, std::string_view bytes);
// Whether the peer of a connected local socket runs as this process's user.
bool peer_is_this_user(int fd);

}  // namespace morvendel::framework::plugins
