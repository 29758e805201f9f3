#include "shell/commands/dispatcher.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "framework/channel/command_args.hpp"
#include "framework/system/type_name.hpp"
#include "shell/commands/relay.hpp"
#include "shell/commands/vault.hpp"
#include "shell/keep_playing.hpp"
#include "shell/leaving.hpp"
#include "shell/state.hpp"
#include "shell/tray.hpp"

namespace morvendel::shell {
namespace {

using framework::AppHandle;
using framework::CommandResult;
using framework::Invocation;
using framework::Responder;

CommandResult answer_null(const std::expected<void, std::string>& outcome) {
  if (!outcome) return std::unexpected{outcome.error()};
  return nlohmann::json(nullptr);
}

CommandResult respond_optional_text(std::expected<std::optional<std::string>, std::string> outcome) {
  if (!outcome) return std::unexpected{std::move(outcome.error())};
  if (!*outcome) return nlohmann::json(nullptr);
  return nlohmann::json(std::move(**outcome));
}

std::expected<Game*, std::string> game_state_arg(const AppHandle& app, const Invocation& invocation) {
  if (!app.has_state<Game>()) {
    return std::unexpected{framework::missing_state_text(invocation.command, "game", framework::type_name<Game>())};
  }
  return &game_state(app);
}

std::expected<std::uint16_t, std::string> port_arg(const Invocation& invocation, std::string_view key) {
  return framework::u16_arg(invocation, key);
}

// Each command takes its arguments on the main thread, so that an argument's refusal is answered
// at once, then answers through the responder (now, or from its queue).
using CommandBody = void (*)(const AppHandle&, const Invocation&, const Responder&, const CommandServices&);

void run_game_connect(const AppHandle& app, const Invocation& invocation, const Responder& responder,
                      const CommandServices& services) {
  auto game = game_state_arg(app, invocation);
  if (!game) return responder.respond(std::unexpected{game.error()});
  auto host = framework::string_arg(invocation, "host");
  if (!host) return responder.respond(std::unexpected{host.error()});
  auto port = port_arg(invocation, "port");
  if (!port) return responder.respond(std::unexpected{port.error()});
  // Refusing the host and ending the current connection wait for nothing; the name resolution
  // and the connect wait on the outside world, in order with the writes.
  auto generation = game_connect_begin(**game, *host, *port);
  if (!generation) return responder.respond(std::unexpected{generation.error()});
  services.game_queue.post([app, host = std::move(*host), generation = *generation, resolve = services.resolve_host,
                            responder] {
    responder.respond(answer_null(game_connect_finish(app, game_state(app), host, generation, resolve)));
  });
}

void run_game_write(const AppHandle& app, const Invocation& invocation, const Responder& responder,
                    const CommandServices& services) {
  auto game = game_state_arg(app, invocation);
  if (!game) return responder.respond(std::unexpected{game.error()});
  auto data = framework::string_arg(invocation, "data");
  if (!data) return responder.respond(std::unexpected{data.error()});
  services.game_queue.post([app, data = std::move(*data), stall_limit = services.game_write_stall_limit, responder] {
    responder.respond(answer_null(game_write(game_state(app), data, stall_limit)));
  });
}

void run_leaving_done(const AppHandle& app, const Invocation&, const Responder& responder, const CommandServices&) {
  finish_leaving(app);
  responder.respond(nlohmann::json(nullptr));
}

// The sign-in key commands that take only the realm.
template <auto command, bool answers_text>
void run_realm_command(const AppHandle& app, const Invocation& invocation, const Responder& responder,
                       const CommandServices& services) {
  auto realm = framework::string_arg(invocation, "realm");
  if (!realm) return responder.respond(std::unexpected{realm.error()});
  services.credential_queue.post(
      [store = &services.credentials, service = app.context().identifier, realm = std::move(*realm), responder] {
        auto outcome = command(*store, service, realm);
        if constexpr (answers_text) {
          responder.respond(respond_optional_text(std::move(outcome)));
        } else {
          responder.respond(answer_null(outcome));
        }
      });
}

// The two sets: the realm, then the text to store under the key `text_key`.
template <auto command>
void run_set_command(const AppHandle& app, const Invocation& invocation, const Responder& responder,
                     const CommandServices& services, std::string_view text_key) {
  auto realm = framework::string_arg(invocation, "realm");
  if (!realm) return responder.respond(std::unexpected{realm.error()});
  auto text = framework::string_arg(invocation, text_key);
  if (!text) return responder.respond(std::unexpected{text.error()});
  services.credential_queue.post([store = &services.credentials, service = app.context().identifier,
                                  realm = std::move(*realm), text = std::move(*text), responder] {
    responder.respond(answer_null(command(*store, service, realm, text)));
  });
}

void run_signin_key_set(const AppHandle& app, const Invocation& invocation, const Responder& responder,
                        const CommandServices& services) {
  run_set_command<signin_key_set>(app, invocation, responder, services, "key");
}

void run_signin_keys_set(const AppHandle& app, const Invocation& invocation, const Responder& responder,
                         const CommandServices& services) {
  run_set_command<signin_keys_set>(app, invocation, responder, services, "doc");
}

void run_keep_playing_set(const AppHandle& app, const Invocation& invocation, const Responder& responder,
                          const CommandServices&) {
  auto on = framework::bool_arg(invocation, "on");
  if (!on) return responder.respond(std::unexpected{on.error()});
  keep_playing_set(app, *on);
  responder.respond(nlohmann::json(nullptr));
}

void run_tray_status(const AppHandle& app, const Invocation& invocation, const Responder& responder,
                     const CommandServices&) {
  auto name = framework::nullable_string_arg(invocation, "name");
  if (!name) return responder.respond(std::unexpected{name.error()});
  tray_status(app, *name ? nlohmann::json(std::move(**name)) : nlohmann::json(nullptr));
  responder.respond(nlohmann::json(nullptr));
}

constexpr std::pair<std::string_view, CommandBody> shell_commands[] = {
    {"game_connect", run_game_connect},
    {"game_write", run_game_write},
    {"leaving_done", run_leaving_done},
    {"signin_key_get", run_realm_command<signin_key_get, true>},
    {"signin_key_set", run_signin_key_set},
    {"signin_key_delete", run_realm_command<signin_key_delete, false>},
    {"signin_keys_get", run_realm_command<signin_keys_get, true>},
    {"signin_keys_set", run_signin_keys_set},
    {"signin_keys_delete", run_realm_command<signin_keys_delete, false>},
    {"keep_playing_set", run_keep_playing_set},
    {"tray_status", run_tray_status},
};

}  // namespace

CommandDispatcher::CommandDispatcher()
    : services_{secret_service_, resolve_with_system, credential_queue_, game_queue_} {}

CommandDispatcher::CommandDispatcher(CredentialStore& credentials, HostResolver resolve_host,
                                     std::chrono::milliseconds game_write_stall_limit)
    : services_{credentials, std::move(resolve_host), credential_queue_, game_queue_, game_write_stall_limit} {}

bool CommandDispatcher::dispatch_command(const AppHandle& app, const Invocation& invocation,
                                         const Responder& responder) const {
  for (const auto& [name, body] : shell_commands) {
    if (name != invocation.command) continue;
    body(app, invocation, responder, services_);
    return true;
  }
  return false;
}

}  // namespace morvendel::shell
