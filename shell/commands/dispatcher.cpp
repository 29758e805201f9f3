#include "shell/commands/dispatcher.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "framework/command_args.hpp"
#include "framework/type_name.hpp"
#include "shell/commands/relay.hpp"
#include "shell/commands/secret_service_store.hpp"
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

CommandResult run_game_connect(const AppHandle& app, const Invocation& invocation, const CommandServices& services) {
  auto game = game_state_arg(app, invocation);
  if (!game) return std::unexpected{game.error()};
  auto host = framework::string_arg(invocation, "host");
  if (!host) return std::unexpected{host.error()};
  auto port = port_arg(invocation, "port");
  if (!port) return std::unexpected{port.error()};
  return answer_null(game_connect(app, **game, *host, *port, services.resolve_host));
}

CommandResult run_game_write(const AppHandle& app, const Invocation& invocation, const CommandServices&) {
  auto game = game_state_arg(app, invocation);
  if (!game) return std::unexpected{game.error()};
  auto data = framework::string_arg(invocation, "data");
  if (!data) return std::unexpected{data.error()};
  return answer_null(game_write(**game, *data));
}

CommandResult run_leaving_done(const AppHandle& app, const Invocation&, const CommandServices&) {
  finish_leaving(app);
  return nlohmann::json(nullptr);
}

// The sign-in key commands that take only the realm.
template <auto command, bool answers_text>
CommandResult run_realm_command(const AppHandle& app, const Invocation& invocation, const CommandServices& services) {
  auto realm = framework::string_arg(invocation, "realm");
  if (!realm) return std::unexpected{realm.error()};
  auto outcome = command(services.credentials, app.context().identifier, *realm);
  if constexpr (answers_text) {
    return respond_optional_text(std::move(outcome));
  } else {
    return answer_null(outcome);
  }
}

// The two sets: the realm, then the text to store under the key `text_key`.
template <auto command>
CommandResult run_set_command(const AppHandle& app, const Invocation& invocation, const CommandServices& services,
                              std::string_view text_key) {
  auto realm = framework::string_arg(invocation, "realm");
  if (!realm) return std::unexpected{realm.error()};
  auto text = framework::string_arg(invocation, text_key);
  if (!text) return std::unexpected{text.error()};
  return answer_null(command(services.credentials, app.context().identifier, *realm, *text));
}

CommandResult run_signin_key_set(const AppHandle& app, const Invocation& invocation, const CommandServices& services) {
  return run_set_command<signin_key_set>(app, invocation, services, "key");
}

CommandResult run_signin_keys_set(const AppHandle& app, const Invocation& invocation, const CommandServices& services) {
  return run_set_command<signin_keys_set>(app, invocation, services, "doc");
}

CommandResult run_keep_playing_set(const AppHandle& app, const Invocation& invocation, const CommandServices&) {
  auto on = framework::bool_arg(invocation, "on");
  if (!on) return std::unexpected{on.error()};
  keep_playing_set(app, *on);
  return nlohmann::json(nullptr);
}

CommandResult run_tray_status(const AppHandle& app, const Invocation& invocation, const CommandServices&) {
  auto name = framework::nullable_string_arg(invocation, "name");
  if (!name) return std::unexpected{name.error()};
  tray_status(app, *name ? nlohmann::json(std::move(**name)) : nlohmann::json(nullptr));
  return nlohmann::json(nullptr);
}

using CommandBody = CommandResult (*)(const AppHandle&, const Invocation&, const CommandServices&);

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

std::optional<CommandResult> dispatch_command_with(const AppHandle& app, const Invocation& invocation,
                                                   const CommandServices& services) {
  for (const auto& [name, body] : shell_commands) {
    if (name == invocation.command) return body(app, invocation, services);
  }
  return std::nullopt;
}

std::optional<CommandResult> dispatch_command(const AppHandle& app, const Invocation& invocation) {
  // Commands run one at a time on the main thread, so one store serves them all.
  static SecretServiceStore secret_service;
  return dispatch_command_with(app, invocation, CommandServices{secret_service, resolve_with_system});
}

}  // namespace morvendel::shell
