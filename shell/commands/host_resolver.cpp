#include "shell/commands/host_resolver.hpp"

#include <netdb.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "shell/commands/os_error.hpp"

namespace morvendel::shell {
namespace {

struct AddrInfoFree {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

}  // namespace

std::expected<std::vector<SocketAddress>, std::string> resolve_with_system(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (status == EAI_SYSTEM) return std::unexpected{os_error_text(errno)};
  if (status != 0) return std::unexpected{std::string{gai_strerror(status)}};
  std::unique_ptr<addrinfo, AddrInfoFree> list{found};
  std::vector<SocketAddress> addresses;
  for (const addrinfo* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
    SocketAddress address;
    std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
    address.length = entry->ai_addrlen;
    addresses.push_back(address);
  }
  return addresses;
}

}  // namespace morvendel::shell
