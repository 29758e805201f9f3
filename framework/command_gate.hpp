#pragma once
#include <memory>
#include <vector>

#include "framework/capability.hpp"
#include "framework/ipc.hpp"
#include "framework/plugin.hpp"
#include "framework/window.hpp"

namespace morvendel::framework {

// Decides who may run what: the caller must be the window `main` at the application's own
// origin; framework commands ("plugin:<name>|<command>") must also be in the capability.
void route_invocation(const AppHandle& app, const ResolvedCapability& capability,
                      const std::vector<std::unique_ptr<Plugin>>& plugins, const CommandHandler& commands,
                      Window& caller, Invocation invocation, const Responder& responder);

}  // namespace morvendel::framework
