#include "framework/channel/command_gate.hpp"

#include <algorithm>

#include "framework/app/app.hpp"

namespace morvendel::framework {
namespace {

constexpr std::string_view plugin_prefix = "plugin:";
constexpr std::string_view trusted_window = "main";

// The calling view's current address decides, never what the page says about itself.
bool is_trusted_caller(const AppOrigin& origin, const Invocation& invocation) {
  return invocation.window_label == trusted_window && origin.holds(invocation.url);
}

bool is_permitted(const ResolvedCapability& capability, const Invocation& invocation) {
  return capability.allowed_commands.contains(invocation.command) &&
         !capability.denied_commands.contains(invocation.command) &&
         std::ranges::find(capability.windows, invocation.window_label) != capability.windows.end() &&
         capability.local;
}

}  // namespace

std::string refused_caller_text(std::string_view command) {
  return "Command " + std::string{command} + " refused: only the main window at the application's origin may call it";
}

std::string not_permitted_text(std::string_view command) {
  return "Command " + std::string{command} + " not allowed by the permission list";
}

std::string not_available_text(std::string_view command) {
  return "Command " + std::string{command} + " is not available in this program";
}

std::string not_found_text(std::string_view command) { return "Command " + std::string{command} + " not found"; }

void route_invocation(const AppHandle& app, const ResolvedCapability& capability,
                      const std::vector<std::unique_ptr<Plugin>>& plugins, const CommandHandler& commands,
                      Window& caller, Invocation invocation, const Responder& responder) {
  invocation.window_label = caller.label();
  invocation.url = caller.url();
  if (!is_trusted_caller(app.context().origin, invocation)) {
    responder.respond(std::unexpected{refused_caller_text(invocation.command)});
    return;
  }
  if (invocation.command.starts_with(plugin_prefix)) {
    if (!is_permitted(capability, invocation)) {
      responder.respond(std::unexpected{not_permitted_text(invocation.command)});
      return;
    }
    std::string_view rest = std::string_view{invocation.command}.substr(plugin_prefix.size());
    auto plugin_name = rest.substr(0, rest.find('|'));
    for (const auto& plugin : plugins) {
      if (plugin->name() == plugin_name && plugin->invoke(app, invocation, responder)) return;
    }
    responder.respond(std::unexpected{not_available_text(invocation.command)});
    return;
  }
  if (commands && commands(app, invocation, responder)) return;
  responder.respond(std::unexpected{not_found_text(invocation.command)});
}

}  // namespace morvendel::framework
