#include "shell/commands/dispatcher.hpp"

#include "shell/leaving.hpp"

namespace morvendel::shell {

framework::CommandResult dispatch_command(const framework::AppHandle& app, const framework::Invocation& invocation) {
  if (invocation.command == "leaving_done") {
    finish_leaving(app);
    return nlohmann::json(nullptr);
  }
  return std::unexpected{"Command " + invocation.command + " not found"};
}

}  // namespace morvendel::shell
