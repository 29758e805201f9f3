#pragma once
#include <chrono>

#include "framework/app.hpp"
#include "framework/ipc.hpp"
#include "shell/commands/command_queue.hpp"
#include "shell/commands/credential_store.hpp"
#include "shell/commands/host_resolver.hpp"
#include "shell/commands/relay.hpp"

namespace morvendel::shell {

// What the commands reach outside the program, and the queues on which the commands that wait
// for it run: the sign-in key commands one after the other on one, the game relay's connects and
// writes in order on the other, so that neither waits behind the other and the main thread
// waits on neither.
struct CommandServices {
  CredentialStore& credentials;
  HostResolver resolve_host;
  CommandQueue& credential_queue;
  CommandQueue& game_queue;
  std::chrono::milliseconds game_write_stall_limit = shell::game_write_stall_limit;
};

// Takes one of the shell's commands, selected by its exact name, and answers it through
// `responder`: at once, or (the sign-in key and game relay commands) when the desktop's Secret
// Service or the game server has answered. Any other name gets false and no answer here: the
// framework rejects it as not found.
bool dispatch_command(const framework::AppHandle& app, const framework::Invocation& invocation,
                      const framework::Responder& responder);
// The same with the services given (tests pass an in-memory store and a loopback resolver).
bool dispatch_command_with(const framework::AppHandle& app, const framework::Invocation& invocation,
                           const framework::Responder& responder, const CommandServices& services);

}  // namespace morvendel::shell
