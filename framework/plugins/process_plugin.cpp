#include "framework/plugins/process_plugin.hpp"

#include "framework/app.hpp"

namespace morvendel::framework::plugins {

bool ProcessPlugin::invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) {
  if (invocation.command == "plugin:process|restart") {
    responder.respond(nlohmann::json(nullptr));
    app.restart();
    return true;
  }
  if (invocation.command == "plugin:process|exit") {
    const auto& code = invocation.args.contains("code") ? invocation.args["code"] : nlohmann::json(0);
    if (!code.is_number_integer()) {
      responder.respond(std::unexpected{std::string{"invalid args `code` for command `exit`: expected i32"}});
      return true;
    }
    responder.respond(nlohmann::json(nullptr));
    app.exit(code.get<int>());
    return true;
  }
  return false;
}

}  // namespace morvendel::framework::plugins
