#pragma once
#include <expected>
#include <string>
#include <string_view>

#include "framework/channel/ipc.hpp"

namespace morvendel::framework {

class AppHandle;

// A plugin is set up while the application is built, in registration order, and may serve
// the page's "plugin:<name>|<command>" calls that the permission check lets through.
class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string_view name() const = 0;
  virtual std::expected<void, std::string> setup(const AppHandle&) { return {}; }
  // Returns false when this plugin has no such command; otherwise answers through `responder`,
  // now or later from any thread.
  virtual bool invoke(const AppHandle&, const Invocation&, const Responder&) { return false; }
};

}  // namespace morvendel::framework
