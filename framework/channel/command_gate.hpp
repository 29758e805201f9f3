#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app/plugin.hpp"
#include "framework/channel/capability.hpp"
#include "framework/channel/ipc.hpp"
#include "framework/platform/window.hpp"

namespace morvendel::framework {

// The texts a refused call is rejected with.
std::string refused_caller_text(std::string_view command);
std::string not_permitted_text(std::string_view command);
std::string not_available_text(std::string_view command);
std::string not_found_text(std::string_view command);

// Decides who may run what, before anything runs: every call must come from the window `main`
// while it shows a page of the application's own origin; a framework command
// ("plugin:<name>|<command>") must also be allowed by the capability, and only then reaches its
// plugin; any other name goes to the application's command handler.
void route_invocation(const AppHandle& app, const ResolvedCapability& capability,
                      const std::vector<std::unique_ptr<Plugin>>& plugins, const CommandHandler& commands,
                      Window& caller, Invocation invocation, const Responder& responder);

}  // namespace morvendel::framework
