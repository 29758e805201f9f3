#pragma once
#include <memory>
#include <vector>

#include "framework/app/plugin.hpp"

namespace morvendel::framework::plugins {

// The framework's own plugins "app", "event" and "window", for the application to register ahead
// of its own. Of their commands they serve only what the page uses: the application's
// version, event subscriptions, and the window's request for the user's attention; the others
// are left unanswered, so the command channel refuses them.
std::vector<std::unique_ptr<Plugin>> core_plugins();

}  // namespace morvendel::framework::plugins
