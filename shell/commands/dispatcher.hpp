#pragma once
#include <optional>

#include "framework/app.hpp"
#include "framework/ipc.hpp"
#include "shell/commands/credential_store.hpp"
#include "shell/commands/host_resolver.hpp"

namespace morvendel::shell {

// What the commands reach outside the program: the credential store and the name resolver.
struct CommandServices {
  CredentialStore& credentials;
  HostResolver resolve_host;
};

// Runs one of the shell's eleven commands, selected by its exact name, with the desktop's
// Secret Service and the system's resolver. Any other name gets no answer here: the framework
// rejects it as not found.
std::optional<framework::CommandResult> dispatch_command(const framework::AppHandle& app,
                                                         const framework::Invocation& invocation);
// The same with the services given (tests pass an in-memory store and a loopback resolver).
std::optional<framework::CommandResult> dispatch_command_with(const framework::AppHandle& app,
                                                              const framework::Invocation& invocation,
                                                              const CommandServices& services);

}  // namespace morvendel::shell
