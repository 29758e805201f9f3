#pragma once
#include "framework/app.hpp"
#include "framework/ipc.hpp"

namespace morvendel::shell {

// Selects one of the shell's commands by its name and runs it on the main thread.
framework::CommandResult dispatch_command(const framework::AppHandle& app, const framework::Invocation& invocation);

}  // namespace morvendel::shell
