#pragma once
#include <expected>
#include <string>

namespace morvendel::framework {

// A tray icon; operations run on the main thread.
class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual std::expected<void, std::string> set_visible(bool visible) = 0;
  virtual std::expected<void, std::string> set_tooltip(const std::string& text) = 0;
};

// One item of a menu whose text the program changes later.
class MenuItem {
 public:
  virtual ~MenuItem() = default;
  virtual std::expected<void, std::string> set_text(const std::string& text) = 0;
};

}  // namespace morvendel::framework
