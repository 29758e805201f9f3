#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/app/app.hpp"
#include "framework/platform/tray.hpp"
#include "shell/socket.hpp"

namespace morvendel::shell {

// The game TCP relay: the socket and the connection generation, each behind its own lock.
struct Game {
  std::mutex stream_mutex;
  std::optional<Socket> stream;
  std::mutex generation_mutex;
  std::uint64_t generation = 0;
};

// The leaving handshake: each flag is only ever set, by one exchange with true.
struct Leaving {
  std::atomic<bool> started = false;
  std::atomic<bool> exiting = false;
};

// What the shell keeps of the tray once it is built. Released icon first, then the status item.
struct TrayHandles {
  std::shared_ptr<framework::MenuItem> status_item;
  std::shared_ptr<framework::TrayIcon> icon;
};

// Keep-playing mode and the tray.
struct Background {
  std::mutex tray_mutex;
  std::optional<TrayHandles> tray;
  // The page's last tray status (the name shown, if any), for a tray built after it came.
  std::optional<std::optional<std::string>> reported_status;
  // "No tray icon: ..." has been written; it is written once.
  bool no_tray_reported = false;
  std::atomic<bool> keep_playing = true;
};

Game& game_state(const framework::AppHandle& app);
Leaving& leaving_state(const framework::AppHandle& app);
Background& background_state(const framework::AppHandle& app);

}  // namespace morvendel::shell
