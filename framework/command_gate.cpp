#include "framework/command_gate.hpp"

#include "framework/origin.hpp"

namespace morvendel::framework {

void route_invocation(const AppHandle& app, const ResolvedCapability& capability,
                      const std::vector<std::unique_ptr<Plugin>>& plugins, const CommandHandler& commands,
                      Window& caller, Invocation invocation, const Responder& responder) {
  invocation.window_label = caller.label();
  invocation.url = caller.url();
  if (invocation.window_label != "main" || !is_app_origin_url(invocation.url)) {
    responder.respond(std::unexpected{"Command " + invocation.command + " not allowed from this caller"});
    return;
  }
  constexpr std::string_view plugin_prefix = "plugin:";
  if (invocation.command.starts_with(plugin_prefix)) {
    if (!capability.allowed_commands.contains(invocation.command) ||
        capability.denied_commands.contains(invocation.command)) {
      responder.respond(std::unexpected{invocation.command + " not allowed"});
      return;
    }
    std::string_view rest = std::string_view{invocation.command}.substr(plugin_prefix.size());
    auto plugin_name = rest.substr(0, rest.find('|'));
    for (auto& plugin : plugins) {
      if (plugin->name() == plugin_name && plugin->invoke(app, invocation, responder)) return;
    }
    responder.respond(std::unexpected{"Command " + invocation.command + " is not available in this program"});
    return;
  }
  if (!commands) {
    responder.respond(std::unexpected{"Command " + invocation.command + " not found"});
    return;
  }
  responder.respond(commands(app, invocation));
}

}  // namespace morvendel::framework
