#pragma once
#include <expected>
#include <functional>
#include <string>

namespace morvendel::framework::gtk {

// Runs `task` on the GTK main thread and waits for its result; on the main thread it runs at
// once. A main thread that does not answer within a few seconds gives an error instead.
std::expected<void, std::string> run_on_main_thread_and_wait(std::function<std::expected<void, std::string>()> task);

}  // namespace morvendel::framework::gtk
