#pragma once
#include <chrono>

#include "framework/app/app.hpp"
#include "framework/channel/ipc.hpp"
#include "shell/commands/command_queue.hpp"
#include "shell/commands/credential_store.hpp"
#include "shell/commands/host_resolver.hpp"
#include "shell/commands/relay.hpp"
#include "shell/commands/secret_service_store.hpp"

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

// The shell's commands with the services they reach. It owns the two queues, so its owner decides
// how long they live: the program keeps it for as long as the event loop runs.
class CommandDispatcher {
 public:
  // The desktop's Secret Service and the system's resolver.
  CommandDispatcher();
  // Other services (tests pass an in-memory store and a loopback resolver).
  CommandDispatcher(CredentialStore& credentials, HostResolver resolve_host,
                    std::chrono::milliseconds game_write_stall_limit = shell::game_write_stall_limit);
  CommandDispatcher(const CommandDispatcher&) = delete;
  CommandDispatcher& operator=(const CommandDispatcher&) = delete;

  // Takes one of the shell's commands, selected by its exact name, and answers it through
  // `responder`: at once, or (the sign-in key and game relay commands) when the desktop's Secret
  // Service or the game server has answered. Any other name gets false and no answer here: the
  // framework rejects it as not found.
  bool dispatch_command(const framework::AppHandle& app, const framework::Invocation& invocation,
                        const framework::Responder& responder) const;

 private:
  SecretServiceStore secret_service_;
  // Declared before the services that name them; they end (running what is queued) last.
  CommandQueue credential_queue_{"sign-in keys"};
  CommandQueue game_queue_{"game relay"};
  CommandServices services_;
};

}  // namespace morvendel::shell
