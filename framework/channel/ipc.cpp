#include "framework/channel/ipc.hpp"

namespace morvendel::framework {

void Responder::respond(CommandResult result) const {
  if (!state_ || state_->answered.exchange(true)) return;
  state_->sink(std::move(result));
}

}  // namespace morvendel::framework
