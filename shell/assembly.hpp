#pragma once
#include "framework/app/app.hpp"
#include "shell/commands/dispatcher.hpp"

namespace morvendel::embed {
struct FileTable;
}

namespace morvendel::shell {

inline constexpr std::size_t context_thread_stack_size = 8 * 1024 * 1024;

// Plugins in order, the three state records, and the hooks: everything before the context. The
// command handler runs on `commands`, which must outlive the application.
framework::Builder assemble_application(const CommandDispatcher& commands);
// Builds the application context on a thread of its own with an 8 MiB stack, and waits for it.
framework::AppContext build_context_on_thread(const embed::FileTable& files);

}  // namespace morvendel::shell
