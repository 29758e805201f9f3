#include "shell/state.hpp"

namespace morvendel::shell {

Game& game_state(const framework::AppHandle& app) { return app.state<Game>(); }
Leaving& leaving_state(const framework::AppHandle& app) { return app.state<Leaving>(); }
Background& background_state(const framework::AppHandle& app) { return app.state<Background>(); }

}  // namespace morvendel::shell
