/*
 * Holds the state that the App, every AppHandle and the Builder share through one shared_ptr: the
 * fixed context, the typed state store, the backend, the plugins, the handlers and the open
 * windows. Members marked main thread only have no lock of their own. exit_started is atomic, so
 * any thread may test and set it.
 */
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app/context.hpp"
#include "framework/app/event_listeners.hpp"
#include "framework/app/plugin.hpp"
#include "framework/app/state_store.hpp"
#include "framework/platform/backend.hpp"

namespace morvendel::framework {

using SetupHook = std::function<std::expected<void, std::string>(const class AppHandle&)>;
using WindowEventHandler = std::function<void(const class AppHandle&, Window&, WindowEvent&)>;
using RunEventHandler = std::function<void(const AppHandle&, RunEvent&)>;

// The application's shared innards, owned jointly by the App and every AppHandle.
struct AppCore {
  AppContext context;
  StateStore store;
  std::unique_ptr<Backend> backend;
  EventListeners event_listeners;  // main thread only
  // Kept in registration order, the order in which build sets the plugins up.
  std::vector<std::unique_ptr<Plugin>> plugins;
  SetupHook setup;
  CommandHandler command_handler;
  std::vector<WindowEventHandler> window_listeners;
  RunEventHandler run_handler;
  // Keyed by label; std::less<> lets a lookup by string_view work without building a std::string.
  std::map<std::string, std::shared_ptr<Window>, std::less<>> windows;  // main thread only
  std::atomic<bool> exit_started = false;
};

}  // namespace morvendel::framework
