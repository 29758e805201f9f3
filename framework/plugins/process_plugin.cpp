/*
 * Answers the page's two process commands, each with a null reply sent before the application is
 * asked to restart or end. An exit whose "code" argument is not a 32-bit integer gets the error
 * instead.
 */
#include "framework/plugins/process_plugin.hpp"

#include "framework/app/app.hpp"
#include "framework/channel/command_args.hpp"

namespace morvendel::framework::plugins {

bool ProcessPlugin::invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) {
  if (invocation.command == "plugin:process|restart") {
    responder.respond(nlohmann::json(nullptr));
    app.restart();
    return true;
  }
  if (invocation.command == "plugin:process|exit") {
    // Without a code the program ends with 0.
    auto code = invocation.args.contains("code") ? i32_arg(invocation, "code") : std::int32_t{0};
    if (!code) {
      responder.respond(std::unexpected{code.error()});
      return true;
    }
    responder.respond(nlohmann::json(nullptr));
    app.exit(*code);
    return true;
  }
  // Any other command reports false, as not one of this plugin's.
  return false;
}

}  // namespace morvendel::framework::plugins
